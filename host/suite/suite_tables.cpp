/*
 * Joins the dictionary's tables and those described in suite_tables.def into one list of pointers,
 * the dictionary's first.
 */
#include "suite/suite_tables.h"

#include "suite/suite.h"

namespace qvbc::host {

#define QVBC_TABLES "suite/suite_tables.def"
#define QVBC_TABLE_LIST standInTables
#include "common/table_descriptions.inc"
#undef QVBC_TABLE_LIST
#undef QVBC_TABLES

std::vector<const Table*> suiteTables() {
    auto tables = dictionaryTables();
    for (const Table* table : standInTables()) tables.push_back(table);
    return tables;
}

}  // namespace qvbc::host
