// What the tests of the international banks share.
#pragma once

#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {

// A blank record with these values at their positions, counted from 1 as the banks' manuals do.
inline std::string record(std::size_t width, const std::vector<std::pair<std::size_t, std::string>>& values) {
    std::string line = blanks(width);
    for (const auto& [position, value] : values) {
        line = left(line, position - 1) + value + slice(line, position + length(value));
    }
    return line;
}

class InternationalTest : public PayrollTest {
protected:
    // Script lines: the window, with the period chosen.
    static std::string opened(const std::string& name) { return "start QVBC0:" + name + "@F\n" + choosePeriod; }
    // Script lines: the company's account at bank 07, through the lookup after that field.
    static std::string lookUpBank(const std::string& field = "GLO:BCO") {
        return "lookup " + field + "\npick 07 01 400123456\n";
    }
    static auto refusal(const std::string& employee, const std::string& field) {
        return ElementsAre(testing::AllOf(HasSubstr("Empleado " + employee), HasSubstr(field)));
    }

    const std::string bank07 = "set GLO:BCO 07\n";
    const std::string transfer = "press Realiza Transferencia\n";
    const Lines exactLedger{"E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"};
};

}  // namespace qvbc::test
