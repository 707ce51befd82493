/*
 * Checks the Bancolombia exports RXBC0:ACHSPAB@F and RXBC0:ACHSPABVER1@F against one payroll: the
 * fixed-width file a/Ach.txt, the rows of CHQT and the run log. Both pay just the shares held at
 * the chosen bank. Several tests store a value that cannot be read and show that only the runs
 * that need it stop, with file and ledger untouched. Since the database decides what a column can
 * hold, onServer() chooses the values or skips the test.
 */
#include <filesystem>

#include "ach_test.h"

namespace qvbc::test {
namespace {

class BancolombiaPab : public AchTest {
protected:
    BancolombiaPab() : AchTest("RXBC0:ACHSPAB@F") {}
};

// E3's 300,000 at bank 51 is left out, so the header counts 3 records and 1,500,000.50 +
// 2,000,000.25 + 700,000.40 = 4,200,001.15, written as 4200001 and two zeros. Both kinds of record
// are 264 characters wide: 115 and 149 blanks in the header, 90 and the 174 of the shared tail in
// a line.
TEST_F(BancolombiaPab, PaysTheAccountsAtItsBank) {
    const Seen seen = transfer("set LOC:F_APLICA 17.03.2026\nset LOC:APLICACION N\nset LOC:CLASE_TRAN 22\n");

    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    // clang-format off
    const std::string rest = "00" "20260317" "Compañía Andina S.A. " + blanks(143);
    EXPECT_EQ(file("a/Ach.txt"), crlf({
        "1" "000008901234567" "N" + blanks(15) + "22 " "NOMINA    " "20260315" "A " "20260317" "000003" + zeros(17) +
            "000000004200001" "00" "400123456  " "D" + blanks(149),
        "6" "000000071234567" "Muñoz Peña José Ángel         " "0701     " "00000012345678901" " " "37" "000000001500001" + rest,
        "6" "000000052999888" "Pérez Ríos Ana                " "0701     " "00000000000077702" " " "27" "000000000700000" + rest,
        "6" "000000043111222" "Álvarez Gómez María           " "5600078  " "00000000987654321" " " "27" "000000002000000" + rest}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G, FECHA, VALOR"),
                ElementsAre("E1|07|01|400123456|20260317|1500000.5", "E2|07|01|400123456|20260317|2000000.25",
                            "E3|07|01|400123456|20260317|700000.4"));
}

TEST_F(BancolombiaPab, ReadsThePeriodsDatesWhateverStyleTheConnectionStringAsksFor) {
    // The server would write 15 March as 15/03/2026 under the first style and as 03/15/2026 under
    // the second, so a reader that relied on either order would fail on the other.
    for (const char* style : {"SQL, DMY", "SQL, MDY"}) {
        SCOPED_TRACE(style);
        connectWith(cat("SET DateStyle TO '", style, "'"));
        const Seen seen = transfer("set LOC:F_APLICA 17.03.2026\nset LOC:APLICACION N\nset LOC:CLASE_TRAN 22\n");
        EXPECT_THAT(seen.messages(), IsEmpty());
        // The period ends on 15 March; the payment is applied on the 17th.
        EXPECT_THAT(file("a/Ach.txt"), testing::StartsWith("1"
                                                           "000008901234567"
                                                           "N" +
                                                           blanks(15) +
                                                           "22 "
                                                           "NOMINA    "
                                                           "20260315"
                                                           "A "
                                                           "20260317"));
        EXPECT_THAT(ledger("EMPLEADO, FECHA"), ElementsAre("E1|20260317", "E2|20260317", "E3|20260317"));
    }
}

TEST_F(BancolombiaPab, StopsAtADateThatCannotBeReadAndNamesItsColumn) {
    if (onServer()) GTEST_SKIP() << "a date column of the server holds nothing but dates";
    // February has no 31st, and this column gives the header its period's end, so the run stops
    // before a file is made.
    sql("UPDATE CPR SET F_FINAL = '31.02.2026'");
    EXPECT_THAT(tryDrive(start + choosePeriod + chooseBank + go).messages(),
                ElementsAre(HasSubstr("El valor \"31.02.2026\" de CPR.F_FINAL no es una fecha.")));
    EXPECT_EQ(file("a/Ach.txt"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

// The payroll is read in one statement: a row that cannot be read stops only the run that pays its employee, and
// the message says whose row it is.
TEST_F(BancolombiaPab, AnEmployeeWhoseRowCannotBeReadStopsOnlyTheRunThatPaysHimAndIsNamed) {
    std::vector<UnreadableValue> values = unreadableValues();
    // A text that begins as a date is none, and one with a NUL is shown whole.
    if (!onServer()) {
        values.push_back({"F_ANTIGUEDAD", "'2026-03-15 no es fecha'", "2026-03-15 no es fecha"});
        values.push_back({"F_ANTIGUEDAD", "'not' || char(0) || 'adate'", "not\\0adate"});
    }
    for (const UnreadableValue& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        resetCompany();
        // The run for bank 51 at the end of the pass before wrote this file; left in place, it
        // would defeat the check for "<missing>".
        std::filesystem::remove(home() + "/a/Ach.txt");
        sql(value.storedFor("E1"));
        EXPECT_THAT(tryDrive(start + choosePeriod + chooseBank + go).messages(),
                    ElementsAre("Revise\t" + value.refusalFor("E1")));
        EXPECT_EQ(file("a/Ach.txt"), "<missing>");
        EXPECT_THAT(ledger(), IsEmpty());

        // E1's row is still bad, but bank 51 pays only E3 and E4.
        EXPECT_THAT(transfer("lookup GLO:BCO\npick 51\n").messages(), IsEmpty());
        EXPECT_THAT(ledger(), ElementsAre("E3|51|300000", "E4|51|800000"));
    }
}

// E3's net is split over his accounts at banks 07 and 51 by their priorities and values: one that cannot be read
// stops both runs, and names him.
TEST_F(BancolombiaPab, AnAccountThatCannotBeReadStopsEveryRunThatPaysHim) {
    for (const UnreadableValue& value : unreadableAccountValues()) {
        SCOPED_TRACE(testing::PrintToString(value));
        resetCompany();
        sql(value.storedFor("E3"));
        for (const char* bank : {"07", "51"}) {
            EXPECT_THAT(tryDrive(start + choosePeriod + "lookup GLO:BCO\npick " + bank + "\n" + go).messages(),
                        ElementsAre("Revise\t" + value.refusalFor("E3")))
                << bank;
        }
        EXPECT_EQ(file("a/Ach.txt"), "<missing>");
        EXPECT_THAT(ledger(), IsEmpty());
    }
}

TEST_F(BancolombiaPab, KeepsANetOfMoreThanFifteenDigitsExactlyOrElseRefusesTheRun) {
    // E1's net: 12,345,678,901 less 0.876544.
    sql("UPDATE MLQ SET VALOR = 12345678901 WHERE VALOR = 1600000.75; UPDATE MLQ SET VALOR = 0.876544 WHERE VALOR = 100000.25");
    const Seen seen = transfer();
    // 12,345,678,900.123456 has 17 digits. The server keeps them all, while a floating-point
    // number in SQLite is sure of 15, so there the run is refused before anything is written
    // rather than booked with a changed net.
    if (onServer()) {
        EXPECT_THAT(seen.messages(), IsEmpty());
        EXPECT_THAT(ledger(), Contains("E1|07|12345678900.123456"));
        return;
    }
    EXPECT_THAT(seen.messages(),
                ElementsAre(HasSubstr("El valor 12345678900.123456 de CHQT.VALOR tiene más de 15")));
    EXPECT_EQ(file("a/Ach.txt"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(BancolombiaPab, RefusesAnAccountThatDoesNotFitAndNamesTheEmployeeFirst) {
    // The company's account has 12 digits for a field of 11, and E2's has a hyphen. Though the
    // header comes first in the file, E2 is the one reported; once all employees have 1234, the
    // company's account is what stops the run.
    sql("UPDATE BCT SET CUENTA = '400123456789'; UPDATE EMP SET CTA_BCO = '12-34' WHERE EMPLEADO = 'E2'");
    EXPECT_THAT(transfer().messages(),
                ElementsAre(testing::AllOf(HasSubstr("Empleado E2"), HasSubstr("DTI:CUENTA"))));

    sql("UPDATE EMP SET CTA_BCO = '1234'");
    EXPECT_THAT(transfer().messages(), ElementsAre(HasSubstr("CTL:CUENTA")));
    EXPECT_EQ(file("a/Ach.txt"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(BancolombiaPab, PaysOneCompanyAndLeavesTheOthersLedgerRows) {
    // Ñ1 must match the ñ1 on E1's row, so letter case is ignored beyond ASCII too. D2 has no NIT.
    sql("UPDATE EMP SET DPTO = 'ñ1' WHERE EMPLEADO = 'E1'; INSERT INTO DTS (CRITERIO, CODIGO, EMPRESA, NIT) VALUES"
        " ('Depto', 'Ñ1', 'Filial Norte', '900555111'), ('Depto', 'D2', 'Sin Nit', '')");
    setParameter("Rxbc:ACHsPAB_Indice", "S");
    EXPECT_EQ(drive(start + "dump").state("?LOC:DATO_INDICE"), "hidden");
    transfer();
    // Marks the rows of the run for everybody, so that a 1 left in the ledger shows a row that a
    // later run did not touch.
    sql("UPDATE CHQT SET VALOR = 1");

    const std::string open = "global GLO:TRCINDICECIA Depto\n" + start + choosePeriod + chooseBank;
    // No company is chosen at the first go, so the run is refused. D2 is then picked, but without
    // a NIT its name does not replace the company's own.
    const Seen seen = drive(open + go + "lookup LOC:DATO_INDICE\npick D2\ndump");
    EXPECT_THAT(seen.messages(), ElementsAre(" Atencion \tDiligencie Campos de la Pantalla"));
    EXPECT_EQ(seen.value("?LOC:EMPRESA"), "Compañía Andina S.A.");

    // Only E1 belongs to Ñ1, so E2 and E3 keep their 1. The header carries the NIT of Filial
    // Norte, filled with zeros to 15 digits.
    drive(open + "lookup LOC:DATO_INDICE\npick Ñ1\n" + go);
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|1", "E3|07|1"));
    EXPECT_EQ(slice(file("a/Ach.txt"), 2, 16), "000000900555111");
    EXPECT_THAT(file("a/Ach.txt"), HasSubstr("20260315Filial Norte "));

    drive("global GLO:TRCINDICECIA Ccostos\n" + start + choosePeriod + chooseBank + "set LOC:DATO_INDICE X\n" + go);
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"));
}

TEST_F(BancolombiaPab, FilesAnAgreementsNetUnderTheChosenAreaButNotTheChosenDepartment) {
    addAgreements();
    const std::string open =
        "global GLO:IND_CONVENIO 1\n" + start + choosePeriod + chooseBank + "set GLO:SLCEMP 1\n" + go;

    // The second run replaces the row of the first. E1's own area and department are A1 and D1,
    // those of C2 are A9 and D9: choosing by area files the 100,000 under A9 with D1, choosing by
    // department leaves A1 and D1.
    drive(open + chooseRange("Area", "A9", "A9"));
    drive(open + chooseRange("Area", "A9", "A9"));
    EXPECT_THAT(ledger("EMPLEADO, AREA, DPTO, VALOR"), ElementsAre("E1|A9|D1|100000"));
    EXPECT_THAT(logged(), ElementsAre(" ---EMPLEADO E1 EMP:Tipo_nom 01 EMP:clase_nom 01 GLO:Ano 2026 GLO:Mes 03"
                                      " GLO:PRD 01 LOC:ESTRUCTURA " +
                                      padded("Area", 20) + " glo:desde A9"));

    sql("DELETE FROM CHQT");
    drive(open + chooseRange("Depto", "D9", "D9"));
    EXPECT_THAT(ledger("EMPLEADO, AREA, DPTO, VALOR"), ElementsAre("E1|A1|D1|100000"));
}

// Everybody's agreement nets are read at once; a line that holds no amount stops only the run that pays its
// employee.
TEST_F(BancolombiaPab, AnAgreementLineThatHoldsNoAmountStopsOnlyItsOwnEmployeesRun) {
    if (onServer()) GTEST_SKIP() << "the server keeps its amounts to numbers";
    // E4 is not paid by bank 07, so his line does no harm to that run until it is given to E2.
    sql("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, NATURALEZA, VALOR) VALUES"
        " ('01', '01', '2026', '03', '01', 'E4', ' ', '1', 'mil')");
    const std::string byAgreement = "global GLO:IND_CONVENIO 1\n";
    drive(byAgreement + start + choosePeriod + chooseBank + go);
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"));

    // The ledger's values are set to 1 as well, so that the three that stay at 1 prove that the
    // stopped run booked nothing.
    sql("UPDATE MLQ SET EMPLEADO = 'E2' WHERE EMPLEADO = 'E4'; UPDATE CHQT SET VALOR = 1");
    EXPECT_THAT(drive(byAgreement + start + choosePeriod + chooseBank + go).output,
                HasSubstr("\"mil\" de MLQ.VALOR"));
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1", "E2|07|1", "E3|07|1"));
}

TEST_F(BancolombiaPab, ChoosesEmployeesForSeveralPeriodsAndForgetsTheChoiceAfterwards) {
    const std::string dates = "set LOC:FECHA 16.03.2026\nset LOC:F_APLICA 16.03.2026\n";
    const std::string onlyE1 = start + listPeriods({"01", "02"}) + chooseBank + dates + "set GLO:SLCEMP 1\n" + go +
                               chooseRange("Empleado", "E1", "E1");
    drive(onlyE1);
    EXPECT_THAT(ledger("EMPLEADO, PERIODO"), ElementsAre("E1|01", "E1|02"));

    transfer();
    // Both windows run in one session: the first pays E1 alone for 01 and 02, the second opens
    // with nobody chosen and pays period 01. The switch to several periods is put back to 0 before
    // a single period is picked.
    drive(onlyE1 + start + "set GLO:SLCMULTNOM 0\n" + choosePeriod + chooseBank + go);
    EXPECT_THAT(ledger("EMPLEADO, PERIODO"), ElementsAre("E1|01", "E1|02", "E2|01", "E3|01"));
}

// The employee named for the trace is followed as he is read, and the trace's switch is turned off once he is
// split. The shares are traced as the switch was left: so when he is read last (Álvarez, the last surname in byte
// order) and is not paid, every share is traced, as it is counted and again as it is written.
TEST_F(BancolombiaPab, TracesTheSharesWhenTheEmployeeFollowedIsReadLastAndLeftOut) {
    const std::string e3AtOtherBank = " EMPLEADO E3 QEMPT:NETO 300000 QEMPT:Banco 51 GLO:BCO 07";
    const std::string e3 = " EMPLEADO E3 QEMPT:NETO 700000.4 QEMPT:Banco 07 GLO:BCO 07";
    // FORMAPAGO E needs no bank, so E1 and E2 are left out and E3's two shares, 300,000 at 51 and
    // 700,000.40 at 07, are the only ones. Each is traced twice, which makes the four lines after
    // E2's own.
    sql("UPDATE EMP SET FORMAPAGO = 'E' WHERE EMPLEADO IN ('E1', 'E2')");

    setParameter("Rxbc:ACHsDebugEmp", "E2");
    transfer();
    EXPECT_THAT(logged(), ElementsAre(HasSubstr(" EMPLEADO E2 EMP:FORMAPAGO E FPF:Req_Banco N"), e3AtOtherBank, e3,
                                      e3AtOtherBank, e3));

    // Read first and left out: whoever is read after him turns the switch off.
    setParameter("Rxbc:ACHsDebugEmp", "E1");
    transfer();
    EXPECT_THAT(logged(), ElementsAre(HasSubstr(" EMPLEADO E1 EMP:FORMAPAGO E FPF:Req_Banco N")));

    // Read last and paid: his own lines, and no share's.
    sql("UPDATE EMP SET FORMAPAGO = 'T'");
    setParameter("Rxbc:ACHsDebugEmp", "E2");
    transfer();
    EXPECT_THAT(logged(), ElementsAre(HasSubstr(" EMPLEADO E2 EMP:FORMAPAGO T"), HasSubstr("FILTRADO MLQ")));
}

class BancolombiaPabVersion1 : public AchTest {
protected:
    BancolombiaPabVersion1() : AchTest("RXBC0:ACHSPABVER1@F") {}
};

// Fields padded with blanks by the other export are filled with zeros here, and the other way
// round: 0701 becomes 000000701, while 000000071234567 becomes 71234567 and blanks. Records stay
// 264 characters wide, as the tail's 1 + 5 + 137 equals the other's 143. Period 02 adds 100,000 to
// E1, so the total is 1,600,000.50 + 2,000,000.25 + 700,000.40 = 4,300,001.15.
TEST_F(BancolombiaPabVersion1, SwapsTextsAndNumbersAndLeavesAnEmptyLineAfterEachRecord) {
    const std::string extraPeriod = "set LOC:CHQPRD 1\nlookup GLO:ANO_H\npick 2026 03 02\n";
    EXPECT_THAT(transfer("set LOC:CLASE_TRAN 22\n" + extraPeriod).messages(), IsEmpty());

    // clang-format off
    const std::string rest = "00" "20260315" "Compañía Andina S.A. " " " "00000" + blanks(137);
    EXPECT_EQ(file("a/Ach.txt"), crlf({
        "1" "000008901234567" "I" + blanks(15) + "022" "NOMINA    " "20260315" "A " "20260315" "000003" + zeros(17) +
            "000000004300001" "00" "00400123456" "D" + blanks(149), "",
        "6" "71234567       " "Muñoz Peña José Ángel         " "000000701" "12345678901      " " " "37" "000000001600001" + rest, "",
        "6" "52999888       " "Pérez Ríos Ana                " "000000701" "77702            " " " "27" "000000000700000" + rest, "",
        "6" "43111222       " "Álvarez Gómez María           " "005600078" "00987654321      " " " "27" "000000002000000" + rest, ""}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1600000.5", "E2|07|2000000.25", "E3|07|700000.4"));
}

TEST_F(BancolombiaPabVersion1, TracesByItsOwnParameter) {
    // With E3 alone in the payroll, each trace line is about him: his own, his SELECT, and his two
    // shares, logged twice over.
    sql("DELETE FROM EMP WHERE EMPLEADO <> 'E3'");
    // This parameter traces RXBC0:ACHS@F and must have no effect here; the one that does differs
    // from it by a single 0.
    setParameter("Rxbc:ACHsDebug", "1");
    EXPECT_THAT(transfer().lines("open"), IsEmpty());

    setParameter("Rxbc0:ACHsDebug", "1");
    EXPECT_THAT(transfer().lines("open"), ElementsAre(HasSubstr("RRU")));
    const std::string elsewhere = " EMPLEADO E3 QEMPT:NETO 300000 QEMPT:Banco 51 GLO:BCO 07";
    const std::string here = " EMPLEADO E3 QEMPT:NETO 700000.4 QEMPT:Banco 07 GLO:BCO 07";
    EXPECT_THAT(
        logged(),
        ElementsAre(
            " EMPLEADO E3 EMP:FORMAPAGO M FPF:Req_Banco S FPF:MULTIPLESCTAS 1 EMP:Banco 51 GLO:BCO 07 glo:slcEmp 0",
            "FILTRADO MLQ SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM = '01' AND  MLQ.ANO ="
            " '2026' AND  MLQ.MES = '03' AND  MLQ.PERIODO = '01' AND  MLQ.ESTADO = ' ' AND  MLQ.EMPLEADO = 'E3'",
            elsewhere, here, elsewhere, here));
}

}  // namespace
}  // namespace qvbc::test
