/*
 * Checks the fixed-width Bogota file, whose closing line carries totals by account type and check
 * sums, and the ledger beside it. The fixture's steps choose the company account by lookup, since
 * a bank code alone does not bring one. Tests that expect a file shorten the employee accounts
 * first.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class Bogota : public Colombia2Test {
protected:
    Bogota() : Colombia2Test("RXBC0:BOGOTA@F") {}

    const std::string bank = "lookup LOC:BCO\npick 07 01\n";
};

// The company's line counts with the current accounts: 700000 + 2000000 + 4200001 gives 6900001
// over three entries, while the header keeps 4200001 for three employees.
TEST_F(Bogota, TheTotalsCountTheCompanysAccountAndTheHeaderDoesNot) {
    shortenAccounts();

    EXPECT_THAT(transfer(bank).messages(), IsEmpty());

    // Accounts: 18 + 120 (123456789), 9 + 155 (77702), 9 + 168 (087654321), and the company's 9 + 67 (400123456).
    // Amounts: 7 (1500001), 7 (700000), 2 (2000000), and 7 for the total.
    // clang-format off
    EXPECT_EQ(file("a/BOGOTA.TXT"), crlf({
        "1" "260316" "00003" "000004200001" "00" "01" "400123456" + padded("Nómina Siete", 40) + "0" "00",
        "2" "00071234567" + padded("Muñoz Peña  José Ángel", 40) + "02" "123456789" "0001500001" "00" "00000",
        "2" "00052999888" + padded("Pérez Ríos  Ana", 40) + "01" "77702    " "0000700000" "00" "00000",
        "2" "00043111222" + padded("Álvarez Gómez  María", 40) + "01" "087654321" "0002000000" "00" "00000",
        "9" "00001" "000001500001" "00" "00003" "000006900001" "00" "00000555" "00000023" + zeros(25)}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
    EXPECT_THAT(query("SELECT DISTINCT CUENTA_G FROM CHQT"), ElementsAre("400123456"));
}

// As savings the company joins E1: 1500001 + 4200001 = 5700002. The account check sum grows from
// 555 to 564, because a savings account adds 18 where another adds 9.
TEST_F(Bogota, EveryOtherTypeOfCompanyAccountCountsAsSavings) {
    shortenAccounts();
    for (const auto& [typed, written] : {std::pair<std::string, std::string>{"2", "02"}, {"7", "7 "}}) {
        transfer(bank + "set LOC:TP_AHORRO " + typed + "\n");

        const std::string text = file("a/BOGOTA.TXT");
        EXPECT_EQ(text.substr(26, 2), written);
        // clang-format off
        EXPECT_THAT(text, HasSubstr("\n9" "00002" "000005700002" "00" "00002" "000002700000" "00" "00000564"));
        // clang-format on
    }
}

// The dump comes before bank 51 is typed, so it shows that closing the lookup kept the account.
TEST_F(Bogota, TheAccountOfAnotherBankCountsAsNone) {
    const Seen seen = transfer(bank + "lookup LOC:BCO\nclose\ndump\nset LOC:BCO 51\n");

    EXPECT_EQ(seen.value("?LOC:CTA_DB"), "400123456");
    EXPECT_THAT(seen.messages(), ElementsAre(incomplete));
}

// E1's account keeps its eleven digits here. The refused run goes first, as the empty month leaves
// an empty file where the refusal must leave none.
TEST_F(Bogota, RefusesALongAccountAndSaysWhenNobodyIsPaid) {
    expectRefused(transfer(bank), "BDE:CUENTA_CTE", "a/BOGOTA.TXT");

    EXPECT_THAT(transfer(bank + emptyMonth).messages(), ElementsAre("REVISE\tTransferencia no realizada"));
    EXPECT_EQ(file("a/BOGOTA.TXT"), "");
}

}  // namespace
}  // namespace qvbc::test
