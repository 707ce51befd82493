/*
 * Checks the Cootrafa file and ledger, and the period type that the window derives from the days
 * of the payroll. Those days are read when the payroll is chosen, so a test changes TNM before it
 * drives the opening steps.
 */
#include "bank_test.h"
#include "common/text.h"

namespace qvbc::test {
namespace {

class Cootrafa : public Colombia2Test {
protected:
    Cootrafa() : Colombia2Test("RXBC0:COOTRAFA@F") {}

    const std::string bank = "set GLO:BCO 07\n";
};

TEST_F(Cootrafa, WritesWholeUnitsAndEntersTheExactAmounts) {
    setParameter("Bctfa:tp_cia", "ÑA");
    // Thirteen digits fill the identity column exactly, so no zeros go before them. Shorter
    // numbers are padded on the left.
    sql("UPDATE EMP SET DOCTO_IDENT = '1234567890123' WHERE EMPLEADO = 'E2'");

    EXPECT_THAT(transfer(bank).messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("a/Cootrafa.txt"), crlf({
        "ÑA " "0000071234567" "001500001" "26" "01" "Q",
        "ÑA " "0000052999888" "000700000" "26" "01" "Q",
        "ÑA " "1234567890123" "002000000" "26" "01" "Q"}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
    EXPECT_THAT(ledger("EMPLEADO, DPTO"), ElementsAre("E1|D1", "E2|D2", "E3|D3"));
}

TEST_F(Cootrafa, TheDaysOfAPeriodGiveItsType) {
    // Only an exact match gives a letter: 14 gives "C", but 14.5 and 31 give none. Each round
    // opens the window anew to read the changed days.
    for (const auto& [days, letter] :
         {std::pair{"7", "S"}, {"10", "D"}, {"14", "C"}, {"30", "M"}, {"31", ""}, {"14.5", ""}}) {
        sql(std::string("UPDATE TNM SET DIAS = ") + days);

        EXPECT_EQ(drive(open + "dump\n").value("?LOC:TP_PRD"), letter) << days;
    }
}

// The days are read as the payroll is chosen, and the refusal stands until another payroll is: nothing is written.
TEST_F(Cootrafa, APayrollWhoseDaysCannotBeReadIsNotPaid) {
    const UnreadableValue days = onServer() ? UnreadableValue{"DIAS", "1e27", "1000000000000000000000000000", "TNM"}
                                            : UnreadableValue{"DIAS", "'mil'", "mil", "TNM"};
    sql("UPDATE TNM SET DIAS = " + days.literal);
    const std::string refusal =
        cat("Revise\tEl valor \"", days.shown, "\" de TNM.DIAS no es un número con el que se pueda calcular.");
    // One refusal comes from choosing the payroll, the other from pressing the button.
    EXPECT_THAT(transfer(bank).messages(), ElementsAre(refusal, refusal));
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(Cootrafa, SaysSoWhenNobodyIsPaid) {
    EXPECT_THAT(transfer(bank + emptyMonth).messages(), ElementsAre("Revise\tEnlace de Cootrafa no generado"));
    EXPECT_EQ(file("a/Cootrafa.txt"), "");
}

}  // namespace
}  // namespace qvbc::test
