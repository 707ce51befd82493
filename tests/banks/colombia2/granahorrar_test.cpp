/*
 * Checks a file whose lines are numbered from header to trailer, and the fields of the window that
 * change with period and bank. Each test picks bank 07, branch 01 in the lookup, then compares
 * file, messages and ledger.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class GranAhorrar : public Colombia2Test {
protected:
    GranAhorrar() : Colombia2Test("RXBC0:GRANAHORRAR@F") {}

    const std::string bank = "lookup GLO:BCO\npick 07 01\n";
    // The return inside the text comes before the line end that crlf adds. With it the header is
    // 90 characters wide, like the details and the trailer.
    const std::string header = "N" + zeros(10) + "20260315" + "01" + "400123456 " +
                               padded("Compañía Andina S.A.", 30) + "890.123.456" + blanks(11) + "000001\r";
};

TEST_F(GranAhorrar, NumbersItsLinesThroughAndEndsEachWithTwoReturns) {
    EXPECT_THAT(transfer(bank).messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("a/GranAho.txt"), crlf({
        header,
        "N" "32" "12345678901      " "0701     " + padded("José Ángel Muñoz Peña", 30) +
            "00071234567" "0001500001" "00" " " "000002\r",
        "N" "22" "77702            " "0701     " + padded("Ana Pérez Ríos", 30) +
            "00052999888" "0000700000" "00" " " "000003\r",
        "N" "22" "00987654321      " "0701     " + padded("María Álvarez Gómez", 30) +
            "00043111222" "0002000000" "00" " " "000004\r",
        "N" "9999999999" "000003" "0004200001" "00" + blanks(54) + "000005\r"}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
}

TEST_F(GranAhorrar, ARunThatPaysNobodyLeavesTheHeaderAlone) {
    EXPECT_THAT(transfer(bank + emptyMonth).messages(), ElementsAre("Revise\tEnlace de GranAhorrar no generado"));
    EXPECT_EQ(file("a/GranAho.txt"), crlf({header}));
}

TEST_F(GranAhorrar, DateAndAccountFollowPeriodAndBank) {
    const Seen seen = transfer(bank + "set GLO:PRD 02\nset GLO:BCO 51\ndump\n");

    EXPECT_EQ(seen.value("?LOC:FECHA"), "31.03.2026");
    EXPECT_EQ(seen.value("?LOC:CDGENTIDAD"), "");
    EXPECT_THAT(seen.messages(), ElementsAre(incomplete));
    // Eleven characters are one more than the company account's field in the header holds.
    expectRefused(transfer(bank + "set LOC:CUENTA 12345678901\n"), "CTL:CTA", "a/GranAho.txt");
}

}  // namespace
}  // namespace qvbc::test
