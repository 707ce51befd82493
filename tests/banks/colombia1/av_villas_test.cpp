#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

class AvVillas : public Colombia1Test {
protected:
    Seen transfer(const std::string& fields = "") {
        return Colombia1Test::transfer("BCOAV_VILLAS",
                                       pickAccount("GLO:BCO") + "set GLO:OUPUT c:\\villas.txt\n" + fields);
    }

    const std::string header =
        "01"
        "20260316"
        "102030"
        "088"
        "02" +
        padded("villas.txt", 170);
};

TEST_F(AvVillas, WritesHeaderDetailsAndAShortTotalsLine) {
    EXPECT_THAT(transfer("set LOC:FECHA_PAG 20.03.2026\n").messages(),
                ElementsAre("Proceso Terminado\tEnlace de Banco AV VILLAS generado con 3 Registros"));

    // clang-format off
    EXPECT_EQ(file("c/villas.txt"), crlf({header,
        "02" "000023" "01" "0000000400123456" "052" "01" "0000012345678901" "000000001" "000000000150000050" +
            zeros(48) + padded("Muñoz Peña José Ángel", 30) + "00071234567" + zeros(28),
        "02" "000023" "01" "0000000400123456" "052" "06" "0000000000077702" "000000002" "000000000070000040" +
            zeros(48) + padded("Pérez Ríos Ana", 30) + "01020304050" + zeros(28),
        "02" "000023" "01" "0000000400123456" "052" "06" "0000000987654321" "000000003" "000000000200000025" +
            zeros(48) + padded("Álvarez Gómez María", 30) + "00043111222" + zeros(28),
        "03" "000000003" + zeros(11) + "420000115"}));
    // clang-format on
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|01|400123456|1500000.5|20260320", "E2|07|01|400123456|2000000.25|20260320",
                            "E3|07|01|400123456|700000.4|20260320"));
}

TEST_F(AvVillas, ParametersGiveADecimalPointAndAnExtraPeriod) {
    setParameter("Qvbc:sep_dec_villas", ".");
    setParameter("QVL:RELCHQPRD", "s");
    transfer("lookup GLO:ANO_H\npick 2026 03 02\n");
    EXPECT_THAT(file("c/villas.txt"), HasSubstr("000000001000000001600000.50"));
    EXPECT_THAT(file("c/villas.txt"), testing::EndsWith("0300000000300000000004300001.15\r\n"));

    setParameter("QVL:RELCHQPRD", "N");
    transfer("global GLO:ANO_H 2026\nglobal GLO:MES_H 03\nglobal GLO:PRD_H 02\n");
    EXPECT_THAT(ledger(), Contains("E1|07|1500000.5"));
}

TEST_F(AvVillas, AnotherBankDoesNotKeepTheChosenAccount) {
    EXPECT_THAT(transfer("set GLO:BCO 51\n").messages(), ElementsAre("\tDiligencie Campos de la Pantalla"));
    transfer("set GLO:BCO 51\nset LOC:CTAPPAL 9\n");
    EXPECT_THAT(payingSide(), ElementsAre("E3|51|||300000|20260316", "E4|51|||800000|20260316"));
}

TEST_F(AvVillas, WritesZeroTotalsWhenAllAccountsAreAtOtherBanks) {
    leaveOnlyAnotherBank();
    EXPECT_THAT(transfer().messages(), ElementsAre("revise\tEnlace de Banco AV VILLAS no generado"));
    EXPECT_EQ(file("c/villas.txt"), crlf({header, "03" + zeros(29)}));
}

}  // namespace
}  // namespace qvbc::test
