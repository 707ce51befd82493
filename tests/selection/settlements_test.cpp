/*
 * Drives the launcher window for settlement transfers with text scripts and checks what it shows,
 * lists and opens. The fixture fills LQE with five settlements; a test adds or alters rows,
 * appends its steps to open or byTransfer, and reads the state, values, rows or messages that the
 * run returns. The browse behind GLO:E_D is the centre of most tests, since its list depends on
 * the payment form, the dates, the date picture and the user's limits. Changes made through sql
 * stay for the later runs of the same test.
 */
#include "selection_test.h"

namespace qvbc::test {
namespace {

class Settlements : public SelectionTest {
protected:
    // The three dates of each row differ so that the browse shows which column it used. Of the
    // rows paid by T, 16.03.2026 is the F_RETIRO of E1 and E2, but the FECHACTABLE of E3 alone.
    // The quote in O'N and the 20 characters of the last code are there for the tests of quoting
    // and of cut codes.
    Settlements() {
        sql(R"(INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, FECHACTABLE) VALUES
            ('E2', 1, 'X', 'T', '20260316', '20260310', '20260401'),
            ('E1', 1, ' ', 'T', '20260316', '20260316', '20260401'),
            ('E3', 1, ' ', 'T', '20260315', '20260317', '20260316'),
            ('E4', 1, ' ', 'O''N', '20260316', '20260316', '20260316'),
            ('SIN-FICHA-0123456789', 1, ' ', 'M', '20260316', '20260316', '20260316');
            INSERT INTO FPF (FORMAPAGO) VALUES ('O''N'))");
    }

    const std::string open = "start QVBC0:QVLDGENTRANSF@F\n";
    const std::string byTransfer = open + "set GLO:FORMAPAGO T\n";
};

// The dates are already filled when the window opens, and a valid lower code fills an empty upper
// one, so E4 alone completes the criteria. E9 is no valid code: closing the list that it opens
// leaves the buttons hidden. The last case shows that the dates need only be present, since 2020
// lies before the lower date and the buttons still appear.
TEST_F(Settlements, TheBanksAppearOnceEveryCriterionIsGiven) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "hidden"},
        {"set GLO:E_H E1\n", "hidden"},
        {"set GLO:E_D E4\n", ""},
        {"set GLO:E_D E9\nclose\n", "hidden"},
        {"set GLO:E_D E9\nclose\nlookup GLO:E_D\nclose\n", "hidden"},
        {"set GLO:E_D E4\nset GLO:FORMAPAGO\n", "hidden"},
        {"set GLO:E_D E4\nset GLO:F_H\n", "hidden"},
        {"set GLO:E_D E4\nset GLO:F_H\npress ?Button7\nchoose 01.01.2020\n", ""},
    };
    for (const auto& [steps, state] : cases) {
        const Seen seen = drive(byTransfer + steps + "dump");
        for (const char* bank : {"?Button3", "?Button9", "?Button10", "?Button11"}) {
            EXPECT_EQ(seen.state(bank), state) << steps;
        }
    }
}

TEST_F(Settlements, EachBankButtonOpensItsGeneratorAndTheLauncherStays) {
    std::string script = byTransfer + "set GLO:E_D E1\n";
    for (const char* bank : {"ACH", "Banco Bogota", "Banco de Occidente", "Banco Agrario"}) {
        // The press works only if the launcher is still open after the generator before it was
        // closed. The launcher itself closes as the script ends, so its title comes last.
        script += cat("press ", bank, "\nclose\n");
    }
    EXPECT_THAT(drive(script).lines("closed"),
                ElementsAre("Transferencia ACHs", "Transferencia Fiduciaria",
                            "Transferencia Banco Occidente Liquidaciones Defintivas",
                            "Transferencia Banco Agrario Gentiext", "Transferencias Bancarias"));
}

// GLO:FCH chooses the date column: L compares F_LIQ, C compares FECHACTABLE, and the initial
// choice F_RETIRO. With L and an upper date of 17.03, E1 (16.03) and E3 (17.03) are in and E2
// (10.03) is out. An empty lower date leaves that end open, which lets in E3 of 15.03, whereas an
// empty upper date or payment form lists nobody.
TEST_F(Settlements, TheBrowseListsThoseOfThePaymentFormAndDates) {
    const std::pair<std::string, Lines> cases[] = {
        {"", {"E1", "E2"}},          {"set GLO:FCH L\nset GLO:F_H 17.03.2026\n", {"E1", "E3"}},
        {"set GLO:FCH C\n", {"E3"}}, {"set GLO:FORMAPAGO O'N\n", {"E4"}},
        {"set GLO:FORMAPAGO\n", {}}, {"set GLO:F_D\n", {"E1", "E2", "E3"}},
        {"set GLO:F_H\n", {}},
    };
    for (const auto& [steps, employees] : cases) {
        EXPECT_EQ(cells(drive(byTransfer + steps + "lookup GLO:E_D\ndump"), {0}), employees) << steps;
    }
}

