/*
 * Checks that the Coobancoquia export closes its employee lines with one opposite line for their
 * sum, and that this line stays out of the ledger. All window fields are filled from stored
 * parameters, so these must be set before the window opens.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class Coobancoquia : public Colombia2Test {
protected:
    Coobancoquia() : Colombia2Test("RXBC0:COOBANQ@F") {}
};

TEST_F(Coobancoquia, BalancesItsLinesWithOneThatTheLedgerDoesNotGet) {
    for (const auto& [id, value] : {std::pair{"Cbq:archivo", "cbq.txt"},
                                    {"Cbq:oficina", "1234"},
                                    {"Cbq:tp_ahorro", "5"},
                                    {"Cbq:Cta_db", "2105051"},
                                    {"Cbq:Cta_cr", "1110052"},
                                    {"Cbq:Subcat_db", "31"},
                                    {"Cbq:Subcat_cr", "4"},
                                    {"Cbq:documento", "DOC-2026-03-01"},
                                    {"Cbq:detalle", "Nómina del año"},
                                    {"Cbq:bco", "07"},
                                    {"Cbq:coobanq", "90807060"}}) {
        // Values longer than their columns are cut in the file: 2105051 becomes "21050" and 1234
        // becomes "12". The ledger still gets the whole 1110052. The closing amount is 1500001 +
        // 700000 + 2000000 = 4200001.
        setParameter(id, value);
    }

    EXPECT_THAT(transfer("").messages(), IsEmpty());

    const std::string tail = "DOC-2026-0" + blanks(16) + padded("Nómina del año", 40);
    // clang-format off
    EXPECT_EQ(file("cbq.txt"), crlf({
        "123456" "12" "5 " "21050" "31" "00000001500001" "02" + tail,
        "77702 " "12" "5 " "21050" "31" "00000000700000" "02" + tail,
        "009876" "12" "5 " "21050" "31" "00000002000000" "02" + tail,
        "908070" "12" "00" "11100" "4 " "00000004200001" "01" + tail}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
    EXPECT_THAT(query("SELECT DISTINCT CUENTA_G FROM CHQT"), ElementsAre("1110052"));
}

TEST_F(Coobancoquia, NeedsAFileButNoBankAndSaysWhenNobodyIsPaid) {
    // The first press lacks a file name. The second has one and still no bank, yet it gets as far
    // as finding nobody to pay.
    EXPECT_THAT(transfer(press + "set GLO:OUPUT cbq.txt\n" + emptyMonth).messages(),
                ElementsAre(incomplete, "Revise\tTransferencia no realizada"));
    EXPECT_EQ(file("cbq.txt"), "");
}

}  // namespace
}  // namespace qvbc::test
