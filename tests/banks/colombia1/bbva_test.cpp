#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

class Bbva : public Colombia1Test {
protected:
    Bbva() { sql("UPDATE BCU SET COD_ENT = '013' WHERE BANCO = '07' AND SUCURSAL = '01'"); }

    Seen transfer(const std::string& fields = "") {
        return Colombia1Test::transfer("BCOBBVA", pickAccount("GLO:BCO") + fields);
    }
};

// E3's own account is a savings account at bank 51; the one paid here is a current account at BBVA.
TEST_F(Bbva, FillsTheAccountFieldThatEachAccountsOwnBranchAsksFor) {
    setParameter("Cod:Ofi", "0456");
    sql("UPDATE EMP SET EMAIL = 'jose@andina.co' WHERE EMPLEADO = 'E1'");

    const Seen seen = transfer();

    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    const std::string end = padded("Pago-Nomin", 40) + blanks(69);
    // clang-format off
    EXPECT_EQ(file("c/GANADERO.TXT"), crlf({
        "01" "0000000712345670" "1" "0007" "0000012345678901" "00" + zeros(17) + "0000001500000" "50" "20260316"
            "0456" + padded("José ÁngelMuñoz Peña", 36) + padded("Calle 10 # 5-20", 72) +
            padded("jose@andina.co", 48) + end,
        "01" "0000000529998880" "1" "0007" "00000" "777" "000100" "02" "00" + zeros(17) + "0000000700000" "40"
            "20260316" "0456" + padded("AnaPérez Ríos", 36) + padded("Avenida 3 # 8-40", 72) + blanks(48) + end,
        "01" "0000000431112220" "1" "0007" + zeros(16) + "01" "00987654321      " "0000002000000" "25" "20260316"
            "0456" + padded("MaríaÁlvarez Gómez", 36) + padded("Carrera 7 # 1-15", 72) + blanks(48) + end}));
    // clang-format on
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|01|400123456|1500000.5|20260316", "E2|07|01|400123456|2000000.25|20260316",
                            "E3|07|01|400123456|700000.4|20260316"));
}

TEST_F(Bbva, TakesEntityCodeAndAddressFromTheWindowAndAcceptsNoDate) {
    sql("UPDATE EMP SET CTA_BCO = '123456789' WHERE EMPLEADO = 'E1'");
    transfer("set LOC:MNJSUC 1\nset LOC:DIRECCION Calle 1\nset LOC:FECHA_PAG\n");
    EXPECT_THAT(file("c/GANADERO.TXT"), testing::StartsWith("0100000007123456701"
                                                            "0013"
                                                            "0123000200456789" +
                                                            zeros(19) + "000000150000050" + zeros(12) +
                                                            padded("José ÁngelMuñoz Peña", 36) + "Calle 1 "));
}

TEST_F(Bbva, WithTheBranchJoinedPaysOneBranchUnderTheBanksOwnCode) {
    Colombia1Test::transfer("BCOBBVA", "global GLO:TOMA_SUC 1\n" + pickAccount("GLO:BCO"));
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E3|07|700000.4"));
}

TEST_F(Bbva, TracesEveryFieldInALogWithoutHeading) {
    sql("DELETE FROM MLQ WHERE EMPLEADO <> 'E1'");
    EXPECT_EQ(transfer("set LOC:DEBUG 1\n").lines("open").size(), 1U);
    const std::string account = padded("12345678901", 20);
    EXPECT_EQ(
        runLog(),
        (Lines{
            " NOMBRE DEL ARCHIVO 07",
            " FILTRADO EMP SELECT * FROM EMP  WHERE  EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = '01' ORDER BY EMP.APELLIDO,EMP.EMPLEADO",
            " GRABAR DETALLE DE EMPLEADO  E1 José ÁngelMuñoz Peña VALOR 1500000.5",
            " BANCO ANTES DE SUCURSAL DTI:TipId 01 DTI:cedula 0000000712345670 DTI:FormaPago 1 BANCO 07 SUCURSAL 01",
            " EMP:TIPO_CTA A DTI:CTA_NACHAM 02 emp:banco 07 emp:sucursal 01",
            " BCU:COD_ENT 013 DTI:CTA_NACHAM 02 qEMPt:CTA_BCO 12345678901 DTI:CTA_BCO_BBVA " + blanks(16),
            " REEMPLAZA CTA BANCO QEMPt:CTA_BCO 12345678901 EMP:CTA_BCO 12345678901 FPF:MULTIPLESCTAS 0 LOC:CTA_BCO " +
                account + " EMP:TIPO_CTA A BCU:COD_ENT 013 BCU:COD_ENT 013",
            " LOC:CTA_BCO " + account + " LONGITUD 11 EMP:TIPO_CTA A",
            " LOC:CTA_BCO " + account + " DTI:CTA_BCO_BBVA 0000012345678901",
            " FINAL BCU:COD_ENT 013 DTI:CTA_NACHAM 00 qEMPt:CTA_BCO 12345678901 DTI:CTA_BCO_BBVA 0000012345678901 EMP:CTA_BCO 12345678901 FPF:MULTIPLESCTAS 0",
            " DTI:CTA_BCO_BBVA 0000012345678901 DTI:NRO_CTA_NACHAM " + zeros(17) +
                " DTI:ENTERO 0000001500000 DTI:DECIMAL 50 DTI:ANO 2026 DTI:MES 03 DTI:DIA 16",
            " DTI:OFICINA_PAGO 0000 DTI:OFICINA_PAGO 0000 DTI:nombre " + padded("José ÁngelMuñoz Peña", 36) +
                " DTI:Direccion1 " + padded("Calle 10 # 5-20", 36) + " DTI:Direccion2 " + blanks(36) +
                " DTI:EMAIL " + blanks(48) + " DTI:Concepto1 " + padded("Pago-Nomin", 40)}));
}

}  // namespace
}  // namespace qvbc::test
