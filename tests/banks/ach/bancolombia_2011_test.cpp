/*
 * Drives the Bancolombia export RXBC0:ACHS@F through scripted screen steps and compares what the
 * run leaves behind: the fixed-width file, the rows of CHQT, the run log and the letter.
 * Parameters and data are put in place first, then transfer() or drive() plays the steps in the
 * order the windows need them. The file carries whole amounts while CHQT keeps the fractions, so
 * the tests check the two apart.
 */
#include "ach_test.h"

namespace qvbc::test {
namespace {

class Bancolombia2011 : public AchTest {
protected:
    Bancolombia2011() : AchTest("RXBC0:ACHS@F") {}

    // Answers the letter's window, which comes up only after the payment, so it must follow go.
    const std::string noLetter = "press Cancelar\n";
    const std::string letterToFile =
        "set PWF:DESTINO Archivo\nset PWF:TMPFILE carta\npress Aceptar\npress Cerrar\n";
    const std::string withSecondPeriod = "set LOC:CHQPRD 1\nlookup GLO:ANO_H\npick 2026 03 02\n";

    // "<missing>" means that no file was made, an empty string that one was made with nothing in
    // it.
    [[nodiscard]] std::string written() const { return file("a/Ach202603.txt"); }
};

// E3's 1,000,000.40 is split into 300,000 at bank 51 and 700,000.40 at 07. The file has rounded
// amounts, 1,500,000.50 as 1500001, and the header's total is 1,500,001 + 300,000 + 700,000 +
// 2,000,000 = 4,500,001. Each record is 95 characters wide. Surnames go in byte order, which puts
// Álvarez last.
TEST_F(Bancolombia2011, PaysEveryAccountOfASplitNetAndKeepsItAllWhenTheLetterIsCancelled) {
    setParameter("BctAch:Nit", "90123456");

    const Seen seen = transfer("set LOC:F_APLICA 17.03.2026\n", noLetter);

    EXPECT_THAT(seen.messages(), IsEmpty());
    // clang-format off
    EXPECT_EQ(written(), crlf({
        "1" "0090123456" "Compañía Andina " "225" "NOMINA    " "260315" "A" "260317" "000004" "000000000000" "000004500001" "400123456  " "1",
        "6" "000000071234567" "Muñoz Peña José Án" "0701     " "00000012345678901" "S" "37" "0001500001" "NOMINA   " "Compañía And" " ",
        "6" "000001020304050" "Pérez Ríos Ana    " "5101     " "00000000000055501" "S" "37" "0000300000" "NOMINA   " "Compañía And" " ",
        "6" "000000052999888" "Pérez Ríos Ana    " "0701     " "00000000000077702" "S" "27" "0000700000" "NOMINA   " "Compañía And" " ",
        "6" "000000043111222" "Álvarez Gómez Marí" "5600078  " "00000000987654321" "S" "27" "0002000000" "NOMINA   " "Compañía And" " "}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, BANCO, BANCO_G, SUCURSAL_G, CUENTA_G, FECHA, VALOR"),
                ElementsAre("E1|07|07|01|400123456|20260317|1500000.5", "E2|07|07|01|400123456|20260317|2000000.25",
                            "E3|51|07|01|400123456|20260317|300000", "E3|07|07|01|400123456|20260317|700000.4"));
    EXPECT_THAT(
        runLog(),
        ElementsAre("Para la Transferencia BANCOLOMBIA - El proceso Rxbc0:ACHs 16.03.2026 multiples nominas 0",
                    "        El Usuario ANA De la Empresa Compañía Andina S.A. loc:credipago 0",
                    " RECORDS(QEMPT) 4"));
    EXPECT_THAT(seen.lines("open"), ElementsAre(HasSubstr("RRU")));
}

// 202603 goes before the last dot of the last path component: the dot in the folder pagos.v2 is
// passed over, and nomina.marzo.plano is split at its second dot. Without a dot, .TXT is added.
TEST_F(Bancolombia2011, PutsYearAndMonthBeforeTheExtensionOfTheFilesOwnName) {
    const std::pair<std::string, std::string> names[] = {
        {"", "a:\\Ach202603.txt"},
        {"C:\\pagos.v2\\Ach.txt", "C:\\pagos.v2\\Ach202603.txt"},
        {"..\\pagos.v2\\Ach", "..\\pagos.v2\\Ach202603.TXT"},
        {"nomina.marzo.plano", "nomina.marzo202603.plano"},
    };
    for (const auto& [stored, shown] : names) {
        setParameter("BctAch:ouput", stored);
        EXPECT_EQ(drive(start + "dump").value("?GLO:OUPUT"), shown);
    }
}

TEST_F(Bancolombia2011, TakesTheCompanysOwnNitWithoutPunctuationAndAnyOtherAsItIsStored) {
    EXPECT_EQ(drive(start + "dump").value("?LOC:NIT"), "8901234567");
    setParameter("BctAch:Nit", "");
    EXPECT_EQ(drive(start + "dump").value("?LOC:NIT"), "8901234567");

    // The 13 characters are cut to the field's ten, 800.555.11, which the check on CTL:NIT refuses
    // before a file is made.
    setParameter("BctAch:Nit", "800.555.111-2");
    EXPECT_THAT(transfer().messages(), ElementsAre(HasSubstr("\"800.555.11\" del campo CTL:NIT")));
    EXPECT_EQ(written(), "<missing>");
}

TEST_F(Bancolombia2011, NeverDebitsTheAccountOfAnotherBank) {
    // Picking bank 51 loads its account, and typing 07 over the code must not leave that account
    // behind. The run is refused until an account is typed.
    const std::string otherThenTyped = start + choosePeriod + "lookup GLO:BCO\npick 51\nset GLO:BCO 07\n";
    const Seen seen = drive(otherThenTyped + go + "lookup GLO:BCO\nclose\ndump");
    EXPECT_THAT(seen.messages(), ElementsAre(" Atencion \tDiligencie Campos de la Pantalla"));
    EXPECT_EQ(seen.value("?LOC:CUENTA"), "");
    EXPECT_EQ(seen.value("?LOC:CDGACH"), "5600078");

    drive(otherThenTyped + "set LOC:CUENTA 123\n" + go + noLetter);
    EXPECT_THAT(query("SELECT DISTINCT SUCURSAL_G, CUENTA_G FROM CHQT"), ElementsAre("|123"));
}

TEST_F(Bancolombia2011, RefusesWhoeverAnotherBankHasPaidButReplacesItsOwnRun) {
    // E3's row is of another bank in this very period, so he is left out with both his shares.
    // E2's is of bank 07 itself and gives way to 2,000,000.25, and E1's is of period 02, which
    // does not stop his pay for 01.
    sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, EMPLEADO, VALOR) VALUES"
        " ('01', '01', '2026', '03', '01', '51', 'E3', 1), ('01', '01', '2026', '03', '01', '07', 'E2', 2),"
        " ('01', '01', '2026', '03', '02', '51', 'E1', 3)");

