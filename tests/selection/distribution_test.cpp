/*
 * Drives the window that lists employees' nets, and checks the accounts, the total and the search.
 * The total doubles as a marker of the highlighted row, because the employees it is compared for
 * have different nets.
 */
#include "selection_test.h"

namespace qvbc::test {
namespace {

class Distribution : public SelectionTest {
protected:
    const std::string open = inPeriod + "start QVBC0:SLCEMPT@F\n";

    std::string totalAfter(const std::string& steps) {
        return drive(open + steps + "\ndump").value("?LOC:SUMA_EMPT");
    }
};

TEST_F(Distribution, ListsTheNetsByName) {
    const Seen seen = drive(open + "dump");
    EXPECT_THAT(cells(seen, {0, 2, 3}), ElementsAre("E1|1,500,000.50|0", "E3|1,000,000.40|0", "E4|800,000.00|0",
                                                    "E5|900,000.00|0", "E6|0.00|0", "E2|2,000,000.25|0"));
    EXPECT_EQ(seen.value("?LOC:SUMA_EMPT"), "0.00");
}

TEST_F(Distribution, ShowsTheHighlightedEmployeesAccounts) {
    // Shows a bank without a name and values too long for their columns: branch 123 becomes 12,
    // and the account is cut to 15 digits. The two amounts still add up to 1,000,000.40.
    sql("UPDATE EMPT SET BANCO = '99', SUCURSAL = '123', CTA_BCO = '1234567890123456789' WHERE CNSEMPT = 2");
    const Seen seen = drive(open + "row E3\ndump");
    EXPECT_THAT(seen.output, HasSubstr("51\tBanco Cincuenta y Un\t01\t55501\t300,000.00\n"));
    EXPECT_THAT(seen.output, HasSubstr("99\tNo Definido\t12\t123456789012345\t700,000.40\n"));
    EXPECT_EQ(seen.value("?LOC:SUMA_EMPT"), "1,000,000.40");
    EXPECT_THAT(seen.lines("open"), IsEmpty());

    // With one account row deleted and the bank blank in the rest, a single line carries the whole
    // net.
    sql("DELETE FROM EMPT WHERE CNSEMPT = 1; UPDATE EMPT SET BANCO = ''");
    EXPECT_THAT(drive(open + "row E3\ndump").output,
                HasSubstr("51\tBanco Cincuenta y Un\t01\t55501\t1,000,000.40\n"));
}

TEST_F(Distribution, TheAccountsEditorOpensOnTheHighlightedEmployee) {
    EXPECT_EQ(totalAfter("row E3\npress Distribucion Cuentas\nrow 77702\nclose"), "1,000,000.40");
}

TEST_F(Distribution, TheSearchGoesOnAfterTheHighlightedRow) {
    // The first "ez" below the top row is E3, and the button goes on to E2. PEÑA is E1, the row
    // already highlighted, so it is found only after agreeing to start again from the top.
    EXPECT_EQ(totalAfter("set LOC:FIND ez"), "1,000,000.40");
    EXPECT_EQ(totalAfter("set LOC:FIND ez\npress ?Button3"), "2,000,000.25");
    EXPECT_EQ(totalAfter("set LOC:FIND PEÑA\nanswer Yes"), "1,500,000.50");
    EXPECT_THAT(drive(open + "set LOC:FIND nadie\nanswer No").messages(),
                ElementsAre("Buscar\t'nadie' no encontrado.||Continua desde el principio?"));
}

TEST_F(Distribution, NeedsTheWholePeriod) {
    // A "global" without a value blanks the month. The message is the entire output.
    EXPECT_EQ(drive(inPeriod + "global GLO:MES\nstart QVBC0:SLCEMPT@F").output,
              "message\tAtencion\tDebe Indicar campos de La ventana\n");
}

}  // namespace
}  // namespace qvbc::test
