/*
 * Translates a class of document through a map that is filled on the first call and kept for later
 * ones.
 */
#include "transfer/document_type.h"

namespace qvbc {

std::string DocumentTypes::of(const EMP& emp, RunLog& log) {
    if (!classes_) {
        // The capture makes the map before a row arrives, so an empty DCT also counts as read.
        db_.each<DCT>(Sql("SELECT * FROM DCT"), [&, &read = classes_.emplace()](const DCT& dct) {
            read.try_emplace(dct.CLASE_DOCTO, dct.CLASE_ALT2);
        });
    }
    const auto known = classes_->find(emp.CLASE_DOCTO);
    if (known != classes_->end() && !isBlank(known->second)) return known->second;
    log.add(" Para el Empleado ", emp.EMPLEADO, " Revise la Clase de documento ", emp.CLASE_DOCTO,
            " Codigo Alterno 2 ");
    log.add(" Para el Empleado ", emp.EMPLEADO, " Se asume 1-Cedula para todos ");
    return "1";
}

}  // namespace qvbc
