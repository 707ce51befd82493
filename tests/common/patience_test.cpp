// While another program writes a SQLite file, as a payment run does from its beginning to its commit, every change
// that a clerk can make waits for it in a window that says so, and is made once the other program ends; when the
// other goes on for too long, the change gives up in the clerk's words and leaves everything as it was.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "common/platform/patience.h"
#include "common/text.h"
#include "runtime/database/engines.h"
#include "support/in_process.h"

namespace qvbc::test {
namespace {

const std::string extraction = "start QVBC0:WINEXTCHQT@F\n";
const std::string efectiva = "start QVBC0:TAGEMPMATTAREFE@F\n";
const std::string tree = "start QVBCM0:TREEAPP@F\n";

// A change, and what shows it.
struct Write {
    std::string what;
    std::string script;    // up to the change, with the company as the setup leaves it
    std::string title;     // of the window that waits
    std::string couldNot;  // what the clerk is told could not be done
    std::string shows;     // a query
    Lines before;          // its answer before the change
    Lines after;
};

// The windows that the changes open, opened once before so that their settings are declared, and the rows that
// the changes change.
const std::string setup = extraction + efectiva + tree + "start QVBC0:NEN0053@F\n";
const std::string rows =
    "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR) VALUES ('01', '01', '2026',"
    " '03', '01', 'OLD', '07', 5); INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Bco:Uno', '1'), ('Bco:Dos', '2'),"
    " ('Efect:Bco', '07')";

class AnotherProgramWrites : public PayrollTest {
protected:
    // Each change, in the order in which one after the other leaves the rows that the next needs.
    static std::vector<Write> writes() {
        return {
            {"the settings of a window opened for the first time",
             "start RXBC0:COOTRAFA@F\n",
             "Configuración en espera",
             "no se pudo guardar la configuración de la ventana",
             "SELECT IDVARIABLE FROM VSV WHERE IDVARIABLE LIKE 'Bctfa:%' ORDER BY IDVARIABLE",
             {},
             {"Bctfa:ouput", "Bctfa:tp_cia"}},
            {"a period cleared",
             extraction + choosePeriod + "press Extraer\n",
             "Borrado en espera",
             "no se pudieron borrar los pagos registrados del período",
             "SELECT EMPLEADO FROM CHQT",
             {"OLD"},
             {}},
            {"a right stored",
             extraction + "key Alt+F12\nanswer Yes\npress Agregar\nset SPR:TITULAR LUIS\npress Aceptar\n",
             "Cambio en espera",
             "no se pudo guardar el registro",
             "SELECT TITULAR FROM SPR ORDER BY TITULAR",
             {},
             {"ANA", "LUIS"}},
            {"a row changed in a table's editor",
             "start QVLQ:BRWVSV@F\npick Bco:Uno\nset VSV:DATO 3\npress Aceptar\n",
             "Cambio en espera",
             "no se pudo guardar el registro",
             "SELECT DATO FROM VSV WHERE IDVARIABLE LIKE 'Bco:%' ORDER BY DATO",
             {"1", "2"},
             {"2", "3"}},
            {"a row removed in a table's editor",
             "start QVLQ:BRWVSV@F\nrow Bco:Dos\npress Borrar\nanswer Yes\n",
             "Cambio en espera",
             "no se pudo borrar el registro",
             "SELECT IDVARIABLE FROM VSV WHERE IDVARIABLE LIKE 'Bco:%' ORDER BY IDVARIABLE",
             {"Bco:Dos", "Bco:Uno"},
             {"Bco:Uno"}},
            {"the bank that a window remembers",
             efectiva + "set LOC:BANCO 51\npress Todos\npress Salir\n",
             "Configuración en espera",
             "no se pudo guardar el banco elegido en la ventana",
             "SELECT DATO FROM VSV WHERE IDVARIABLE = 'Efect:Bco'",
             {"07"},
             {"51"}},
            {"the topics of help generated",
             tree + "press Expandir Todo\npick \"Generar Ayuda sobre...\"\n",
             "Ayuda en espera",
             "no se pudieron guardar los temas de ayuda nuevos",
             "SELECT TEMA FROM THY WHERE TEMA = 'RXBC0_COOTRAFA'",
             {},
             {"RXBC0_COOTRAFA"}},
            {"a link's parameters stored",
             "start QVBC0:NEN0053@F\nset ENL:ARH_BIC b\npress Aceptar\n",
             "Enlace en espera",
             "no se pudieron grabar los parámetros de enlace",
             "SELECT ARH_BIC FROM ENL",
             {},
             {"b"}},
        };
    }

