/*
 * Drives the Conavi windows with scripts and compares the whole bank file and the ledger rows each
 * run leaves, for payroll payments and for settlements. The fixtures build on one another: the
 * first stores the link row, the next adds the company parameters that lead to the widest layout,
 * and the last adds settlements on top. Payroll cases go through transfer or newFormat on the
 * usual period, while settlement cases pass through a launcher window first. Apart from the first
 * format, which writes cents, amounts are rounded to whole units and followed by two zeros.
 */
#include "link_test.h"

namespace qvbc::test {
namespace {

class ConaviLink : public LinkTest {
protected:
    // The row supplies the bank and the file name, so cases that type neither still pay bank 07
    // into avi.txt.
    ConaviLink() { sql("INSERT INTO ENL (BCO_CONAVI, ARH_CONAVI) VALUES ('07', 'avi.txt')"); }

    // `link` is typed on the link window, `own` on the window of the format.
    Seen newFormat(const std::string& link, const std::string& own) {
        // GLO:NUEVO has to be set before ?Button1, because that press then leads to the format's
        // own window, where `own` is typed before the final Aceptar.
        return transfer("QVBC0:NEN080@F", "set GLO:NUEVO 1\n" + link + "\npress ?Button1\n" + own, "Aceptar");
    }
};

TEST_F(ConaviLink, FirstFormatWritesEveryValueInCents) {
    const Seen seen = transfer("QVBC0:NEN080@F", "dump");

    // The dump is taken before GLO:NUEVO is set, so it shows that the first format offers no
    // choice of transfer type.
    EXPECT_EQ(seen.state("?GLO:TRFTFE"), "disabled");
    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({"12345678901  " "150000050  " "  ",
                                     "77702        " "70000040   " "  ",
                                     "00987654321  " "200000025  " "  "}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"));
    // Month 04 has nobody to pay. This format stays silent about it, while the new one reports
    // that there is nothing to export.
    EXPECT_THAT(transfer("QVBC0:NEN080@F", "set GLO:MES 04").messages(), IsEmpty());
}

TEST_F(ConaviLink, NewFormatFilesItsLedgerRowsUnderTheEntity) {
    setParameter("AVI:Cliente", "CLIÑ");
    setParameter("AVI:Entidad", "9999");

    // The ledger rows go under 5600, not under the link's 07, so the second run must find and
    // replace them there; otherwise the three rows would double.
    newFormat("set ENL:BCO_CONAVI 07", "");
    const Seen seen = newFormat("set ENL:BCO_CONAVI 07", "");

    EXPECT_THAT(seen.lines("closed"),
                testing::IsSupersetOf({"Nuevo Formato de Conavi", "Transferencia Enlace CONAVI"}));
    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({"0" "00" "NOE" "CLIÑ    " "000003" "000000004200001" "00" "   ",
                                     "1" "5600" "12345678901      " "2" "000000001500001" "00",
                                     "1" "5600" "77702            " "1" "000000000700000" "00",
                                     "1" "5600" "00987654321      " "1" "000000002000000" "00"}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|5600|1500000.5", "E2|5600|2000000.25", "E3|5600|700000.4"));
}

// TFE puts 17 more blanks before each detail's amount and at the end of the header, 20 instead of
// 3. By branch, E1 and E3 carry 0701, while E2 carries the 51 of the parameter.
TEST_F(ConaviLink, NewFormatTransferIsWiderAndCanGoByBranch) {
    setParameter("AVI:Entidad", "51");
    const std::string own = "set LOC:CODIGO_CLI 12\nset LOC:TP_ENTIDAD Sucursal del Banco";

    newFormat("set GLO:TRFTFE TFE", own);
    // The extra Aceptar comes while the window's fields are still blank and draws the message.
    // Exactly one message means that the later press, with the fields filled, was accepted.
    const Seen seen = newFormat("set GLO:TRFTFE TFE", "press Aceptar\n" + own);

    EXPECT_THAT(seen.messages(), ElementsAre("\tDiligencie Campos de Pantalla"));
    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({"0" "00" "TFE" "12      " "000003" "000000004200001" "00" + blanks(20),
                                     "1" "0701" "12345678901      " "2" + blanks(17) + "000000001500001" "00",
                                     "1" "0701" "77702            " "1" + blanks(17) + "000000000700000" "00",
                                     "1" "51  " "00987654321      " "1" + blanks(17) + "000000002000000" "00"}));
    // clang-format on
    EXPECT_THAT(ledger("BANCO_G"), ElementsAre("5895", "5895", "5895")) << "the entity is a bank's code";
}

TEST_F(ConaviLink, TheFormatsWindowPaysOnlyThoseChosenOnTheLink) {
    // newFormat does not fit here, since the employees are chosen between the link's button and
    // the format's window.
    transfer("QVBC0:NEN080@F",
             "set GLO:NUEVO 1\nset GLO:SLCEMP 1\npress ?Button1\nset GLO:CLASIFICA Empleado\nset GLO:DESDE E2\n"
             "press Definir Transferencia\npress Todos\npress Aceptar\n"
             "set LOC:CODIGO_CLI 1\nset LOC:CODIGO_ENT 2",
             "Aceptar");

    EXPECT_THAT(ledger(), ElementsAre("E2|2|2000000.25"));
}

TEST_F(ConaviLink, TheSettlementWindowWithoutParametersWaitsForTheCompanysFields) {
    // No company parameters are stored in this fixture, so the window shows its own defaults, and
    // the blank ones stop the run before a file exists.
    const Seen seen = drive(
        "start QVBC0:QVLDCONAVI@F\nset GLO:BCO 07\nset GLO:OUPUT avi.txt\nset GLO:BORRA S\ndump\npress Aceptar");

    EXPECT_EQ(seen.value("?LOC:NIT"), "890.123.456-7");
    EXPECT_EQ(seen.value("?LOC:CTA_ORIG"), "LIQUIDACION");
    EXPECT_EQ(seen.value("?LOC:REGIONAL"), "");
    EXPECT_THAT(seen.messages(), ElementsAre("\tDiligencie Campos de Pantalla"));
    EXPECT_EQ(file("avi.txt"), "<missing>");
}

class Conavi189 : public ConaviLink {
protected:
    Conavi189() {
        const std::pair<std::string, std::string> company[] = {
            {"Regional", "3"},         {"Instalacion", "INST-Ñ"}, {"CodEmpresa", "890123456"},
            {"Entidad", "32"},         {"Entidad_Orig", "1234"},  {"Oficina", "56"},
            {"Cuenta", "00561234567"}, {"Descripcion", "Nómina"}, {"Tipo_Cuenta", "2"}};
        for (const auto& [id, value] : company) {
            // Storing each value under both prefixes lets payroll and settlement cases start from
            // the same company and share control().
            setParameter("AVI:" + id, value);
            setParameter("AVI_LQE:" + id, value);
        }
        setParameter("AVI:UltimoFormato", "si");
    }

    // clang-format off
    static std::string control(const std::string& type, const std::string& countAndTotal) {
        // The account 00561234567 is split into office 0056 and number 1234567, padded to eleven
        // digits. `countAndTotal` holds six digits of count and fifteen of total. The line comes
        // to 187 characters, as the details do, or 189 with its line end.
        return "0" "01" + type + "0003" "INST-Ñ       " "890123456    " "001234" "0056" "00001234567      " "2" +
               countAndTotal + "00" + padded("Nómina", 100);
    }
    // clang-format on
};

// The first four characters are the office and the rest is padded to eleven digits: 77702 gives
// 7770 and 00000000002. The ledger holds the company's own office and account instead.
TEST_F(Conavi189, SplitsEachAccountIntoOfficeAndNumber) {
    newFormat("", "");
    EXPECT_THAT(newFormat("", "").messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({control("NOE", "000003" "000000004200001"),
        "1" "000032" "1234" "00005678901      " "2" "000000001500001" "00" + blanks(141),
        "1" "000032" "7770" "00000000002      " "1" "000000000700000" "00" + blanks(141),
        "1" "000032" "0098" "00007654321      " "1" "000000002000000" "00" + blanks(141)}));
    // clang-format on
    EXPECT_THAT(ledger("BANCO_G, SUCURSAL_G, CUENTA_G, VALOR"),
                ElementsAre("0012|0056|00001234567|1500000.5", "0012|0056|00001234567|2000000.25",
                            "0012|0056|00001234567|700000.4"));
}

// With office 0000 the number field takes all eleven digits. The 17 blanks before the amount come
// off the trailing 141, leaving 124, so the line keeps its length.
TEST_F(Conavi189, ATransferToAnotherBankKeepsTheAccountWhole) {
    newFormat("set GLO:TRFTFE TFE\nset GLO:PRD 02", "set LOC:BCOCONAVI 51\nset LOC:TP_ENTIDAD Sucursal del Banco");

    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({control("TFE", "000001" "000000000100000"),
        "1" "000701" "0000" "12345678901      " "2" + blanks(17) + "000000000100000" "00" + blanks(124)}));
    // clang-format on
}

TEST_F(Conavi189, OneFieldOfEachPairIsEnough) {
    // Blanking both fields is refused, and filling one of the two is enough. The second message
    // proves it, because an empty month is noticed only after the fields have passed.
    const Seen seen =
        newFormat("set GLO:MES 04", "set LOC:REGIONAL\nset LOC:INSTALACION\npress Aceptar\nset LOC:REGIONAL 1");

    EXPECT_THAT(seen.messages(),
                ElementsAre("\tDiligencie Campos de Pantalla", "Revise\tNo hay Registros para exportar"));
}

TEST_F(Conavi189, RefusesAnAccountThatItWouldWriteWrong) {
    // After the four office digits, the first two accounts leave more than eleven, even where the
    // extra ones are zeros, and the third holds a dash. E2 comes last in the file, so the refusal
    // must also hold back the lines before it.
    for (const std::string account : {"123400000000000005", "1234123456789012", "1234-5678"}) {
        sql("UPDATE EMP SET CTA_BCO = '" + account + "' WHERE EMPLEADO = 'E2'");
        expectRefusal(newFormat("", ""), "E2", "NOE:CUENTA", "avi.txt");
    }
}

class ConaviSettlements : public Conavi189 {
protected:
    ConaviSettlements() {
        // E1 has two settlements of the same day, to show that they are not merged, and E2's is in
        // another state, which is left out by default.
        sql(R"(INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, TIPO_NOM, CLASE_NOM, PERIODO) VALUES
                ('E1', 1, '2', 'T', '20260316', '20260310', '01', '01', '20260302'),
                ('E1', 2, '2', 'T', '20260316', '20260311', '01', '01', '20260302'),
                ('E2', 3, '1', 'T', '20260316', '20260311', '01', '01', '20260302'),
                ('E3', 4, '2', 'T', '20260316', '20260311', '01', '01', '20260302');
            INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR) VALUES
                (1, 'E1', '20260316', '1000', 10.5), (2, 'E1', '20260316', '1000', 20.5),
                (3, 'E2', '20260316', '1000', 300), (4, 'E3', '20260316', '1000', 400000))");
    }

