#include "support/drive_test.h"

namespace qvbc::test {
namespace {

class Cootrafa : public PayrollTest {
protected:
    Seen transfer(const std::string& fields = "") {
        return drive("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n" + fields +
                     "press Realiza Transferencia");
    }
};

TEST_F(Cootrafa, WritesWholeUnitsAndEntersTheExactAmounts) {
    setParameter("Bctfa:tp_cia", "ÑA");

    EXPECT_THAT(transfer().messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("a/Cootrafa.txt"), crlf({
        "ÑA " "0000071234567" "001500001" "26" "01" "Q",
        "ÑA " "0000052999888" "000700000" "26" "01" "Q",
        "ÑA " "0000043111222" "002000000" "26" "01" "Q"}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"));
}

TEST_F(Cootrafa, SaysSoWhenNobodyIsPaid) {
    EXPECT_THAT(transfer("set GLO:MES 04\n").messages(), ElementsAre("Revise\tEnlace de Cootrafa no generado"));
    EXPECT_EQ(file("a/Cootrafa.txt"), "");
}

}  // namespace
}  // namespace qvbc::test