    void SetUp() override {
        if (onServer()) GTEST_SKIP() << "a server locks rows, not the whole database";
        sql(rows);
        drive(setup);
    }

    // The other program begins to write, and holds the write lock until it ends.
    void otherBegins() { other->begin(); }
    void otherEnds() { other->commit(); }

    // Whether the clerk's program of that home folder shows `waited` before it has `ended`, within a minute.
    [[nodiscard]] static bool shows(const std::string& folder, const std::string& waited,
                                    const std::atomic<bool>& ended) {
        for (int tries = 0; tries < 600; ++tries) {
            const bool over = ended;
            if (contentOf(folder + "/.out").find(waited) != std::string::npos) return true;
            if (over) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The clerk's program, in a home folder of its own so that several can run at once.
    [[nodiscard]] Seen clerk(const std::string& folder, const std::string& script) const {
        std::filesystem::create_directories(folder);
        return runDrive(folder, database(), "global GLO:USUARIO ANA\nglobal PWF:USUARIO ANA\n" + script);
    }

    [[nodiscard]] static std::string contentOf(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::unique_ptr<Connection> other = host::connect(database());
};

TEST_F(AnotherProgramWrites, AChangeWaitsInAWindowThatSaysSoAndIsMadeOnceTheOtherEnds) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.what);
        ASSERT_EQ(query(write.shows), write.before);
        const std::string folder = cat(home(), "/clerk");
        std::filesystem::remove(folder + "/.out");
        otherBegins();
        std::atomic<bool> ended = false;
        std::thread ends([&] {
            EXPECT_TRUE(shows(folder, "window\t" + write.title, ended));
            otherEnds();
        });
        const Seen seen = clerk(folder, write.script);
        ended = true;
        ends.join();
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
        EXPECT_THAT(seen.messages(), Not(Contains(HasSubstr("Otro programa"))));
        EXPECT_EQ(query(write.shows), write.after);
    }
}

// Every change at once, as another program goes on past their patience: they give up together.
TEST_F(AnotherProgramWrites, AChangeThatWaitsTooLongSaysWhyAndChangesNothing) {
    const std::vector<Write> all = writes();
    otherBegins();
    std::vector<Seen> seen(all.size());
    std::vector<std::thread> clerks;
    for (std::size_t i = 0; i < all.size(); ++i) {
        clerks.emplace_back([&, i] { seen[i] = clerk(cat(home(), "/clerk", i), all[i].script); });
    }
    for (std::thread& each : clerks) each.join();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].what);
        EXPECT_THAT(seen[i].lines("window"), Contains(all[i].title));
        EXPECT_THAT(seen[i].lines("stop"), IsEmpty());
        EXPECT_THAT(
            seen[i].messages(),
            Contains(cat("Revise\tOtro programa sigue escribiendo en la base de datos de la compañía: ",
                         all[i].couldNot, ".|No se cambió nada. Intente de nuevo cuando el otro termine.")));
        EXPECT_THAT(seen[i].output, Not(HasSubstr("locked")));
        EXPECT_EQ(query(all[i].shows), all[i].before);
    }
    otherEnds();
}

