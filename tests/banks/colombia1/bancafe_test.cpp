#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Bancafe = Colombia1Test;

TEST_F(Bancafe, WritesWholeUnitsByTheEmployeesOwnBank) {
    setParameter("BCafe:Referencia", "Año 26");
    setParameter("BCafe:CodBco", "0059");
    sql("UPDATE EMP SET DOCTO_IDENT = '0071234567' WHERE EMPLEADO = 'E1'");

    EXPECT_THAT(transfer("WINTRANSBANCAFE", "set GLO:BCO 07\n").messages(), IsEmpty());

    const std::string end =
        ".00"
        "999"
        "20260316" +
        padded("Año 26", 50) + blanks(40);
    // clang-format off
    EXPECT_EQ(file("c/BanCafe.TXT"), crlf({
        "005" "71234567       " "1" "12345678901      " "1" + padded("Muñoz Peña José Ángel", 30) + "0000001500001" + end,
        "005" "43111222       " "1" "00987654321      " "0" + padded("Álvarez Gómez María", 30) + "0000002000000" + end,
        "005" "52999888       " "1" "77702            " "0" + padded("Pérez Ríos Ana", 30) + "0000000700000" + end}));
    // clang-format on
    EXPECT_THAT(payingSide(), ElementsAre("E1|07|||1500000.5|", "E2|07|||2000000.25|", "E3|07|||700000.4|"));
}

}  // namespace
}  // namespace qvbc::test
