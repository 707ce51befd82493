/*
 * Runs the same check over many bank windows at once, so that rules they share, and the places
 * where they differ, stand side by side in tables. Each test loops over its cases, builds a script
 * from the case's name and fields, and compares messages, control states, files or ledger. Cases
 * within a test share one database, so what one case changes must be undone or be harmless before
 * the next. The settlement tests go through the launcher, the others open their window directly.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Colombia1Family = Colombia1Test;

// Three refusals are told apart: fields left blank, no payroll movements at all, and movements of
// which none is paid. Captions and texts are compared to the character, including double and
// trailing blanks, because they differ from window to window.
TEST_F(Colombia1Family, EachWindowRefusesAndReportsAnEmptyRunInItsOwnWords) {
    // The two captions are joined to fixed texts, while `nobodyPaid` is a whole message, caption
    // and tab included. An empty caption means that the message starts with the tab.
    const struct {
        std::string exportName, fields, incompleteCaption, noMovementsCaption, nobodyPaid;
    } cases[] = {
        {"FIDUCIARIA",
         pickAccount("LOC:BCO") +
             "set LOC:DETALLE A\nset LOC:NIT 1\nset LOC:DIGVERIFICACION 1\nset LOC:CIUDAD 1\nset LOC:F_DISPERSION 18.03.2026\n",
         "Revise", "Revise", "Revise \tEnlace FIDUCIARIA  no generado"},
        {"TARJETAEFEC", "set LOC:BCO 07\nset LOC:TIPO_OPER 1\n", "Revise", "Revise",
         "Revise \tEnlace FIDUCIARIA  no generado"},
        {"FCA", "set GLO:BCO 07\n", "Revise", "ATENCION", "Revise\tEnlace de CFA no generado"},
        {"BCOBBVA", "set GLO:BCO 07\n", "", "", "revise\tEnlace de Banco Ganadero no generado"},
        {"ESPECIAL", "set GLO:BCO 07\nset LOC:NIT 1\n", "", "", "revise\tEnlace Coogranada no generado"},
        {"CORFICOLOMBIANA", "set GLO:BCO 07\n", "Revise", "ATENCION",
         "Revise\tEnlace de Corficolombiana no generado"},
        {"WINCAJASOCIAL", "", "", "", "revise\tEnlace de Santander  no generado"},
        {"WINTRANSBANCAFE", "", "", "", "Revise\tEnlace de Bancafe  no generado"}};

    // The movements still exist but none is in a state that gets paid, so each run passes the
    // field and movement checks and ends in `nobodyPaid`.
    sql("UPDATE MLQ SET ESTADO = 'C'");
    for (const auto& each : cases) {
        EXPECT_THAT(transfer(each.exportName, each.fields).messages(), ElementsAre(each.nobodyPaid));
    }
    // Must come after the first loop: without rows in MLQ the windows stop earlier, with the
    // message about missing movements.
    sql("DELETE FROM MLQ");
    for (const auto& each : cases) {
        // One session presses the button twice. The first press comes before the period and fields
        // are filled in and gives the incomplete message; the second finds the fields complete and
        // no movements.
        const Seen seen = drive("start QVBC0:" + each.exportName + "@F\npress ?Button1\n" + choosePeriod +
                                each.fields + "press ?Button1");
        EXPECT_THAT(seen.messages(), ElementsAre(each.incompleteCaption + "\tDiligencie Campos de la Pantalla",
                                                 each.noMovementsCaption + "\tNO EXISTE MOVIMIENTO LIQUIDADO"))
            << each.exportName;
    }
}

// Restricting every control that a user can see hides just those that rights can be defined on: the payroll's and
// the period's, where the window pays a payroll, and those that each window lists.
TEST_F(Colombia1Family, EachWindowPutsTheControlsOfItsListUnderRights) {
    // clang-format off
    const Lines payroll{
        "?GLO:TIPO_NOM", "?GLO:CLASE_NOM", "?CallLookup", "?GLO:ANO", "?GLO:MES", "?GLO:PRD", "?CallLookup:2"};
    // `procedure` is the name that the rights are stored under, which differs in case from
    // `exportName`. `shown` holds script lines that reveal controls hidden at the start, since a
    // hidden control cannot be tested. `paysPayroll` is false for the two QVLD windows, which lack
    // the payroll and period controls.
    const struct {
        std::string exportName, procedure, shown;
        Lines own;
        bool paysPayroll = true;
    } cases[] = {
        {"BCOOCCIDENTE", "Qvbc0:BcoOccidente", "",
         {"?Button8", "?Button1", "?Close", "?glo:bco", "?LOC:sucursal_G", "?Loc:Ctappal", "?CallLookup:3",
          "?LOC:CTA_ORIGEN", "?CallLookup:4", "?LOC:Fecha_Pag", "?Button6", "?loc:FORMAPAGO", "?LOC:DESCRIPCION",
          "?Loc:NumComprobante", "?GLO:OUPUT", "?LookupFile", "?loc:debugemp"}},
        {"FIDUCIARIA", "Qvbc0:FIDUCIARIA", "set LOC:FILTSUC 1\nset LOC:CHQPRD 1\n",
         {"?loc:bco:2", "?LOC:SUCURSAL", "?LOC:CUENTA_BCO", "?CallLookup:4", "?GLO:ANO_H", "?GLO:MES_H",
          "?GLO:PRD_H", "?CallLookup:5", "?loc:bco", "?CallLookup:3", "?loc:cta_db", "?Loc:Ciudad", "?loc:F_p",
          "?Button6", "?glo:bgt", "?loc:detalle", "?Loc:Nit", "?Loc:Sigla", "?Loc:DigVerificacion", "?LOC:NroCbte",
          "?loc:F_Dispersion", "?Button7", "?Loc:comentario", "?Button1", "?Close"}},
        {"TARJETAEFEC", "Qvbc0:TarjetaEfec", "",
         {"?LOC:DEBUG", "?LOC:SUCURSAL", "?loc:bco", "?CallLookup:3", "?LOC:TIPO_OPER", "?glo:bgt", "?Button1",
          "?Close"}},
        {"FCA", "Qvbc0:FCA", "",
         {"?glo:bco", "?CallLookup:3", "?LOC:F_APLIC", "?Button6", "?GLO:OUPUT", "?Button1", "?Close"}},
        {"BCOAV_VILLAS", "Qvbc0:BcoAV_Villas", "",
         {"?Button8", "?glo:bco", "?CallLookup:3", "?LOC:Fecha_Pag", "?Button6", "?LOC:DESCRIPCION", "?Loc:Ctappal",
          "?GLO:OUPUT", "?LookupFile", "?GLO:ANO_H", "?GLO:MES_H", "?GLO:PRD_H", "?CallLookup:4", "?Button1",
          "?Close"}},
        {"BCOBBVA", "Qvbc0:BcoBBVA", "",
         {"?LOC:DEBUG", "?glo:bco", "?CallLookup:3", "?LOC:Fecha_Pag", "?Button6", "?LOC:DESCRIPCION", "?GLO:OUPUT",
          "?LOC:DIRECCION", "?Button1", "?Close"}},
        {"COOGRANADA", "Qvbc0:Coogranada", "",
         {"?glo:bco", "?CallLookup:3", "?LOC:Fecha_Pag", "?Button6", "?LOC:tipo_doc", "?Loc:Ctappal",
          "?Loc:Numdocumento", "?GLO:OUPUT", "?LookupFile", "?Button1", "?Close"}},
        {"ESPECIAL", "Qvbc0:Especial", "",
         {"?glo:bco", "?CallLookup:3", "?LOC:Fecha_Pag", "?Button6", "?LOC:Nit", "?GLO:OUPUT", "?LookupFile",
          "?Button1", "?Close"}},
        {"ESPECIAL2", "Qvbc0:Especial2", "",
         {"?glo:bco", "?CallLookup:3", "?LOC:F_APLIC", "?Button7", "?GLO:OUPUT", "?LookupFile", "?Button1",
          "?Close"}},
        {"CORFICOLOMBIANA", "Qvbc0:Corficolombiana", "",
         {"?glo:bco", "?CallLookup:3", "?GLO:OUPUT", "?LOC:FECHA", "?Button6", "?Button1", "?Close"}},
        {"WINCAJASOCIAL", "Qvbc0:WinCajaSocial", "",
         {"?ENL:BCO_BCA", "?CallLookup:3", "?glo:Bca", "?LOC:REFERENCIA", "?loc:f_aplica", "?Button6", "?Button1",
          "?Close"}},
        {"WINTRANSBANCAFE", "Qvbc0:WinTransBanCafe", "",
         {"?GLO:OUPUT", "?glo:bco", "?CallLookup:3", "?loc:Referencia", "?loc:CodBco", "?LOC:F_CADUCIDAD",
          "?Button6", "?Button1", "?Close"}},
        {"QVLDBCOOCCIDENTE", "Qvbc0:QvldBcoOccidente", "",
         {"?Button1", "?Close", "?glo:bco", "?LOC:sucursal_G", "?Loc:Ctappal", "?CallLookup:3", "?LOC:Fecha_Pag",
          "?Button6", "?loc:forma_pago", "?LOC:DESCRIPCION", "?Loc:NumComprobante", "?GLO:OUPUT", "?LookupFile",
          "?loc:debugemp"}, false},
        {"QVLDFIDUCIARIA", "Qvbc0:QVLDFIDUCIARIA", "set LOC:CTLBCOEMP 1\n",
         {"?loc:bco", "?CallLookup:3", "?loc:cta_db", "?Loc:Ciudad", "?loc:F_p", "?Button6", "?glo:bgt",
          "?loc:detalle", "?Loc:Nit", "?Loc:Sigla", "?Loc:DigVerificacion", "?LOC:NroCbte", "?loc:F_Dispersion",
          "?Button7", "?Loc:comentario", "?Button1", "?Close"}, false}};
    // clang-format on

    setParameter("QVL:RELCHQPRD", "S");  // which shows the extra period of AV Villas
    for (const auto& [exportName, procedure, shown, own, paysPayroll] : cases) {
        // Both runs use this same script, so a control that is visible in the first and hidden in
        // the second can only have been hidden by the SCC rows added between them.
        const std::string script = cat("start QVBC0:", exportName, "@F\n", shown, "dump");
        const Seen free = drive(script);
        Lines visible;
        for (const std::string& line : free.lines("control")) {
            const std::string name = split(line, '\t').front();
            // Controls without a name cannot be given a right, and those already hidden would
            // count as restricted without cause.
            if (name.empty() || free.state(name) == "hidden") continue;
            visible.push_back(name);
            sql(cat("INSERT INTO SCC (APLICACION, PROCESO, CONTROL, SCCNOEJEC, SCCVER) VALUES ('NOMINA', '",
                    procedure, "', '", name, "', '1', 'H')"));
        }
        // Rights are read by a fresh start of the window, now with a row for each control seen
        // before.
        const Seen restricted = drive(script);
        Lines hidden;
        for (const std::string& name : visible) {
            // Names are compared in upper case because the lists mix cases, such as "?glo:bco" and
            // "?GLO:ANO".
            if (restricted.state(name) == "hidden") hidden.push_back(upper(name));
        }
        Lines listed;
        for (const Lines* names : {&payroll, &own}) {
            if (names == &payroll && !paysPayroll) continue;
            for (const std::string& name : *names) listed.push_back(upper(name));
        }
        // Fails in both directions: for a listed control that stays visible and for a hidden one
        // that is not listed. Order does not matter, but a name listed twice would fail. A new
        // control under rights must therefore be added to its window's list.
        EXPECT_THAT(hidden, testing::UnorderedElementsAreArray(listed)) << exportName;
        // Keeps one window's rights out of the next case.
        sql("DELETE FROM SCC");
    }
}

using Colombia1Settlements = Colombia1SettlementsTest;

// What each settlement window needs besides the launcher's criteria, with the file x.txt.
const std::string occidenteFields =
    "lookup LOC:CTAPPAL\npick 07 01\nset LOC:NUMCOMPROBANTE 5\nset GLO:OUPUT x.txt\n";
// The debit account is typed, not looked up, so no bank is chosen. Every line ends with a line
// break, so a case can append a later "set" that replaces a value given here.
const std::string fiduciariaFields =
    "set LOC:DETALLE A\nset LOC:NIT 1\nset LOC:DIGVERIFICACION 1\nset LOC:CIUDAD 1\nset LOC:CTA_DB 1\n"
    "set LOC:F_DISPERSION 18.03.2026\nset LOC:NROCBTE 1\nset GLO:BGT x.txt\n";

// "l" dates the range by the settlement, and "a" pays only approved settlements. The launcher's days go as values,
// whatever picture the suite writes its dates in. Only Occidente also shows the statement that the database
// refused.
TEST_F(Colombia1Settlements, AskForTheLaunchersRangeInTheDatabasesDateFormat) {
    setParameter("Sys:FormatFecha", "@D10");
    // Each window has a parameter of its own for the state filter. Both are set before the loop,
    // and only the one belonging to the opened window matters.
    setParameter("Qvld:OccidenteLQEEstGen", "a");
    setParameter("FDU:LQEEstGen", "a");
    // Forces the query to fail: the windows ask for LQE.F_LIQ, which no longer exists. The
    // resulting error is how the test gets to see the statement that was sent.
    sql("ALTER TABLE LQE RENAME COLUMN F_LIQ TO OTRA");
    // Both ends of the range are 20260316 without separators, although the parameter above asks
    // for another date picture. ESTADO = '2' is the effect of "a".
    const std::string statement =
        "  SELECT * FROM LQE  WHERE  LQE.EMPLEADO  >= 'E1' AND  LQE.EMPLEADO <= 'E4' AND  LQE.F_LIQ  BETWEEN"
        " '20260316' AND '20260316' AND  LQE.FORMAPAGO = 'T' AND  LQE.ESTADO     = '2'"
        " ORDER BY LQE.EMPLEADO,LQE.F_LIQ";
    const struct {
        std::string bankButton, fields;
        bool showsStatement;
    } cases[] = {{"Banco de Occidente", occidenteFields, true}, {"Banco Bogota", fiduciariaFields, false}};
    for (const auto& [bankButton, fields, showsStatement] : cases) {
        // The two branches of the conditional have different matcher types, so the first is
        // wrapped explicitly to give both a common type.
        const testing::Matcher<std::string> ending =
            showsStatement ? testing::Matcher<std::string>(testing::EndsWith(statement)) : Not(HasSubstr("SELECT"));
        EXPECT_THAT(settle(bankButton, "global GLO:FCH l\n" + fields).lines("stop"),
                    ElementsAre(testing::AllOf(testing::StartsWith("Error de la base de datos LDE "), ending)))
            << bankButton;
        // The query fails before the output file is created.
        EXPECT_EQ(file("x.txt"), "<missing>");
    }
}

// An account, identity or bank code that would lose a digit or a letter ends the run before anything is written.
TEST_F(Colombia1Settlements, RefuseAValueThatDoesNotFitItsField) {
    // `change` spoils one value and `undo` restores it, because the cases run on the same
    // database. Both are empty where the bad value is typed into the window. `refused` is only the
    // start of the message, after the caption.
    const struct {
        std::string bankButton, fields, change, undo, refused;
    } cases[] = {
        {"Banco de Occidente", occidenteFields, "UPDATE LQE SET CTA_BCO = '12345678901234567' WHERE CNS = 4",
         "UPDATE LQE SET CTA_BCO = '9004' WHERE CNS = 4",
         "Empleado E4: El valor \"12345678901234567\" del campo DET:CTADESTINO"},
        {"Banco de Occidente", occidenteFields,
         "UPDATE BCU SET COD_ENT = '12345' WHERE BANCO = '07' AND SUCURSAL = '01'",
         "UPDATE BCU SET COD_ENT = '0701' WHERE BANCO = '07' AND SUCURSAL = '01'",
         "Empleado E4: El valor \"12345\" del campo DET:BCO"},
        {"Banco Bogota", fiduciariaFields, "UPDATE EMP SET CTA_BCO = '123456789012345678' WHERE EMPLEADO = 'E4'",
         "UPDATE EMP SET CTA_BCO = '66601' WHERE EMPLEADO = 'E4'",
         "Empleado E4: El valor \"123456789012345678\" del campo DET:NROCTA"},
        {"Banco Bogota", fiduciariaFields, "UPDATE EMP SET DOCTO_IDENT = '123456789012' WHERE EMPLEADO = 'E4'",
         "UPDATE EMP SET DOCTO_IDENT = '8300400' WHERE EMPLEADO = 'E4'",
         "Empleado E4: El valor \"123456789012\" del campo DET:NROBNF"},
        {"Banco Bogota", fiduciariaFields + "set LOC:NIT 12345678901\n", "", "",
         "El valor \"12345678901\" del campo CAB:NRODOC"}};
    for (const auto& [bankButton, fields, change, undo, refused] : cases) {
        if (!change.empty()) sql(change);
        EXPECT_THAT(settle(bankButton, fields).messages(), ElementsAre(testing::StartsWith("Revise\t" + refused)));
        // E1's settlements are valid and come before E4's, yet neither file nor ledger may show
        // them: a refusal leaves no partial result.
        EXPECT_EQ(file("x.txt"), "<missing>");
        EXPECT_THAT(ledger(), IsEmpty());
        if (!undo.empty()) sql(undo);
    }
}

// The account now has 17 digits, one more than Occidente's 16 places, and the ledger account 13,
// one more than Coogranada's 12. For ESPECIAL the number 890123456-7 is shorter than its 15
// places, so there it is not the length that is refused.
TEST_F(Colombia1Family, ACompanysNumberThatDoesNotFitIsRefusedWithoutBlamingAnEmployee) {
    sql("UPDATE BCT SET CUENTA = '12345678901234567', CTA_CONTABLE = '1110050100001'");
    const struct {
        std::string exportName, fields, field;
    } cases[] = {
        {"BCOOCCIDENTE", pickAccount("LOC:CTAPPAL") + pickAccount("LOC:CTA_ORIGEN") + "set LOC:NUMCOMPROBANTE 1\n",
         "CTAORIGEN"},
        {"BCOAV_VILLAS", pickAccount("GLO:BCO"), "CTAORIGEN"},
        {"COOGRANADA", pickAccount("GLO:BCO") + "set LOC:NUMDOCUMENTO 1\n", "CUENTACTABLE"},
        {"ESPECIAL", "set GLO:BCO 07\nset LOC:NIT 890123456-7\n", "NIT"}};
    for (const auto& [exportName, fields, field] : cases) {
        // Such a value is the same for every payment, so the message must name the field but no
        // employee.
        EXPECT_THAT(transfer(exportName, fields + "set GLO:OUPUT x.txt\n").messages(),
                    ElementsAre(testing::AllOf(HasSubstr("DET:" + field), Not(HasSubstr("Empleado")))));
        EXPECT_EQ(file("x.txt"), "<missing>");
    }
}

// Clearing the bank is not the same as typing another one: a different bank drops the account, a
// blank one leaves it. COOGRANADA shows the accounting number 11100501 where the other two show
// the bank account 400123456.
TEST_F(Colombia1Family, BlankingTheBankKeepsTheAccountThatWasChosen) {
    const struct {
        std::string exportName, bank, account, value;
    } cases[] = {{"FIDUCIARIA", "LOC:BCO", "?LOC:CTA_DB", "400123456"},
                 {"BCOAV_VILLAS", "GLO:BCO", "?LOC:CTAPPAL", "400123456"},
                 {"COOGRANADA", "GLO:BCO", "?LOC:CTAPPAL", "11100501"}};
    for (const auto& [exportName, bank, account, value] : cases) {
        EXPECT_EQ(drive(cat("start QVBC0:", exportName, "@F\n", pickAccount(bank), "set ", bank, "\ndump"))
                      .value(account),
                  value)
            << exportName;
    }
}

// The global is set to 1 before the window starts, as if an earlier window had left it ticked. The
// first two windows show it still ticked, while COOGRANADA starts with 0.
TEST_F(Colombia1Family, OnlyTheFiduciariasWindowsKeepTheEmployeeCheckOfAnEarlierOne) {
    for (const auto& [exportName, ticked] :
         {std::pair{"FIDUCIARIA", "1"}, {"TARJETAEFEC", "1"}, {"COOGRANADA", "0"}}) {
        // The names are plain character pointers here, so the first literal must become a
        // std::string before anything can be joined to it.
        EXPECT_EQ(
            drive(std::string("global GLO:SLCEMP 1\nstart QVBC0:") + exportName + "@F\ndump").value("?GLO:SLCEMP"),
            ticked);
    }
}

}  // namespace
}  // namespace qvbc::test
