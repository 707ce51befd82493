/*
 * Checks a file that debits the company once and credits each employee, and the rule that leaves
 * out employees whose own bank is another. Every record is 80 characters wide.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class LasVillasLink : public Colombia2Test {
protected:
    LasVillasLink() : Colombia2Test("RXBC0:WINTRAVILL@F") { shortenAccounts(); }

    const std::string bank = "set LOC:BANCO 07\n";
};

TEST_F(LasVillasLink, DebitsTheCompanyWithTheSumOfItsCredits) {
    // E3's own bank is 51, which would keep it out of this run.
    sql("UPDATE EMP SET BANCO = '07' WHERE EMPLEADO = 'E3'");
    // The file pads this account to 004001234, while the ledger keeps it as entered.
    setParameter("Villas:CtaDefecto", "4001234");

    // The debit is the sum of the rounded credits, 1500001 + 700000 + 2000000 = 4200001, and it
    // stands before them, so it has to be known before the first credit is written.
    EXPECT_THAT(transfer(bank + "set LOC:FECHA 20.03.2026\n").messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("c/villas.txt"), crlf({
        "005" "000000000" "260316" "D" "0001" "0000004200001" + zeros(41) + "888",
        "005" "004001234" "00004200001" + zeros(54) + "888",
        "006" "000000000" "260316" "D" "0003" "0000004200001" + zeros(41) + "888",
        "006" "123456789" "00001500001" + zeros(54) + "888",
        "006" "000077702" "00000700000" + zeros(54) + "888",
        "006" "087654321" "00002000000" + zeros(54) + "888"}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
    EXPECT_THAT(query("SELECT DISTINCT CUENTA_G FROM CHQT"), ElementsAre("4001234"));
}

TEST_F(LasVillasLink, SkipsWhoeverHasAnotherBankOfHisOwn) {
    transfer(bank);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2"));

    // The window starts on bank 23, which pays nobody and must not clear the rows of the last bank used.
    EXPECT_THAT(drive("global GLO:BCO 07\n" + open + press).messages(),
                ElementsAre("Revise\tEnlace de Las Villas no generado"));
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2"));
}

}  // namespace
}  // namespace qvbc::test
