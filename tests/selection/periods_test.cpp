/*
 * Drives the window that collects payroll periods and the form that adds one to it. Steps are
 * strings joined into a single script, so a test can add, remove, close and reopen in one run and
 * then read the rows, messages and control states from what is printed.
 */
#include "selection_test.h"

namespace qvbc::test {
namespace {

class Periods : public SelectionTest {
protected:
    const std::string open = "start QVBC0:WINSLCNOM@F\n";
    const std::string form = "press Seleccionar Nóminas\n";

    // Chooses payroll 01 01 through the first lookup and the period through the second; `period`
    // is year, month and number, as in "2026 03 02".
    std::string add(const std::string& period) const {
        return form + "press ?CallLookup\npick 01 01\npress ?CallLookup:2\npick " + period +
               "\npress Seleccionar\n";
    }
};

// The form starts on the payroll's "...", yet each row reads its prompt, its entries and then its "...".
TEST_F(Periods, ThePromptsNameTheEntriesAndTheLookupsReadOnlyDots) {
    Lines shown;
    for (const std::string& line : drive(open + form + "dump").lines("control")) {
        // Only name and text are compared. An entry without a prompt of its own leaves a trailing
        // space.
        const Lines fields = split(line, '\t');
        shown.push_back(fields.at(0) + " " + fields.at(1));
    }
    EXPECT_THAT(shown, ElementsAre("?CallLookup ...", "?GLO:TIPO_NOM Nómina :", "?GLO:CLASE_NOM ",
                                   "?GLO:ANO Periodo :", "?GLO:MES ", "?GLO:PRD ", "?CallLookup:2 ...",
                                   "?Button5 Seleccionar", "?Close Cancelar"));
}

TEST_F(Periods, EachRowsLookupIsTheOneThatStandsBesideIt) {
    // Each lookup is named by its entry, not by its button; the last two window titles show that
    // the right one opened each time.
    const Seen seen = drive(open + form + "lookup GLO:TIPO_NOM\npick 01 01\nlookup GLO:ANO\npick 2026 03 02\ndump");
    EXPECT_THAT(seen.lines("window"), ElementsAre("Seleccion de Nominas para Transferencia",
                                                  "Selección de Periodos de Nomina", "Nóminas", "Períodos"));
    EXPECT_EQ(seen.value("?GLO:TIPO_NOM") + seen.value("?GLO:PRD"), "0102");
}

TEST_F(Periods, AreKeptInOrderOnceEachUntilRemoved) {
    const std::string two = open + add("2026 03 02") + add("2026 03 01");
    // Period 02 was added before 01 but is listed after it. The repeated 02 is refused and its
    // form stays open, hence "Cancelar" before "Salir".
    const Seen seen = drive(two + add("2026 03 02") + "press Cancelar\npress Salir\n" + open + "dump");
    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tEste Periodo ya existe "));
    EXPECT_THAT(seen.rows(), ElementsAre("01|01|2026|03|01|0||01.03.2026|15.03.2026",
                                         "01|01|2026|03|02|0||16.03.2026|31.03.2026"));

    const std::string remove = "press Borrar Nómina\n";
    EXPECT_THAT(cells(drive(two + "row 2026 03 02\n" + remove + "dump"), {4}), ElementsAre("01"));
    // Three removals for two rows: the last one meets an empty list and changes nothing.
    EXPECT_THAT(drive(two + remove + remove + remove + "dump").rows(), IsEmpty());
}

TEST_F(Periods, AnEntryHasTheDatesOfItsOwnPeriodOrNone) {
    // Only the number changes between the entries. Period 02 takes its own dates, not those left
    // from 01, and 09 does not exist, so its dates are blank.
    const Seen seen = drive(inPeriod + open + add("2026 03 01") + form + "set GLO:PRD 02\npress Seleccionar\n" +
                            form + "set GLO:PRD 09\npress Seleccionar\ndump");
    EXPECT_THAT(cells(seen, {4, 7, 8}),
                ElementsAre("01|01.03.2026|15.03.2026", "02|16.03.2026|31.03.2026", "09||"));
}

TEST_F(Periods, OnlyAWhollyBlankPayrollOrPeriodIsRefused) {
    // Clearing the year empties the month and number too: the last row has no number although no
    // step cleared it. A class alone and a month alone are then enough to be accepted.
    const Seen seen = drive(inPeriod + open + form + R"(
        set GLO:ANO
        press Seleccionar
        set GLO:TIPO_NOM
        press Seleccionar
        set GLO:CLASE_NOM 05
        set GLO:MES 07
        press Seleccionar
        dump
    )");
    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tNo Indico el Periodo ", "\tNo Indico la Nómina"));
    EXPECT_THAT(seen.rows(), ElementsAre("|05||07||0|||"));
}

TEST_F(Periods, ALookedUpCodeFillsAndLocksTheRestOfItsKey) {
    // Type 77 is unknown and a year alone is not a whole key, so each opens its lookup. The choice
    // also replaces the 77 and fills class 01, month 03 and number 02.
    const Seen seen =
        drive(open + form + "set GLO:TIPO_NOM 77\npick 01 01\nset GLO:ANO 2026\npick 2026 03 02\ndump");
    EXPECT_EQ(seen.value("?GLO:CLASE_NOM") + seen.value("?GLO:MES") + seen.value("?GLO:PRD"), "010302");
    for (const char* control : {"?GLO:CLASE_NOM", "?GLO:MES", "?GLO:PRD"})
        EXPECT_EQ(seen.state(control), "disabled");
}

}  // namespace
}  // namespace qvbc::test
