#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using CajaSocial = Colombia1Test;

TEST_F(CajaSocial, WritesEachAccountsOwnTypeAndEntersTheAccountJustChosen) {
    const Seen seen = transfer(
        "WINCAJASOCIAL", pickAccount("ENL:BCO_BCA") + "set LOC:REFERENCIA Año 26\nset LOC:F_APLICA 20.03.2026\n");

    EXPECT_THAT(seen.messages(), IsEmpty());
    const std::string end = "V " + blanks(13) + "Nomina    " + padded("Año 26", 30) + blanks(27);
    // clang-format off
    EXPECT_EQ(file("c/PagosNomina.txt"), crlf({
        "6" "32" "0001500001" "00" "12345678901      " "0701     " "71234567       " "Muñoz Peña José Ángel " + end,
        "6" "22" "0000700000" "00" "77702            " "0701     " "52999888       " "Pérez Ríos Ana        " + end,
        "6" "22" "0002000000" "00" "00987654321      " "5600078  " "43111222       " "Álvarez Gómez María   " + end}));
    // clang-format on
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|01|400123456|1500000.5|20260320", "E2|07|01|400123456|2000000.25|20260320",
                            "E3|07|01|400123456|700000.4|20260320"));
}

TEST_F(CajaSocial, ATypedBankStaysAndOnlyItsLedgerRowsGo) {
    transfer("WINCAJASOCIAL", "set ENL:BCO_BCA 07\n");
    transfer("WINCAJASOCIAL", "global GLO:BCO 07\n" + pickAccount("ENL:BCO_BCA") + "set ENL:BCO_BCA 51\n");
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CUENTA_G"),
                ElementsAre("E1|07|", "E2|07|", "E3|51|", "E3|07|", "E4|51|"));
}

}  // namespace
}  // namespace qvbc::test