// Another program reads the file, as a report does, or writes it alone, as a run does whose changes outgrow the
// engine's cache: the clerk's statements, the opening of his program's connection and its commit, wait for it as a
// change's beginning does, in a window that says so, and give up in his words after a while.
class AnotherProgramHoldsTheFile : public AnotherProgramWrites {
protected:
    // The other program's read transaction, which keeps this one from its commit until it ends.
    void otherReads() {
        other->execute(Sql("BEGIN"));
        other->query(Sql("SELECT COUNT(*) FROM EMP"))->next();
    }
    // Keeps this one from reading too.
    void otherWritesAlone() { other->execute(Sql("BEGIN EXCLUSIVE")); }

    // A read under the other program's lock: what the clerk's program has open before, what reads, and what it
    // shows once it has gone on.
    struct Read {
        std::string what;
        std::string opens;   // empty: the program starts under the lock
        std::string opened;  // the window that shows it open
        std::string reads;
        std::string readIt;  // what it shows once it has read
    };
    static std::vector<Read> reads() {
        const std::string efectivaOpened = "window\tEmpleados A Matricular a Tarjeta Efectiva";
        return {
            {"a program's start", "", "", "", "window\tGenerar Pagos"},
            {"a window's first opening", efectiva, efectivaOpened, "start RXBC0:COOTRAFA@F\n",
             "window\tTransferencia Cootrafa"},
            {"the opening of the clearing window", efectiva, efectivaOpened, extraction, "window\tGenerar Pagos"},
            {"a lookup", extraction, "window\tGenerar Pagos", "lookup GLO:TIPO_NOM\n", "window\tNóminas"},
        };
    }

    const std::string transfer =
        "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia\n";
    const std::string reading = "window\tLectura en espera";
};

