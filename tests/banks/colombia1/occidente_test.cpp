/*
 * Tests the Banco de Occidente file, with its header, details and trailer in cents, for payroll
 * runs and for settlements from the launcher. Helpers cut single columns out of the details, so
 * tests about bank codes or payment forms need not spell out whole records. Each fixture picks the
 * company's account at bank 07 and writes to occ.txt, and a test appends its own lines to override
 * those. The payroll and settlement windows read separate parameters and derive some codes
 * differently, so a result for one does not hold for the other.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

// That field of every detail of a file.
Lines ofDetails(const std::string& content, std::size_t fromLineEnd, std::size_t width) {
    Lines found;
    for (std::size_t end = content.find("Pago-Nomin"); end != std::string::npos;
         end = content.find("Pago-Nomin", end + 1)) {
        found.push_back(content.substr(end - fromLineEnd, width));
    }
    return found;
}

// Counted back from the concept, at position 120, since a name's accents take two bytes here.
Lines bankCodes(const std::string& content) {
    // 120 - 63 = 57 places back lands on position 63, after type 1, number 4, account 16, name 30
    // and identity 11. The columns in between are plain ASCII, so bytes and places agree.
    return ofDetails(content, 120 - 63, 4);
}
Lines paymentForms(const std::string& content) {
    // Position 75 follows the 4-place bank code and the 8-place date.
    return ofDetails(content, 120 - 75, 1);
}

class Occidente : public Colombia1Test {
protected:
    Seen transfer(const std::string& fields = "") {
        return Colombia1Test::transfer(
            "BCOOCCIDENTE",
            pickAccount("LOC:CTAPPAL") + "set LOC:NUMCOMPROBANTE C-77\nset GLO:OUPUT occ.txt\n" + fields);
    }
};

// The parameter's 555 replaces the paying account in the details, while the header keeps the
// chosen 400123456. Amounts are in cents without a point: 1500000.5 is 000000150000050. Header and
// trailer repeat the same count and total, 4200001.15. E2's branch has no entity code and gives
// "0000".
TEST_F(Occidente, WritesHeaderDetailsAndTotalsInCents) {
    setParameter("Rxbc:OccidenteCtaOrig", "555");

    EXPECT_THAT(transfer("set LOC:FECHA_PAG 20.03.2026\n").messages(),
                ElementsAre("Proceso Terminado\tEnlace de Banco Occidente generado con 3 Registros"));

    // clang-format off
    EXPECT_EQ(file("occ.txt"), crlf({
        "1" "0000" "20260320" "0003" "000000000420000115" "0000000400123456" "000000" + zeros(142),
        "2" "0001" "0000000000000555" + padded("Muñoz Peña José Ángel", 30) + "00071234567" "0701" "20260320" "3"
            "000000150000050" "12345678901     " "        C-77" "A" "Pago-Nomin",
        "2" "0002" "0000000000000555" + padded("Pérez Ríos Ana", 30) + "01020304050" "0701" "20260320" "3"
            "000000070000040" "77702           " "        C-77" "C" "Pago-Nomin",
        "2" "0003" "0000000000000555" + padded("Álvarez Gómez María", 30) + "00043111222" "0000" "20260320" "3"
            "000000200000025" "00987654321     " "        C-77" "C" "Pago-Nomin",
        "3" "9999" "0003" "000000000420000115" + zeros(172)}));
    // clang-format on
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|01|400123456|1500000.5|20260320", "E2|07|01|400123456|2000000.25|20260320",
                            "E3|07|01|400123456|700000.4|20260320"));
}

// With LOC:ACH 1 the code comes from the branch: C gives 721 and A gives 711, filled with zeros to
// four places. With 0 it comes from the bank, where A reads the CDGACH set here. A lower-case t
// selects nothing in this window and leaves blanks.
TEST_F(Occidente, TakesTheBankCodeFromTheColumnThatTheLetterNames) {
    sql("UPDATE BCO SET CDGACH = '78' WHERE BANCO = '07'");
    const struct {
        std::string ach, letter, code;
    } cases[] = {{"1", "C", "0721"}, {"1", "A", "0711"}, {"1", "t", "    "},
                 {"0", "C", "0007"}, {"0", "A", "0078"}, {"0", "T", "1007"}};
    for (const auto& [ach, letter, code] : cases) {
        transfer(cat("set LOC:ACH ", ach, "\nset LOC:FORMA_COD_BANCO ", letter, "\n"));
        EXPECT_EQ(bankCodes(file("occ.txt")).at(0), code) << ach << letter;
    }
}

// The switch also works in lower case. The two details at the branch with entity code 0701 get
// form 2; E2's branch has no code and stays at 3.
TEST_F(Occidente, WorksOutThePaymentFormFromEachBranchAlsoOutsideAch) {
    setParameter("Rxbc:OccidenteFPGO", "s");
    sql("UPDATE BCO SET CDGACH = '0701' WHERE BANCO = '07'");
    transfer("set LOC:ACH 0\n");
    EXPECT_THAT(paymentForms(file("occ.txt")), ElementsAre("2", "2", "3"));
}

TEST_F(Occidente, PutsYearAndMonthBeforeTheExtensionOfTheFileAlone) {
    // Opens the window anew on each call, so the parameter set just before is the one read.
    const auto shown = [this] { return drive("start QVBC0:BCOOCCIDENTE@F\ndump").value("?GLO:OUPUT"); };
    EXPECT_EQ(shown(), ".\\datos\\OCCIDENTE202603.TXT");
    // Only a dot after the last slash of either kind starts an extension, so the one in "v1.2" is
    // left alone and .TXT is added. An extension is cut to three letters, and an empty path stays
    // empty instead of becoming a bare date.
    const std::pair<std::string, std::string> cases[] = {{"..\\datos\\X.TXT", "..\\datos\\X202603.TXT"},
                                                         {"C:\\v1.2\\X", "C:\\v1.2\\X202603.TXT"},
                                                         {"a.txt/pago.txt", "a.txt/pago202603.txt"},
                                                         {"pago.text", "pago202603.tex"},
                                                         {"", ""}};
    for (const auto& [stored, name] : cases) {
        setParameter("Rxbc:OccidenteRutaArch", stored);
        EXPECT_EQ(shown(), name);
    }
}

// Header and trailer are written even without details, with zero count and total.
TEST_F(Occidente, WritesZeroTotalsWhenAllAccountsAreAtOtherBanks) {
    leaveOnlyAnotherBank();
    EXPECT_THAT(transfer().messages(), ElementsAre("revise\tEnlace de Banco Occidente no generado"));
    EXPECT_EQ(file("occ.txt"),
              crlf({"1000020260316" + zeros(22) + "0000000400123456" + zeros(148), "39999" + zeros(194)}));
}

// Naming E1 in the parameter limits the trace to him although three employees are paid.
TEST_F(Occidente, TracesOneEmployee) {
    setParameter("Rxbc:OccidenteDebugEmp", "E1");
    EXPECT_EQ(transfer().lines("open").size(), 1U);
    EXPECT_EQ(runLog().at(0),
              "Para la Transferencia Banco de Occidente - El proceso Qvbc0:BcoOccidente 16.03.2026");
    EXPECT_THAT(
        traced(),
        ElementsAre(
            " Empleado E1 EMP:FORMAPAGO T FPF:Req_Banco S FPF:MULTIPLESCTAS 0 EMP:Banco 07 GLO:BCO 07",
            " Empleado E1 glo:slcEmp 0", " Empleado E1 loc:VlrNet 1500000.5", " Empleado E1 loc:VlrNet 1500000.5",
            " EN EL DETALLE Empleado E1 LOC:ACH 1 Loc:Forma_Cod_Banco T det:Bco 0701 BCU:CAMPO1 721 BCU:SUCURSALALTERNO 711 BCU:COD_ENT 0701",
            " EN EL DETALLE Empleado E1 decimal loc:VlrNet 1500000.5 LOC:FORMAPAGO 3 LOc:vlr15chr 000000150000050 loc:Pagoentero 1500000 LOC:Pagodecimal 50 EMP:Banco 07 GLO:BCO 07"));
}

// A known account is accepted without opening a second window. An unknown one opens the lookup,
// and the choice there replaces the bank too: 07 becomes 51. Picking the origin account afterwards
// must not change the paying bank back to 07.
TEST_F(Occidente, LooksUpOnlyAnAccountThatIsNotOnFile) {
    const std::string typed = "start QVBC0:BCOOCCIDENTE@F\nset GLO:BCO 07\nset LOC:SUCURSAL_G 01\n";
    EXPECT_EQ(drive(typed + "set LOC:CTAPPAL 400123456").lines("window").size(), 1U);
    const Seen seen = drive(typed + "set LOC:CTAPPAL 1\npick 51\nlookup LOC:CTA_ORIGEN\npick 07\ndump");
    EXPECT_EQ(seen.value("?GLO:BCO"), "51");
    EXPECT_EQ(seen.value("?LOC:CTAPPAL"), "600987654");
    EXPECT_EQ(seen.value("?LOC:CTA_ORIGEN"), "400123456");
}

// The button depends on EMPT having rows; once it is empty, ?Button8 starts hidden.
TEST_F(Occidente, OffersTheDistributionOnlyWhenThereAreAccountsToSplitOver) {
    EXPECT_EQ(drive("start QVBC0:BCOOCCIDENTE@F\n" + choosePeriod + "press Distribucion").lines("window").size(),
              4U);
    sql("DELETE FROM EMPT");
    EXPECT_EQ(drive("start QVBC0:BCOOCCIDENTE@F\ndump").state("?Button8"), "hidden");
}

class OccidenteSettlements : public Colombia1SettlementsTest {
protected:
    Seen settle(const std::string& fields = "") {
        return Colombia1SettlementsTest::settle(
            "Banco de Occidente",
            pickAccount("LOC:CTAPPAL") + "set LOC:NUMCOMPROBANTE 5\nset GLO:OUPUT occ.txt\n" + fields);
    }
};

// Here the money goes to each settlement's own account, 9001, 9002 and 9004. The run is repeated,
// and the ledger must still show three rows.
TEST_F(OccidenteSettlements, PaysEachSettlementToItsOwnAccountAndKeepsOneLedgerRowForEach) {
    settle();
    EXPECT_THAT(settle("set LOC:DEBUGEMP E4\n").messages(),
                ElementsAre("Proceso Terminado\tEnlace de Banco Occidente generado con 3 Registros"));

    // clang-format off
    EXPECT_EQ(file("occ.txt"), crlf({
        "1" "0000" "20260316" "0003" "000000000000150090" "0000000400123456" "000000" + zeros(142),
        "2" "0001" "0000000400123456" + padded("Muñoz Peña José Ángel", 30) + "00071234567" "5101" "20260316" "3"
            "000000000100050" "9001            " "           5" "A" "Pago-Nomin",
        "2" "0002" "0000000400123456" + padded("Muñoz Peña José Ángel", 30) + "00071234567" "0000" "20260316" "3"
            "000000000020000" "9002            " "           5" "A" "Pago-Nomin",
        "2" "0003" "0000000400123456" + padded("Quintero Luis", 30) + "00008300400" "0701" "20260316" "3"
            "000000000030040" "9004            " "           5" "A" "Pago-Nomin",
        "3" "9999" "0003" "000000000000150090" + zeros(172)}));
    // clang-format on
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|||200|20260316", "E1|07|||1000.5|20260316", "E4|07|||300.4|20260316"));
    const auto cleared = testing::StartsWith(" FILTRADO CHQT ");
    const auto entered = testing::StartsWith(" CREANDO CHQT ");
    // E1's old rows are cleared once, before both his new rows are entered. Clearing before each
    // entry would delete his first settlement when the second is stored.
    EXPECT_THAT(
        traced(),
        ElementsAre(
            cleared, entered, entered, cleared,
            " EN EL DETALLE Empleado E4 decimal loc:VlrNet 300.4 LOC:FORMA_PAGO 3 LOc:vlr15chr 000000000030040 loc:Pagoentero 300 LOC:Pagodecimal 40 EMP:Banco 51 GLO:BCO 07",
            entered));
}

// Unlike the payroll window, this one accepts a lower-case t. The code follows the settlement's
// bank, 0061 for E1's bank 51 and 0017 for E4's bank 07. Only E4's branch has entity code 0701, so
// he alone gets form 2.
TEST_F(OccidenteSettlements, OutsideAchTakesTheClearingCodeAndStillReadsEachBranch) {
    setParameter("Qvld:OccidenteFPGO", "S");
    sql("UPDATE BCO SET CDGACH = '0701' WHERE BANCO = '07'");
    settle("set LOC:ACH 0\nset LOC:FORMA_COD_BANCO t\n");
    EXPECT_THAT(bankCodes(file("occ.txt")), ElementsAre("0061", "0061", "0017"));
    EXPECT_THAT(paymentForms(file("occ.txt")), ElementsAre("3", "3", "2"));
}

// "T" lets in E2's unapproved settlement. The bank control looks at the employee's own bank, not
// the settlement's: E1 stays although his settlements name bank 51, and E4 drops out although his
// names 07.
TEST_F(OccidenteSettlements, ObeysTheStateSwitchAndTheBankControl) {
    setParameter("Qvld:OccidenteLQEEstGen", "T");
    settle("set LOC:CTLBCOEMP 1\n");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|200", "E1|07|1000.5", "E2|07|50"));
}

// Lines are added up before rounding: E1's first settlement has two, 0.004 + 0.004 = 0.008, which
// gives 0.01. His second and E4's have one line each, round to zero and are not paid.
TEST_F(OccidenteSettlements, RoundsEachNetOnceAndPaysNoneOfUnderHalfACent) {
    sql("UPDATE LQD SET VALOR = 0.004, CONCEPTO = '1000'");
    settle();
    EXPECT_THAT(ledger(), ElementsAre("E1|07|0.01"));
}

TEST_F(OccidenteSettlements, RefusesOrSaysThatNobodyWasPaid) {
    EXPECT_THAT(settle("set LOC:FORMA_COD_BANCO X\n").messages(),
                ElementsAre("ATENCION\tDiligencie Campos de la Pantalla"));

    // Settlements without lines count as paying nobody, and the file still gets its header and
    // trailer.
    sql("DELETE FROM LQD");
    EXPECT_THAT(settle().messages(), ElementsAre("revise\tEnlace de Banco Occidente no generado"));
    EXPECT_EQ(file("occ.txt"),
              crlf({"1000020260316" + zeros(22) + "0000000400123456" + zeros(148), "39999" + zeros(194)}));

    // Without any settlement the window stops earlier, with a message of its own. It is opened
    // directly here, not through the launcher.
    sql("DELETE FROM LQE");
    EXPECT_THAT(drive("start QVBC0:QVLDBCOOCCIDENTE@F\n" + pickAccount("LOC:CTAPPAL") +
                      "set LOC:NUMCOMPROBANTE 5\nset GLO:OUPUT occ.txt\npress ?Button1")
                    .messages(),
                ElementsAre("ATENCION\tNO EXISTEN LIQUIDACIONES DEFINTIVAS"));
}

}  // namespace
}  // namespace qvbc::test