    EXPECT_THAT(transfer("", noLetter).messages(),
                ElementsAre("REVISE\tEL EMPLEADO E3 YA TIENE UNA TRANSFERENCIA EN ESTE PERIODO "));
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E1|51|3", "E2|07|2000000.25", "E3|51|1"));

    setParameter("Qvbc:ValidaChqt", "N");
    EXPECT_THAT(transfer("", noLetter).messages(), IsEmpty());
    EXPECT_THAT(written(), HasSubstr("Pérez"));
}

TEST_F(Bancolombia2011, FilesEachPeriodsPaymentsUnderItAndAuthorisesThemAllInOneLetter) {
    // Listed backwards, the periods are still cleared and processed as 01, 02. With GLO:BORRA N
    // the second run appends to the file, yet it replaces its ledger rows. The total is
    // 1,500,000.50 + 100,000 + 2,000,000.25 + 300,000 + 700,000.40 = 4,600,001.15, shown as
    // 4,600,001.
    const std::string run =
        start + listPeriods({"02", "01"}) + chooseBank + "set GLO:BORRA N\n" + go + letterToFile;
    drive(run);
    const std::string once = written();
    drive(run);

    EXPECT_EQ(slice(once, 54, 83), "000005" + zeros(12) + "000004600001");
    EXPECT_EQ(written(), once + once);
    EXPECT_THAT(file("carta.qlt"), HasSubstr("cuenta No. 400123456 la suma de " + blanks(10) + "$4,600,001 "));
    EXPECT_THAT(
        ledger("EMPLEADO, PERIODO, VALOR"),
        ElementsAre("E1|01|1500000.5", "E1|02|100000", "E2|01|2000000.25", "E3|01|300000", "E3|01|700000.4"));
    const std::string march = " GLO:Tipo_nom 01 GLO:clase_nom 01 GLO:Ano 2026 GLO:Mes 03 GLO:PRD ";
    EXPECT_THAT(logged(),
                ElementsAre(" --- INICIA BORRADO  DEL CHQT ", " bORRANDO " + march + "01",
                            " bORRANDO " + march + "02", " --- AUDITORIA DE NOMINAS Y PERIODOS PROCESADOS",
                            march + "01", march + "02", " RECORDS(QEMPT) 5"));
}

TEST_F(Bancolombia2011, NeedsAListedPeriodWhateverTheHiddenFieldsHold) {
    // transfer() has picked a single period before the switch hides it, and that choice must not
    // stand in for the empty list.
    EXPECT_THAT(transfer("set GLO:SLCMULTNOM 1\n").messages(),
                ElementsAre(" Atencion \tDiligencie Campos de la Pantalla"));
}

TEST_F(Bancolombia2011, PaysTheExtraPeriodOnce) {
    sql("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO) VALUES ('01', '01', '2026', '03', '03');"
        "INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, NATURALEZA, VALOR)"
        " VALUES ('01', '01', '2026', '03', '03', 'E1', ' ', '1', 7)");
    // The extra period is 02. Unlisted, its 100,000 joins period 01, making 1,600,000.50; listed
    // too, it stays under 02 and is not added anywhere a second time.
    const std::pair<std::string, Lines> cases[] = {
        {choosePeriod, {"01|1600000.5"}},
        {listPeriods({"01", "03"}), {"01|1600000.5", "03|7"}},
        {listPeriods({"01", "02", "03"}), {"01|1500000.5", "02|100000", "03|7"}},
        {listPeriods({"02", "03"}), {"02|100000", "03|7"}},
    };
    for (const auto& [periods, paid] : cases) {
        // Rows of the case before would otherwise remain under periods that this one does not pay.
        sql("DELETE FROM CHQT");
        drive(start + periods + chooseBank + withSecondPeriod + go + noLetter);
        EXPECT_EQ(query("SELECT PERIODO, VALOR FROM CHQT WHERE EMPLEADO = 'E1' ORDER BY PERIODO"), paid);
    }
}

TEST_F(Bancolombia2011, CredipagoChangesTheLedgerButNeitherFileNorLetter) {
    transfer("", noLetter);
    const std::string plain = written();
    setParameter("Rxbc:ACHsIndCpago", "s");

    // The code typed by hand is refused; picked from the list, the bank passes and its branch 01
    // and account 600987654 go into the ledger, replacing the four rows booked at 07.
    EXPECT_THAT(transfer("set LOC:BANCO_CP 51\n").messages(), ElementsAre(HasSubstr("Diligencie")));
    EXPECT_THAT(transfer("lookup LOC:BANCO_CP\npick 51\n", letterToFile).messages(), IsEmpty());

    EXPECT_EQ(written(), plain);
    EXPECT_THAT(query("SELECT BANCO_G, SUCURSAL_G, CUENTA_G, COUNT(*) FROM CHQT GROUP BY 1, 2, 3"),
                ElementsAre("51|01|600987654|4"));
    EXPECT_THAT(file("carta.qlt"), HasSubstr("cuenta No. 400123456 la suma de " + blanks(10) + "$4,500,001 "));
}

TEST_F(Bancolombia2011, PaysEachAgreementApartAndRepeatsOneWithoutDoublingIt) {
    addAgreements();
    setParameter("Qvbc:ValidaChqt", "N");
    // C2 runs twice: the repeat replaces its own 100,000 and leaves the row of C1, which is
    // 1,500,000.75 less 100,000.25.
    for (const char* agreement : {"C1", "C2", "C2"}) {
        drive("global GLO:IND_CONVENIO 1\n" + start + choosePeriod + chooseBank + "set GLO:SLCEMP 1\n" + go +
              chooseRange("Convenio", agreement, agreement) + noLetter);
    }
    EXPECT_THAT(ledger("EMPLEADO, CONVENIO, AREA, VALOR"), ElementsAre("E1|C2|A1|100000", "E1|C1|A1|1400000.5"));
}

TEST_F(Bancolombia2011, TracesOneEmployeeAndLeavesOutAGroupingsConcepts) {
    // Concept 2000 is E1's deduction of 100,000.25. Without it, and with period 02 added, his net
    // is 1,600,000.75 + 100,000 = 1,700,000.75.
    sql("INSERT INTO CAD (AGRUPACION, CONCEPTO) VALUES ('G', '2000')");
    setParameter("CH:AGRUP", "G");
    setParameter("Rxbc:ACHsDebug", "1");
    setParameter("Rxbc:ACHsDebugEmp", "E1");

    transfer(withSecondPeriod, noLetter);

    EXPECT_THAT(
        logged(),
        ElementsAre(
            " --EMPLEADO E1 EMP:FORMAPAGO T FPF:Req_Banco S FPF:MULTIPLESCTAS 0 EMP:Banco 07 GLO:BCO 07 glo:slcEmp 0",
            "FILTRADO MLQ  SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM = '01' AND  MLQ.ANO ||"
            " MLQ.MES || MLQ.PERIODO IN ('20260301', '20260302') AND  MLQ.ESTADO = ' ' AND  MLQ.EMPLEADO = 'E1'"
            " AND  MLQ.CONCEPTO NOT IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = 'G')",
            " -----EMPLEADO E1 VlrNet$ 1700000.75", " Validachqt EMPLEADO E1 ERRORCHQT 0",
            " -----EMPLEADO E1 ERRORCHQT 0 VlrNet$ 1700000.75",
            " O_multiCtas EMPLEADO E1 VlrNet$ 1700000.75 loc:debugEMP E1", " RECORDS(QEMPT) 5",
            " EMPLEADO E1 FPF:MULTIPLESCTAS 0 QEMPT:NETO 1700000.75 QEMPT:Banco 07 GLO:BCO 07",
            " EMPLEADO E1 QEMPT:NETO 1700000.75 QEMPT:Banco 07 GLO:BCO 07"));
}

TEST_F(Bancolombia2011, PrintsNoLetterWhenNobodyIsPaid) {
    // The month is changed after the period was picked, so nobody has pay in it: the file is made
    // but stays empty.
    const Seen seen = transfer("set GLO:MES 04\n");
    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tEnlace de Bancolombia no generado"));
    EXPECT_THAT(seen.lines("window"), Not(Contains("Destino del Reporte")));
    EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace qvbc::test