TEST_F(AnotherProgramHoldsTheFile, ARunCommitsOnceAnotherProgramThatReadsHasEnded) {
    drive("start RXBC0:COOTRAFA@F\n");  // declares its parameters
    const std::string folder = cat(home(), "/clerk");
    otherReads();
    std::atomic<bool> ended = false;
    std::thread ends([&] {
        EXPECT_TRUE(shows(folder, "window\tCambio en espera", ended));
        otherEnds();
    });
    const Seen seen = clerk(folder, transfer);
    ended = true;
    ends.join();
    EXPECT_THAT(seen.lines("stop"), IsEmpty());
    EXPECT_THAT(seen.messages(), Not(Contains(HasSubstr("Otro programa"))));
    EXPECT_EQ(file("clerk/a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(query("SELECT EMPLEADO FROM CHQT WHERE EMPLEADO = 'OLD'"), IsEmpty());
}

TEST_F(AnotherProgramHoldsTheFile, ARunThatWaitsTooLongForAnotherProgramThatReadsSaysWhyAndChangesNothing) {
    drive("start RXBC0:COOTRAFA@F\n");
    otherReads();
    const Seen seen = clerk(cat(home(), "/clerk"), transfer);
    EXPECT_THAT(seen.lines("window"), Contains("Cambio en espera"));
    EXPECT_THAT(seen.lines("stop"),
                ElementsAre("Otro programa sigue leyendo la base de datos de la compañía: no se pudieron guardar"
                            " sus cambios.|No se cambió nada. Intente de nuevo cuando el otro termine."));
    EXPECT_THAT(seen.output, Not(HasSubstr("locked")));
    otherEnds();
    EXPECT_EQ(file("clerk/a/Cootrafa.txt"), "<missing>");
    EXPECT_EQ(file(copyOf("clerk/a/Cootrafa.txt")), "<missing>");
    EXPECT_THAT(query("SELECT EMPLEADO FROM CHQT"), ElementsAre("OLD"));
}

TEST_F(AnotherProgramHoldsTheFile, AReadWaitsInAWindowThatSaysSoAndGoesOnOnceTheOtherEnds) {
    for (const Read& read : reads()) {
        SCOPED_TRACE(read.what);
        std::optional<OtherProgram> clerk;
        if (!read.opens.empty()) {
            clerk.emplace(home(), database(), "ANA");
            clerk->typeAndAwait(read.opens, read.opened);
        }
        otherWritesAlone();
        if (!clerk) clerk.emplace(home(), database(), "ANA");
        clerk->typeAndAwait(read.reads, reading);
        otherEnds();
        clerk->typeAndAwait(read.opens.empty() ? extraction : "", read.readIt);
        const Seen seen = clerk->end();
        EXPECT_EQ(seen.status, 0) << seen.errors;
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
        EXPECT_THAT(seen.messages(), Not(Contains(HasSubstr("Otro programa"))));
    }
}

// Every read at once, as the other program goes on past their patience: they give up together, and the window
// opened for the first time declares nothing.
TEST_F(AnotherProgramHoldsTheFile, AReadThatWaitsTooLongSaysWhyAndChangesNothing) {
    const std::vector<Read> all = reads();
    std::vector<std::unique_ptr<OtherProgram>> clerks(all.size());
    const auto clerkAt = [&](std::size_t i) {
        clerks[i] = std::make_unique<OtherProgram>(home(), database(), cat("clerk", i));
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].opens.empty()) continue;
        clerkAt(i);
        clerks[i]->typeAndAwait(all[i].opens, all[i].opened);
    }
    otherWritesAlone();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!clerks[i]) clerkAt(i);
        clerks[i]->type(all[i].reads);
    }
    const std::string gaveUp =
        "Otro programa sigue escribiendo en la base de datos de la compañía: no se pudo leerla.|No se cambió nada."
        " Intente de nuevo cuando el otro termine.";
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].what);
        const bool starts = all[i].opens.empty();
        clerks[i]->typeAndAwait("", starts ? "closed\tLectura en espera" : "stop\t" + gaveUp,
                                std::chrono::minutes(3));
    }
    // Before the programs close their windows, which may write.
    otherEnds();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].what);
        const Seen seen = clerks[i]->end();
        EXPECT_THAT(seen.lines("window"), Contains("Lectura en espera"));
        EXPECT_THAT(seen.output, Not(HasSubstr("locked")));
        if (all[i].opens.empty()) {
            EXPECT_EQ(seen.status, 1);
            EXPECT_EQ(seen.errors, cat("qvbc-drive: ", gaveUp, "\n"));
        } else {
            EXPECT_THAT(seen.lines("stop"), ElementsAre(gaveUp));
        }
    }
    EXPECT_THAT(query("SELECT IDVARIABLE FROM VSV WHERE IDVARIABLE LIKE 'Bctfa:%'"), IsEmpty());
}

using ARefusal = InProcessTest;

// A wait for another program, given up, tells the clerk why in a message that he reads line by line and that ends
// nothing, since nothing was done; any other refusal of the database still lets him end the program.
TEST_F(ARefusal, OfAWaitGivenUpIsAMessageThatEndsNothing) {
    const std::string gaveUp =
        "Otro programa sigue escribiendo en la base de datos de la compañía: no se pudo leerla."
        "|No se cambió nada. Intente de nuevo cuando el otro termine.";
    inSession([&](Session& session) {
        ErrorManager().report(session, GaveUp(gaveUp), "Rxbc0:Cootrafa");
        ErrorManager().report(session, SqlError("SELECT 1 || 2 ERROR"), "Rxbc0:Cootrafa");
    });
    ASSERT_EQ(dialogs.size(), 2U);
    EXPECT_EQ(dialogs[0].kind, Dialog::Kind::Halt);
    EXPECT_EQ(dialogs[0].text, gaveUp);
    EXPECT_FALSE(dialogs[0].mayEndTheProgram);
    EXPECT_TRUE(dialogs[1].mayEndTheProgram);
}

}  // namespace
}  // namespace qvbc::test
