/*
 * Runs payments through a bank's own library, whose name is stored with the bank and whose folder
 * is a global. Copies of one sample library are laid out under several names, and a script then
 * picks the period and the bank and presses the transfer button. The tests read back the messages,
 * the file the library writes and the ledger. They cover a good run, a failing one and names that
 * cannot be run.
 */
#include <filesystem>

#include "support/drive_test.h"

namespace qvbc::test {
namespace {

class BankLibrary : public PayrollTest {
protected:
    BankLibrary() {
        std::filesystem::create_directory(home() + "/gen");
        // The copies are identical, so siete, otro and falla differ in outcome by name alone. The
        // one outside gen is there to be found by mistake: a lookup that leaves the folder would
        // reach it.
        for (const char* copy : {"/gen/siete.dll", "/gen/otro.dll", "/gen/falla.dll", "/siete.dll"}) {
            std::filesystem::copy_file(QVBC_SAMPLE_GENERATOR, home() + copy);
        }
    }

    Seen run(const std::string& library, const std::string& more = "") {
        sql("UPDATE BCO SET DLL_GEN = '" + library + "' WHERE BANCO = '07'");
        return drive("global GLO:PATHDLL gen/\nstart QVBC0:NEN090@F\n" + choosePeriod +
                     "set ENL:BCO_DAVI 07\npress Realiza Transferencia\n" + more);
    }
};

TEST_F(BankLibrary, RunsOnTheWindowsChoiceAndTheWindowWaitsForAnother) {
    // The second run asks for period 02 with GLO:BORRA at N, so its four lines follow the four of
    // period 01 instead of replacing them.
    const Seen seen = run("siete", "set GLO:PRD 02\nset GLO:BORRA N\nset ENL:BCO_DAVI 07\npress ?Button1\ndump");

    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_EQ(seen.value("?BCO:DLL_GEN"), "siete");
    EXPECT_EQ(file("Siete.txt"),
              crlf({"20260301 Muñoz Peña", "20260301 Álvarez Gómez", "20260301 Rojas", "20260301 Zapata",
                    "20260302 Muñoz Peña", "20260302 Álvarez Gómez", "20260302 Rojas", "20260302 Zapata"}));
}

TEST_F(BankLibrary, ALibraryThatCannotGoOnIsHeardAndTheWindowWaitsForAnother) {
    const Seen seen = run("falla", "dump");

    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("El banco no recibe pagos de este período.")));
    EXPECT_EQ(seen.value("?GLO:TREG"), "0");
}

TEST_F(BankLibrary, ItsCleanUpDoesNotFollowAnEarlierRunsRange) {
    // The ledger row is of area A1 while the globals still select A2. A clean-up that followed
    // them would leave the row behind.
    sql("UPDATE BCO SET DLL_GEN = 'siete'; INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, AREA)"
        " VALUES ('01', '01', '2026', '03', '01', '07', 'A1')");
    drive(
        "global GLO:PATHDLL gen/\nglobal GLO:CLASIFICA Area\nglobal GLO:DESDE A2\nglobal GLO:HASTA A2\n"
        "start QVBC0:NEN090@F\n" +
        choosePeriod + "set ENL:BCO_DAVI 07\npress Realiza Transferencia");

    EXPECT_THAT(ledger(), IsEmpty());
}

// The current folder may hold a clerk's documents, and whatever came with them.
TEST_F(BankLibrary, WithoutAFolderItIsLookedForBesideTheModuleAndNotInTheCurrentFolder) {
    sql("UPDATE BCO SET DLL_GEN = 'siete' WHERE BANCO = '07'");
    const Seen seen = drive("global GLO:PATHDLL\nstart QVBC0:NEN090@F\n" + choosePeriod +
                            "set ENL:BCO_DAVI 07\npress Realiza Transferencia\n");

    EXPECT_THAT(seen.messages(), ElementsAre("\tError de Ejecución del DLL : 1siete.dll"));
    EXPECT_EQ(file("Siete.txt"), "<missing>");
}

TEST_F(BankLibrary, TellsWhatCannotBeRunAndNeverLeavesItsFolder) {
    // The digit before the path tells the cases apart: 1 when there is no such file, 2 when the
    // file is there but cannot be run under that name, 3 when the name itself is refused. The
    // third holds even though ../siete leads to a copy that exists.
    const std::pair<std::string, std::string> cases[] = {{"falta", "1gen/falta.dll"},
                                                         {"otro", "2gen/otro.dll"},
                                                         {"../siete", "3gen/../siete.dll"},
                                                         {"", "3gen/.dll"}};
    for (const auto& [library, told] : cases) {
        EXPECT_THAT(run(library).messages(), ElementsAre("\tError de Ejecución del DLL : " + told));
    }
    EXPECT_EQ(file("Siete.txt"), "<missing>");
}

}  // namespace
}  // namespace qvbc::test
