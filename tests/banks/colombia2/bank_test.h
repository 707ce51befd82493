// What the tests of these banks share.
#pragma once

#include "support/drive_test.h"

namespace qvbc::test {

class Colombia2Test : public PayrollTest {
protected:
    explicit Colombia2Test(const std::string& exportName) : open("start " + exportName + "\n" + choosePeriod) {}

    // Opens the window, chooses the period, takes `steps` and presses the transfer button.
    Seen transfer(const std::string& steps) { return drive(open + steps + press); }

    // The run ends with one message that names the field, and leaves no file and no ledger row.
    void expectRefused(const Seen& seen, const std::string& field, const std::string& fileName) {
        EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("del campo " + field + " ")));
        EXPECT_EQ(file(fileName), "<missing>");
        EXPECT_THAT(ledger(), IsEmpty());
    }

    // For the banks whose accounts have nine digits, which E1's has not.
    void shortenAccounts() {
        sql("UPDATE EMP SET CTA_BCO = '123456789' WHERE EMPLEADO = 'E1';"
            "UPDATE EMP SET CTA_BCO = '087654321' WHERE EMPLEADO = 'E2'");
    }

    const std::string open;
    const std::string press = "press Realiza Transferencia\n";
    const std::string incomplete = "\tDiligencie Campos de la Pantalla";
    const std::string emptyMonth = "set GLO:MES 04\n";
    // The ledger of a run that pays bank 07.
    const Lines exactAmounts = {"E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"};
};

}  // namespace qvbc::test
