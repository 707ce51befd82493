// What the tests of the selection windows share.
#pragma once

#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {

class SelectionTest : public PayrollTest {
protected:
    // The period that a generator has in hand when it opens a selection window.
    const std::string inPeriod = R"(
        global GLO:TIPO_NOM 01
        global GLO:CLASE_NOM 01
        global GLO:ANO 2026
        global GLO:MES 03
        global GLO:PRD 01
    )";
    // Dumps the chosen employees.
    const std::string showChosen = "start RXBC0:VEREMPTRNS@F\ndump\n";

    // These columns, counted from 0, of the rows last dumped.
    static Lines cells(const Seen& seen, const std::vector<std::size_t>& columns) {
        Lines rows;
        for (const std::string& row : seen.rows()) {
            const Lines all = split(row, '|');
            Lines wanted;
            for (const std::size_t column : columns) wanted.push_back(trim(all.at(column)));
            rows.push_back(join(wanted, "|"));
        }
        return rows;
    }
};

}  // namespace qvbc::test
