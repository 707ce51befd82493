/*
 * Checks the fixed-width file of one transfer window: which bank code a payment carries, and which
 * fields the window insists on.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class Tequendama : public Colombia2Test {
protected:
    Tequendama() : Colombia2Test("RXBC0:WINBCOTEQUENDAMA@F") {}

    const std::string bank = "set ENL:BCO_DVV_PLT 07\n";
};

TEST_F(Tequendama, CarriesTheBanksAchCodeUnlessTheBranchsIsAskedFor) {
    setParameter("Tque:Desc", "Nómina");
    // An empty surname moves E3 to the top of the file and leaves a blank before the first name.
    sql("UPDATE EMP SET APELLIDO = '' WHERE EMPLEADO = 'E3'");
    // E1 and E3 share branch 01 and E2 is at branch 02, hence two codes for three lines.
    const auto expected = [](const std::string& branchOne, const std::string& branchTwo) {
        const std::string tail = "VE" + padded("Nómina", 80);
        // clang-format off
        return crlf({
            "52999888        " "0000700000" " Ana                  " + branchOne + "22" "77702            " + tail,
            "71234567        " "0001500001" "José Ángel Muñoz Peña " + branchOne + "32" "12345678901      " + tail,
            "43111222        " "0002000000" "María Álvarez Gómez   " + branchTwo + "22" "00987654321      " + tail});
        // clang-format on
    };

    setParameter("Tque:MjaACH", "X");
    EXPECT_THAT(transfer(bank + "set LOC:TPOIDENT VE\n").messages(), IsEmpty());
    EXPECT_EQ(file("c/Tque.txt"), expected("005600078", "005600078"));
    EXPECT_EQ(ledger(), exactAmounts);

    // A lower-case s asks for the branch's code, which the X above did not. Branch 02 has none and
    // gets nine zeros.
    setParameter("Tque:MjaACH", "s");
    transfer(bank + "set LOC:TPOIDENT VE\n");
    EXPECT_EQ(file("c/Tque.txt"), expected("000000701", "000000000"));
}

TEST_F(Tequendama, NeedsAFileButNoBank) {
    // The script presses once without a file name and transfer presses again with one, so two
    // messages come. With no bank the second run simply finds nobody to pay.
    EXPECT_THAT(transfer("set LOC:ARCHIVO\n" + press + "set LOC:ARCHIVO t.txt\n").messages(),
                ElementsAre(incomplete, "\tEnlace de Tequendama no generado"));
}

}  // namespace
}  // namespace qvbc::test