    // The criteria come from the launcher, which has today's date for them.
    Seen run(const std::string& fields) {
        // The launcher is closed without being accepted, and its criteria stay in the globals for
        // the next window. `fields` comes after the defaults, so a case can override them, as with
        // GLO:BORRA N.
        return drive(
            "start QVBC0:QVLDGENTRANSF@F\nset GLO:FORMAPAGO T\nset GLO:E_D E1\nset GLO:E_H E3\nclose\n"
            "start QVBC0:QVLDCONAVI@F\nset GLO:BCO 07\nset GLO:OUPUT avi.txt\nset GLO:BORRA S\n" +
            fields + "\npress Aceptar");
    }
};

// The header totals the rounded amounts: 11 + 21 + 400000 = 400032, although the values add up to
// 400031.
TEST_F(ConaviSettlements, EachSettlementIsOneDetailAndOneLedgerRowOfItsOwnPeriod) {
    // This puts payroll rows of period 01 under the same bank. The two settlement runs must leave
    // them alone and replace only their own rows of period 02.
    transfer("QVBC0:NEN080@F", "");

    run("");
    EXPECT_THAT(run("").messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({control("NOE", "000003" "000000000400032"),
        "1" "000032" "1234" "00005678901      " "2" "000000000000011" "00" + blanks(141),
        "1" "000032" "1234" "00005678901      " "2" "000000000000021" "00" + blanks(141),
        "1" "000032" "5550" "00000000001      " "2" "000000000400000" "00" + blanks(141)}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, PERIODO, BANCO_G, FECHA, VALOR"),
                ElementsAre("E1|01|07||1500000.5", "E1|02|07|20260316|10.5", "E1|02|07|20260316|20.5",
                            "E2|01|07||2000000.25", "E3|01|07||700000.4", "E3|02|07|20260316|400000"));
}

TEST_F(ConaviSettlements, CanTakeEveryStateAndOnlyTheBanksEmployees) {
    setParameter("AVI_LQEEstGen", "T");

    // The parameter lets E2's settlement in, and this option leaves E3 out.
    run("set LOC:CTLBCOEMP 1");

    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E1", "E2"));
}

TEST_F(ConaviSettlements, ByBranchABranchWithoutEntityTakesTheWindows) {
    setParameter("AVI_LQEEstGen", "T");

    run("set LOC:TP_ENTIDAD Sucursal del Banco");

    // clang-format off
    EXPECT_EQ(file("avi.txt"), crlf({control("NOE", "000004" "000000000400332"),
        "1" "000701" "1234" "00005678901      " "2" "000000000000011" "00" + blanks(141),
        "1" "000701" "1234" "00005678901      " "2" "000000000000021" "00" + blanks(141),
        "1" "000032" "0098" "00007654321      " "1" "000000000000300" "00" + blanks(141),
        "1" "005101" "5550" "00000000001      " "2" "000000000400000" "00" + blanks(141)}));
    // clang-format on
}

// The window opens on whatever dates the launcher left: a first one left blank sets no beginning, on either
// engine, and a last one left blank pays nobody.
TEST_F(ConaviSettlements, AFirstDateLeftBlankPaysFromTheEarliestSettlement) {
    setParameter("AVI_LQEEstGen", "T");
    // The retirement date is kept in both tables, so both are moved together.
    sql("UPDATE LQE SET F_RETIRO = '19991231' WHERE CNS = 3; UPDATE LQD SET F_RETIRO = '19991231' WHERE CNS_LQE = 3");
    run("global GLO:F_D");
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E1", "E2", "E3"));
    EXPECT_THAT(run("global GLO:F_H").messages(), ElementsAre("Revise\tNo hay Registros para exportar"));
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E1", "E2", "E3"));
}

// A settlement with nothing to pay leaves its employee's earlier ledger rows, which a paid one would replace.
TEST_F(ConaviSettlements, NobodyToPayEmptiesOnlyAFileToBeErased) {
    // No detail keeps the concept that was paid, so nothing is left to pay. The ledger row of 5
    // lies in the settlements' period and bank, where a paid run would replace it.
    sql("UPDATE LQD SET CONCEPTO = '2000';"
        "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR) VALUES"
        " ('01', '01', '2026', '03', '02', 'E1', '07', 5)");
    writeFile("avi.txt", "anterior\r\n");

    EXPECT_THAT(run("set GLO:BORRA N").messages(), ElementsAre("Revise\tNo hay Registros para exportar"));
    EXPECT_EQ(file("avi.txt"), "anterior\r\n");
    run("");
    EXPECT_EQ(file("avi.txt"), "");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|5"));
}

TEST_F(ConaviSettlements, ACodeThatIsNoNumberIsZeroButAnAccountIsRefused) {
    // The message quotes IDACION, which is what remains of LIQUIDACION after the four office
    // characters.
    expectRefusal(run("set LOC:CTA_ORIG LIQUIDACION"), "IDACION", "CTL:CUENTA_ORIG", "avi.txt");

    run("set LOC:REGIONAL SUR\nset LOC:ENTIDADG X");

    EXPECT_THAT(file("avi.txt"), testing::StartsWith("001NOE0000INST"));
    EXPECT_THAT(file("avi.txt"), HasSubstr("\r\n10000001234"));
}

}  // namespace
}  // namespace qvbc::test
