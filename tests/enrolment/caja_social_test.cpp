/*
 * Runs the enrolment for company bank 07 and checks the file of lines without amount and the nets
 * entered in the ledger. The tests first change accounts or older ledger rows, then call enrol,
 * which fills the window and starts the transfer. The caller's fields come after the defaults and
 * so override them.
 */
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

using testing::AllOf;

class CajaSocialEnrolment : public PayrollTest {
protected:
    Seen enrol(const std::string& fields = "") {
        return drive("start QVBC0:WINMATCAJASOCIAL@F\n" + choosePeriod + "lookup ENL:BCO_BCA\npick 07\n" +
                     "set GLO:BCA caja.txt\n" + fields + "press Realiza Transferencia");
    }
};

TEST_F(CajaSocialEnrolment, EnrolsEachAccountWithoutAmountAndEntersTheNets) {
    // E6 has an older row of bank 07, which the run removes, and E4 one of bank 51, which it
    // leaves, even with GLO:BCO set to 51.
    sql("UPDATE BCT SET CUENTA = '4001' WHERE BANCO = '07';"
        "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, EMPLEADO, VALOR) VALUES"
        " ('01', '01', '2026', '03', '01', '07', 'E6', 1), ('01', '01', '2026', '03', '01', '51', 'E4', 2)");

    EXPECT_THAT(enrol("global GLO:BCO 51\nset LOC:REFERENCIA Matrícula\n").messages(), IsEmpty());

    const std::string rest = "N " + blanks(13) + "Nomina    " + padded("Matrícula", 30) + blanks(27);
    // clang-format off
    EXPECT_EQ(file("caja.txt"), crlf({
        "6" "33" "000000000000" "12345678901      " "0701     " "71234567       " "Muñoz Peña José Ángel " + rest,
        "6" "22" "000000000000" "77702            " "0701     " "52999888       " "Pérez Ríos Ana        " + rest,
        "6" "22" "000000000000" "00987654321      " "5600078  " "43111222       " "Álvarez Gómez María   " + rest}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G, VALOR"),
                ElementsAre("E1|07|01|000004001|1500000.5", "E2|07|01|000004001|2000000.25",
                            "E3|07|01|000004001|700000.4", "E4|51|||2"));
}

TEST_F(CajaSocialEnrolment, TypingAnotherBankForgetsTheCompanyAccount) {
    // The company account comes with the lookup, so typing 07 again leaves the branch empty and
    // the account all zeros.
    enrol("set ENL:BCO_BCA 51\nset ENL:BCO_BCA 07\n");
    EXPECT_THAT(ledger("SUCURSAL_G, CUENTA_G"), testing::Each("|000000000"));
    // Each also holds for no rows at all, so the count is checked too.
    EXPECT_EQ(ledger().size(), 3);
}

TEST_F(CajaSocialEnrolment, ADebitAccountThatIsNoShortNumberReachesTheLedgerAsItIs) {
    // A short number such as 4001 is filled to nine digits, 000004001. These two, one longer and
    // one with a hyphen, must not be changed.
    for (const std::string account : {"00123456789", "40-01"}) {
        sql("UPDATE BCT SET CUENTA = '" + account + "' WHERE BANCO = '07'");
        enrol();
        EXPECT_THAT(ledger("CUENTA_G"), ElementsAre(account, account, account));
    }
}

TEST_F(CajaSocialEnrolment, SaysWhyThereIsNoFile) {
    // This has 18 digits, one more than the 17 characters the file has for an account.
    sql("UPDATE EMP SET CTA_BCO = '123456789012345678' WHERE EMPLEADO = 'E2'");
    EXPECT_THAT(enrol().messages(), ElementsAre(AllOf(HasSubstr("E2"), HasSubstr("CTABNF"))));
    EXPECT_THAT(enrol("set GLO:MES 04\n").messages(), ElementsAre("revise\tMatricula de Caja Social no generado"));
}

}  // namespace
}  // namespace qvbc::test