// However the suite writes its dates, the browse of 16.03.2026 holds those who retired that day, and not the one
// who retired on 26.03.2016, as a server reads 16/03/26 with the year first.
TEST_F(Settlements, TheBrowseFindsTheSettlementsOfItsDatesWhateverTheSuitesDatePicture) {
    sql("INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO) VALUES ('E6', 1, ' ', 'T', '20160326')");
    for (const char* picture : {"@D12", "@D10", "@D5", "@D6", "@D6.", "@D2", "@D1", "@D11", "@D9-"}) {
        setParameter("Sys:FormatFecha", picture);
        const Seen seen = drive(byTransfer + "lookup GLO:E_D\ndump");
        EXPECT_THAT(cells(seen, {0, 1}), ElementsAre("E1|Muñoz Peña José Ángel", "E2|Álvarez Gómez María"))
            << picture;
        EXPECT_THAT(seen.lines("stop"), IsEmpty()) << picture;
    }
    setParameter("Sys:FormatFecha", "@D5");
    // The scripts run as ANA, so this row limits her to E2. The limit has to join the date
    // condition and not replace it, and E1 drops out.
    sql("INSERT INTO SSV (USUARIO, EMPLEADO) VALUES ('ANA', 'E2')");
    EXPECT_THAT(cells(drive(byTransfer + "lookup GLO:E_D\ndump"), {0}), ElementsAre("E2"));
}

TEST_F(Settlements, AChosenCodeComesWholeAndFillsOnlyAnEmptyUpperBound) {
    // E15 falls between E1 and E2, so the locator stops at E2. The upper bound already holds E1
    // and keeps it, although it is now below the lower one.
    const Seen located =
        drive(byTransfer + "set GLO:E_H E1\nlookup GLO:E_D\nset LQE:EMPLEADO E15\npress Seleccionar\ndump");
    EXPECT_EQ(located.value("?GLO:E_D") + " " + located.value("?GLO:E_H"), "E2 E1");

    // The row is picked by 12 characters of its code, yet the bound receives all 20. Starting the
    // launcher a second time in the same run shows that the bounds outlive the window while the
    // payment form starts empty.
    const Seen whole =
        drive(open + "set GLO:FORMAPAGO M\nset GLO:E_D S\npick SIN-FICHA-01\npress Salir\n" + open + "dump");
    EXPECT_EQ(whole.value("?GLO:E_H"), "SIN-FICHA-0123456789");
    EXPECT_EQ(whole.value("?GLO:FORMAPAGO"), "");
}

TEST_F(Settlements, TheSelfServiceLimitAndARefusedFilterNeverWidenTheList) {
    sql("INSERT INTO SSV (USUARIO, EMPLEADO) VALUES ('ANA', 'E2')");
    EXPECT_THAT(cells(drive(byTransfer + "lookup GLO:E_D\ndump"), {0}), ElementsAre("E2"));

    // Refused, by a column that another program took away or renamed, the browse says why and does not open.
    const struct {
        std::string change, steps, column;
    } refusals[] = {
        {"ALTER TABLE LQE DROP COLUMN F_LIQ", "set GLO:FCH L\n", "F_LIQ"},
        {"ALTER TABLE EMP RENAME COLUMN EMPLEADO TO CODIGO", "", "EMPLEADO"},
    };
    // The changes add up: F_LIQ is still missing in the second round, which therefore stays with
    // the initial date column and can only fail on EMPLEADO. The message is compared in capitals
    // because a server may write the column's name in small letters.
    for (const auto& [change, steps, column] : refusals) {
        sql(change);
        const Seen refused = drive(byTransfer + steps + "lookup GLO:E_D\ndump");
        EXPECT_THAT(refused.lines("window"), Not(Contains("Consulta de Liquidaciones Definitivas por Empleado")))
            << change;
        const Lines stops = refused.lines("stop");
        ASSERT_EQ(stops.size(), 1U) << change;
        EXPECT_THAT(stops[0], testing::StartsWith("Error de la base de datos ")) << change;
        EXPECT_THAT(upper(stops[0]), HasSubstr(column)) << change;
    }
}

TEST_F(Settlements, ABackslashInAPaymentFormOrALimitNeverWidensTheList) {
    sql(R"(INSERT INTO FPF (FORMAPAGO) VALUES ('x\'' OR 1=1 --'))");
    // With this PostgreSQL setting a backslash in a plain literal escapes the character after it,
    // so doubling the quote does not suffice: in 'x\'' the backslash takes the first quote and the
    // second ends the literal. The value has to be compared as one text, and as no settlement has
    // that payment form, no row may come.
    connectWith("SET standard_conforming_strings TO off");
    EXPECT_THAT(drive(open + R"(set GLO:FORMAPAGO x\' OR 1=1 --)"
                             "\nlookup GLO:E_D\ndump")
                    .rows(),
                IsEmpty());

    sql(R"(INSERT INTO SSV (USUARIO, EMPLEADO) VALUES ('ANA', 'x\'' OR 1=1 --'))");
    EXPECT_THAT(drive(byTransfer + "lookup GLO:E_D\ndump").rows(), IsEmpty());
}

TEST_F(Settlements, AUserWithNoRightButToOpenTheLauncherCanOnlyLook) {
    // The row covers the procedures with * but sets no column for a particular right. The browse
    // still opens and lists, and only its select button is missing.
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR) VALUES ('NOMINA', '*', 'U', 'ANA')");
    EXPECT_EQ(drive(byTransfer + "lookup GLO:E_D\npick E1\ndump").state("?Select:2"), "hidden");
}

}  // namespace
}  // namespace qvbc::test
