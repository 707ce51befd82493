/*
 * Answers by code from two maps, each filled whole at the first question put to it; later changes
 * to either table go unseen.
 */
#include "transfer/places.h"

#include "common/text.h"

namespace qvbc {

const CIU* Places::city(const std::string& code) {
    if (!cities_) {
        // The map is emplaced before the rows come, so an empty table is not read again.
        db_.each<CIU>(Sql("SELECT * FROM CIU"),
                      [&, &read = cities_.emplace()](const CIU& row) { read.try_emplace(row.CIUDAD, row); });
    }
    const auto found = cities_->find(clip(code));
    return found == cities_->end() ? nullptr : &found->second;
}

const std::string& Places::departmentName(const std::string& code) {
    // A reference is returned, so the blank name has to outlive the call.
    static const std::string none;
    if (!departments_) {
        db_.each<DEP>(Sql("SELECT * FROM DEP"), [&, &read = departments_.emplace()](const DEP& row) {
            read.try_emplace(row.DEPARTAMENTO, row.DESCRIPCION);
        });
    }
    const auto found = departments_->find(clip(code));
    return found == departments_->end() ? none : found->second;
}

}  // namespace qvbc
