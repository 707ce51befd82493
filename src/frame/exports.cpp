/*
 * Gathers the entries that Exported objects make as they are constructed, and hands them out as
 * one table.
 */
#include "frame/exports.h"

namespace qvbc {
namespace {

std::vector<Export>& allExports() {
    // Built on first use, so Exported objects in different files may be constructed in any order.
    static std::vector<Export> exports;
    return exports;
}

}  // namespace

Exported::Exported(const char* name, EntryPoint entry) {
    allExports().push_back({name, entry});
}

}  // namespace qvbc

const qvbc::ExportTable* qvbc_exports() {
    // Pointer and count are taken at the first call, so each Exported has to be constructed before
    // it.
    static const qvbc::ExportTable table{.exports = qvbc::allExports().data(), .count = qvbc::allExports().size()};
    return &table;
}
