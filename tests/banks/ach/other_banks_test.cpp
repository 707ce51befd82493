// The ACH files of Colmena, Colpatria and Santander.
#include "ach_test.h"

namespace qvbc::test {
namespace {

class ColmenaAch : public AchTest {
protected:
    ColmenaAch() : AchTest("RXBC0:COLMENAACH@F") {}
};

TEST_F(ColmenaAch, OrdersByTheEmployeesOwnBankAndAppendsTheOtherKindOfBankCode) {
    sql("UPDATE EMP SET TIPO_CTA = 'a' WHERE EMPLEADO = 'E1'");
    const std::string texts = "set LOC:DESCRIPCION Quincena\nset LOC:REFERENCIA Año 2026\n";

    EXPECT_THAT(transfer(texts).lines("open"), IsEmpty());
    transfer(texts + "set LOC:TIPOTRANS Codigo ACH\nset GLO:BORRA N\n");

    const std::string rest = "V " + blanks(13) + "Quincena  " + padded("Año 2026", 30) + blanks(27);
    // clang-format off
    EXPECT_EQ(file("a/Pagos.Dat"), crlf({
        "6" "32" "0001500001" "00" "12345678901      " "5600078  " "71234567       " "Muñoz Peña José Ángel " + rest,
        "6" "22" "0002000000" "00" "00987654321      " "5600078  " "43111222       " "Álvarez Gómez María   " + rest,
        "6" "22" "0000700000" "00" "77702            " "5600078  " "52999888       " "Pérez Ríos Ana        " + rest,
        "6" "32" "0001500001" "00" "12345678901      " "0701     " "71234567       " "Muñoz Peña José Ángel " + rest,
        "6" "22" "0002000000" "00" "00987654321      " "         " "43111222       " "Álvarez Gómez María   " + rest,
        "6" "22" "0000700000" "00" "77702            " "0701     " "52999888       " "Pérez Ríos Ana        " + rest}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CUENTA_G, VALOR"),
                ElementsAre("E1|07||1500000.5", "E2|07||2000000.25", "E3|07||700000.4"));
}

TEST_F(ColmenaAch, AClassifiedRunReplacesOnlyItsOwnLedgerRows) {
    sql("INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Area', 'A2')");
    transfer("set GLO:TPSELECCION Empleado\nset GLO:SLCEMP 1\nset GLO:TPSELECCION No Aplica\n");
    sql("UPDATE CHQT SET VALOR = 1");

    const std::string classified = "set GLO:TPSELECCION Clasificado\n";
    EXPECT_THAT(transfer(classified, "press Continuar con Informe\n").messages(),
                ElementsAre("Revise\tNo Indico Clasificacion "));
    transfer(classified,
             "pick Area\nset QCL:CNS 1\nset QCL:DESDE A2\npress Aceptar\npress Continuar con Informe\n");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1", "E2|07|2000000.25", "E3|07|1"));
}

TEST_F(ColmenaAch, TracesItsStatementAndOneEmployee) {
    EXPECT_THAT(transfer("set LOC:DEBUG 1\nset LOC:DEBUGEMP E1\n").lines("open"), ElementsAre(HasSubstr("RRU")));
    EXPECT_THAT(
        runLog(),
        ElementsAre(
            "Para la Transferencia BANCOLOMBIA - El proceso Rxbc0:ColmenaACH 16.03.2026",
            "        El Usuario ANA De la Empresa Compañía Andina S.A.",
            "SELECT * FROM EMP  WHERE  EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = '01'"
            " ORDER BY EMP.BANCO,EMP.APELLIDO,EMP.EMPLEADO",
            " EMPLEADO E1 EMP:FORMAPAGO T FPF:Req_Banco S FPF:MULTIPLESCTAS 0 EMP:Banco 07 GLO:BCO 07 glo:slcEmp 0",
            " EMPLEADO E1 QEMPT:NETO 1500000.5 QEMPT:Banco 07 GLO:BCO 07"));
}

class ColpatriaAch : public AchTest {
protected:
    ColpatriaAch() : AchTest("RXBC0:COLPATRIAACH@F") { setParameter("BctAch:ofipag", "012"); }
};

TEST_F(ColpatriaAch, TellsItsOwnAccountsFromThoseOfOtherEntities) {
    sql("UPDATE BCU SET COD_ENT = '560001234' WHERE SUCURSAL = '02'");

    const Seen seen = transfer("set LOC:CDGACH 0701\nset LOC:F_APLICA 17.03.2026\n");

    EXPECT_THAT(seen.messages(), IsEmpty());
    const std::string middle = "00" + zeros(46) + "15032026" + zeros(25);
    const std::string end = blanks(4) + padded("Pago de Nomina", 80);
    // clang-format off
    EXPECT_EQ(file("a/Ach.txt"), crlf({
        "00001" "01" "15032026" "8901234567 " "Compañía A" "000005" "012 " "400123456   " + blanks(222),
        "00002" "02" "012345678901" "00071234567" + padded("Muñoz Peña José Ángel", 40) + "902" "01" "0000001500001" +
            middle + "0701    " "00000000000000000" "2" "C" + end,
        "00003" "02" "000000077702" "00052999888" + padded("Pérez Ríos Ana", 40) + "902" "01" "0000000700000" +
            middle + "0701    " "00000000000000000" "1" "E" + end,
        "00004" "02" "000000000000" "00043111222" + padded("Álvarez Gómez María", 40) + "911" "02" "0000002000000" +
            middle + "56000123" "00000000987654321" "1" "C" + end,
        "00005" "03" "000005" + blanks(267)}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, SUCURSAL_G, CUENTA_G, FECHA, VALOR"),
                ElementsAre("E1||400123456|20260317|1500000.5", "E2||400123456|20260317|2000000.25",
                            "E3||400123456|20260317|700000.4"));

    EXPECT_THAT(seen.lines("open"), IsEmpty());
    ASSERT_EQ(runLog().size(), 10U);
    EXPECT_EQ(runLog()[0],
              " EMPLEADO E1 EMP:FORMAPAGO T FPF:Req_Banco S FPF:MULTIPLESCTAS 0 EMP:Banco 07 GLO:BCO 07");
    EXPECT_EQ(runLog()[1], " EMPLEADO E1 EMP:FORMAPAGO T VlrNet$ 1500000.5");
}

TEST_F(ColpatriaAch, RefusesALookedUpAccountLongerThanItsEntry) {
    sql("UPDATE BCT SET CUENTA = '4001234567890'");
    EXPECT_THAT(transfer().messages(), ElementsAre(HasSubstr("\"4001234567890\" del campo CTL:CUENTA")));
}

class SantanderAch : public AchTest {
protected:
    SantanderAch() : AchTest("QVBC0:WINSANTANDERACH@F") { setParameter("Sntd:Archivo", "pagos.txt"); }

    Seen pay(const std::string& fields) { return drive(start + choosePeriod + fields + go); }
};

TEST_F(SantanderAch, WritesDocumentTypesAndWarnsOfThoseItAssumes) {
    sql("INSERT INTO DCT (CLASE_DOCTO, CLASE_ALT2) VALUES ('C', '3')");

    EXPECT_THAT(pay("lookup ENL:BCO_BCA\npick 07\nset LOC:REFERENCIA Nómina\n").messages(), IsEmpty());

    const std::string reference = "00" + padded("Nómina", 80);
    // clang-format off
    EXPECT_EQ(file("pagos.txt"), crlf({
        "000000071234567" "Muñoz Peña José Ángel " "12345678901      " "0000001500001" + reference + "03" "1" "0701" "0001" "1",
        "000000052999888" "Pérez Ríos Ana        " "77702            " "0000000700000" + reference + "01" "2" "0701" "0001" "1",
        "000000043111222" "Álvarez Gómez María   " "00987654321      " "0000002000000" + reference + "03" "2" "5600" "0001" "1"}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"));
    EXPECT_THAT(runLog(), ElementsAre(" Para el Empleado E3 Revise la Clase de documento E Codigo Alterno 2 ",
                                      " Para el Empleado E3 Se asume 1-Cedula para todos "));
}

TEST_F(SantanderAch, EntersTheAccountJustChosenOrTyped) {
    const std::pair<std::string, std::string> cases[] = {
        {"lookup ENL:BCO_BCA\npick 07\nlookup ENL:BCO_BCA\nclose\n", "01|400123456"},
        {"lookup ENL:BCO_BCA\npick 51\nset ENL:BCO_BCA 07\n", "|000000000"},
        {"set ENL:CTA_BCA 4711\nset ENL:BCO_BCA 07\n", "|000004711"},
        {"set ENL:BCO_BCA 07\nset ENL:CTA_BCA 47-11\n", "|47-11"},
        {"set ENL:BCO_BCA 07\nset ENL:CTA_BCA 001234567890\n", "|001234567890"},
    };
    for (const auto& [steps, entered] : cases) {
        pay(steps);
        EXPECT_THAT(query("SELECT DISTINCT SUCURSAL_G, CUENTA_G FROM CHQT"), ElementsAre(entered)) << steps;
    }
}

TEST_F(SantanderAch, LeavesTheRowsOfTheBankThatAnotherWindowPaid) {
    const Seen seen = drive("start RXBC0:COLMENAACH@F\n" + choosePeriod + "set GLO:BCO 51\n" + go + start +
                            "set ENL:BCO_BCA 07\n" + go + start + go);
    EXPECT_THAT(seen.messages(), ElementsAre("revise\tEnlace de Santander  no generado"));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G"), ElementsAre("E1|07", "E2|07", "E3|51", "E3|07", "E4|51"));
}

}  // namespace
}  // namespace qvbc::test
