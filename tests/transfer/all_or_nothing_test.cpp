// Each step of a run fails in turn. The run is Cootrafa's, whose records are short.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "common/text.h"
#include "drive/driver.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

// What the line to the database does at the commit of the ledger, when the file is staged but not yet in place.
struct AtCommit {
    Handler before;  // the commit
    // Once the database has made the commit, whose answer is then lost: the line is cut.
    Handler after;
    bool lineDown = false;  // from then on, nothing reaches the database
};

// Lets a test act at the moment of the commit of the ledger.
class WatchedConnection final : public Connection {
public:
    WatchedConnection(std::unique_ptr<Connection> real, AtCommit& atCommit)
        : real_(std::move(real)), atCommit_(atCommit) {}

    std::unique_ptr<Cursor> query(const Sql& sql) override {
        reach(sql);
        return real_->query(sql);
    }
    long execute(const Sql& sql) override {
        reach(sql);
        paying_ = paying_ || sql.pattern().find("CHQT") != std::string::npos;
        return real_->execute(sql);
    }
    bool tryLock(const std::string& name) override {
        reach(Sql("LOCK"));
        return real_->tryLock(name);
    }
    void begin() override {
        reach(Sql("BEGIN"));
        real_->begin();
    }
    void rollback() noexcept override {
        paying_ = false;
        real_->rollback();
    }
    void commit() override {
        reach(Sql("COMMIT"));
        if (!std::exchange(paying_, false)) return real_->commit();
        if (atCommit_.before) atCommit_.before();
        real_->commit();
        if (!atCommit_.after) return;
        atCommit_.after();
        throw Sql("COMMIT").refused("server closed the connection unexpectedly");
    }

private:
    void reach(const Sql& sql) const {
        if (atCommit_.lineDown) throw sql.refused("could not connect to server: Connection refused");
    }

    std::unique_ptr<Connection> real_;
    AtCommit& atCommit_;
    bool paying_ = false;  // the transaction changes the ledger
};

class AllOrNothing : public PayrollTest {
protected:
    AllOrNothing() {
        writeFile("a/Cootrafa.txt", "old\r\n");
        sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07', 5)");
        user.emplace(watched(), out);
    }

    // The program, on a line to the database that the test watches.
    host::Machine watched() {
        host::Machine machine = host::assemble({database(), home(), QVBC_MODULE});
        machine.connect = [this, real = machine.connect] {
            return std::make_unique<WatchedConnection>(real(), atCommit);
        };
        return machine;
    }

    Seen transfer(const std::string& fields = "") {
        user->run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n" + fields);
        out.str("");
        user->run("press Realiza Transferencia");
        return {0, out.str(), ""};
    }

    void expectNothingChanged(const Seen& seen, const std::string& told) {
        EXPECT_THAT(seen.output, HasSubstr(told));
        EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
        EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
        EXPECT_THAT(ledger(), ElementsAre("OLD|07|5"));
    }

    void expectPaid() {
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
        EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
    }

    // Closes the program and opens it again on the same company: what it shows at its start.
    Seen startAgain() {
        user.reset();
        out.str("");
        user.emplace(host::assemble({database(), home(), QVBC_MODULE}), out);
        return {0, out.str(), ""};
    }

    // The payments whose files still wait for their places.
    Lines waiting() { return query("SELECT CARPETA FROM QVBCPEN"); }

    AtCommit atCommit;
    std::ostringstream out;
    std::optional<host::Driver> user;
};

TEST_F(AllOrNothing, AFileThatCannotBeCreated) {
    expectNothingChanged(transfer("set GLO:OUPUT a:\\nowhere\\pagos.txt"), "la carpeta no existe");
    expectNothingChanged(transfer("set GLO:OUPUT a:\\"), "no es un archivo");

    transfer();
    expectPaid();
}

TEST_F(AllOrNothing, ADiskThatFillsUpHalfWay) {
    // Files may not grow past 2 MB, which the database stays below and the appended file does not.
    constexpr rlim_t room = 2'000'000;
    writeFile("a/big.txt", std::string(room - 40, 'x'));
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{room, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const Seen seen = transfer("set GLO:OUPUT a:\\big.txt\nset GLO:BORRA N");
    setrlimit(RLIMIT_FSIZE, &before);

    expectNothingChanged(seen, "No se puede escribir el archivo");
    EXPECT_EQ(file("a/big.txt").size(), room - 40);
    EXPECT_EQ(file("a/big.txt.nuevo"), "<missing>");
}

TEST_F(AllOrNothing, ARefusedStatement) {
    sql("ALTER TABLE EMP RENAME COLUMN APELLIDO TO OTRO");
    expectNothingChanged(transfer(), "stop\tError de la base de datos");
}

TEST_F(AllOrNothing, ARefusedCleanUp) {
    refuse("DELETE", "CHQT");
    expectNothingChanged(transfer(), "refused");
    EXPECT_THAT(user->clipboard(), HasSubstr("FROM CHQT  WHERE  CHQT.TIPO_NOM  = '01'"));
}

TEST_F(AllOrNothing, ARefusedLedgerRow) {
    refuse("INSERT", "CHQT");
    expectNothingChanged(transfer(), "refused");
}

TEST_F(AllOrNothing, AValueThatDoesNotFit) {
    sql("UPDATE MLQ SET VALOR = 999999999.5 WHERE EMPLEADO = 'E2'");
    expectNothingChanged(transfer(), "message\tRevise\tEmpleado E2: El valor \"1000000000\" del campo DET:VLRPAG");
}

TEST_F(AllOrNothing, ARefusedCommit) {
    atCommit.before = [] { throw Sql("COMMIT").refused("disk I/O error"); };
    expectNothingChanged(transfer(), "disk I/O error");
}

TEST_F(AllOrNothing, AConnectionLostInMidRun) {
    if (!onServer()) GTEST_SKIP() << "only a server can be lost";
    atCommit.before = [this] {
        query(
            "SELECT pg_terminate_backend(pid, 5000) FROM pg_locks"
            " WHERE relation = 'chqt'::regclass AND mode = 'RowExclusiveLock'");
    };
    expectNothingChanged(transfer(), "stop\tError de la base de datos");

    atCommit.before = {};
    transfer();
    expectPaid();
}

TEST_F(AllOrNothing, ARenameThatFailsAfterTheCommitSaysWhereTheFileLies) {
    const std::string target = home() + "/a/Cootrafa.txt";
    atCommit.before = [&] {
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
    };

    EXPECT_THAT(transfer().messages(), ElementsAre(HasSubstr("quedó en " + target + ".nuevo")));
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo").size(), 3 * 32);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
}

// The ledger is committed, so the file that could not be put in its place waits, listed in the company's database,
// for the next start of the program; the clerk is told so in a few lines, and does not pay it again.
TEST_F(AllOrNothing, AFileThatCouldNotBePutInPlaceIsPutThereAtTheNextStart) {
    const std::string target = home() + "/a/Cootrafa.txt";
    atCommit.before = [&] {
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
    };

    const Lines told = transfer().messages();
    ASSERT_THAT(told, ElementsAre(HasSubstr("quedó en " + target + ".nuevo")));
    EXPECT_THAT(told[0],
                HasSubstr("El pago quedó registrado, pero un archivo espera su lugar.|No se pudo poner en su"
                          " lugar el archivo " +
                          target + ": en su lugar hay una carpeta."));
    EXPECT_THAT(told[0], HasSubstr("La próxima vez que se abra el programa lo pondrá en su lugar."));
    EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));

    std::filesystem::remove(target);
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo de un pago ya"
                                                               " registrado")));
    expectPaid();
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// Until it is in place, the program writes no other run into a file that waits: that would lose the committed
// run's lines, or put another run's copy where the next start looks for the committed one.
TEST_F(AllOrNothing, AFileThatWaitsIsPutInPlaceBeforeTheSameProgramAppendsToIt) {
    const std::string target = home() + "/a/Cootrafa.txt";
    atCommit.before = [&] {
        atCommit.before = {};
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
    };
    transfer();
    EXPECT_THAT(transfer("set GLO:BORRA N").lines("stop"), IsEmpty());
    EXPECT_THAT(out.str(), HasSubstr("en su lugar hay una carpeta.|El archivo terminado quedó en " + target +
                                     ".nuevo|Es de un pago ya registrado"));
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo").size(), 3 * 32);

    std::filesystem::remove(target);
    transfer("set GLO:BORRA N");
    // As two runs that met no trouble leave it.
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 2 * 3 * 32);
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
    EXPECT_THAT(startAgain().messages(), IsEmpty());
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 2 * 3 * 32);
}

// BOFA writes a file for each employee into a folder that is taken away between the commit and the renames.
TEST_F(AllOrNothing, ManyFilesThatWaitAreToldInAFewLines) {
    const std::string folder = home() + "/c/pagos";
    std::filesystem::create_directories(folder);
    atCommit.before = [&] { std::filesystem::rename(folder, home() + "/c/aparte"); };
    user->run("start QVBC0:BCOBOFA@F\n" + choosePeriod +
              "lookup GLO:BCO\npick 07 01 400123456\nset GLO:OUPUT c:\\pagos\\\n");
    out.str("");
    user->run("press Realiza Transferencia");

    const Lines told = Seen{0, out.str(), ""}.messages();
    ASSERT_THAT(told,
                ElementsAre(HasSubstr("El pago quedó registrado, pero 3 archivos esperan su lugar. El primero:|"
                                      "No se pudo poner en su lugar el archivo " +
                                      folder + "/TE1.TXT: la carpeta no existe.")));
    EXPECT_THAT(split(told[0], '|'), testing::SizeIs(testing::Le(4)));
    EXPECT_THAT(told[0], HasSubstr("La próxima vez que se abra el programa los pondrá en su lugar."));

    std::filesystem::rename(home() + "/c/aparte", folder);
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se pusieron en su lugar los 3 archivos")));
    for (const char* name : {"c/pagos/TE1.TXT", "c/pagos/TE2.TXT", "c/pagos/TE3.TXT"}) {
        EXPECT_TRUE(file(name).starts_with("103\r\n")) << name;
        EXPECT_EQ(file(std::string(name) + ".nuevo"), "<missing>") << name;
    }
    EXPECT_THAT(waiting(), IsEmpty());
}

// BOFA appends to each employee's file in a folder that is taken away between the commit and the renames, so the
// three files of the first period wait. Another program on the company, started before that run or after it, pays
// the second period, which has E1 alone: it puts his waiting file in place before it appends to it, and leaves the
// other two listed, and their copies where they lie, for whoever puts them in place.
TEST_F(AllOrNothing, AFileThatWaitsForAnotherProgramIsPutInPlaceBeforeARunWritesIt) {
    const std::string folder = home() + "/c/pagos";
    const std::string bofa = "start QVBC0:BCOBOFA@F\n" + choosePeriod +
                             "lookup GLO:BCO\npick 07 01 400123456\nset GLO:OUPUT c:\\pagos\\\n"
                             "set GLO:BORRA N\n";
    const auto payments = [&](const std::string& name, const std::string& account) {
        const std::string held = file("c/pagos/" + name);
        std::size_t count = 0;
        for (std::size_t at = held.find(account); at != std::string::npos; at = held.find(account, at + 1)) ++count;
        return held.starts_with("old\r\n") ? count : 99;
    };
    for (const bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "started before the first run" : "started after it");
        user.reset();
        resetCompany();
        user.emplace(watched(), out);
        std::filesystem::remove_all(home() + "/c");
        std::filesystem::create_directories(folder);
        for (const char* name : {"TE1.TXT", "TE2.TXT", "TE3.TXT"}) writeFile(cat("c/pagos/", name), "old\r\n");
        std::ostringstream shown;
        std::optional<host::Driver> other;
        if (startedBefore) other.emplace(host::assemble({database(), home(), QVBC_MODULE}), shown);

        atCommit.before = [&] {
            atCommit.before = {};
            std::filesystem::rename(folder, home() + "/c/aparte");
        };
        user->run(bofa);
        out.str("");
        user->run("press Realiza Transferencia");
        ASSERT_THAT(out.str(), HasSubstr("3 archivos esperan su lugar"));
        if (!startedBefore) {
            other.emplace(host::assemble({database(), home(), QVBC_MODULE}), shown);
            EXPECT_THAT(shown.str(), HasSubstr("3 archivos de un pago ya registrado siguen sin poder ponerse en su"
                                               " lugar"));
        }
        std::filesystem::rename(home() + "/c/aparte", folder);

        shown.str("");
        other->run(replaceAll(bofa, "pick 2026 03 01", "pick 2026 03 02") + "press Realiza Transferencia\n");
        EXPECT_THAT(Seen({0, shown.str(), ""}).lines("stop"), IsEmpty());
        EXPECT_THAT(Seen({0, shown.str(), ""}).messages(), ElementsAre(HasSubstr("generado con 1 Archivos")));
        EXPECT_EQ(payments("TE1.TXT", "/12345678901"), 2);  // the first period's line, then the second's
        EXPECT_EQ(payments("TE2.TXT", "/00987654321"), 0);
        EXPECT_EQ(file("c/pagos/TE1.TXT.nuevo"), "<missing>");
        EXPECT_THAT(query("SELECT ARCHIVOS FROM QVBCPEN"),
                    ElementsAre(testing::AllOf(HasSubstr("TE2.TXT"), HasSubstr("TE3.TXT"), Not(HasSubstr("TE1")))));
        other.reset();

        EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se pusieron en su lugar los 2 archivos")));
        EXPECT_EQ(payments("TE1.TXT", "/12345678901"), 2);
        EXPECT_EQ(payments("TE2.TXT", "/00987654321"), 1);
        EXPECT_EQ(payments("TE3.TXT", "/77702"), 1);
        EXPECT_THAT(waiting(), IsEmpty());
        EXPECT_THAT(ledger("EMPLEADO, PERIODO, VALOR"),
                    ElementsAre("E1|01|1500000.5", "E1|02|100000", "E2|01|2000000.25", "E3|01|700000.4"));
    }
}

// The commit of the ledger goes out, and its answer never comes back. Where the program can find out whether the
// database made it, it finishes the run or undoes it as if the answer had come; where it cannot, the copies stay,
// and the clerk is told to start the program again rather than pay again.
TEST_F(AllOrNothing, ACommitWhoseAnswerIsLostKeepsTheFilesOfWhatTheDatabaseMade) {
    // The program's own line, on the server, is the one that is writing the ledger; on SQLite only the commit's
    // answer is lost.
    Lines line;
    const Handler findTheLine = [&] {
        if (onServer())
            line =
                query("SELECT pid FROM pg_locks WHERE relation = 'chqt'::regclass AND mode = 'RowExclusiveLock'");
    };
    const Handler cutTheLine = [&] {
        for (const std::string& pid : line) query("SELECT pg_terminate_backend(" + pid + ", 5000)");
    };
    const Handler lineStaysDown = [this] { atCommit.lineDown = true; };
    const std::string unknown = "No se sabe si el pago quedó registrado";
    const struct {
        std::string trial;
        AtCommit atCommit;
        bool committed;
        bool known;
    } cases[] = {
        {"made, and the line comes back", {findTheLine, cutTheLine}, true, true},
        {"made, and the line stays down", {findTheLine, [&] { cutTheLine(), lineStaysDown(); }}, true, false},
        {"not made, and the line stays down",
         {[&] {
              findTheLine(), cutTheLine(), lineStaysDown();
              throw Sql("COMMIT").refused("server closed the connection unexpectedly");
          },
          {}},
         false,
         false},
    };
    for (const auto& [trial, cut, committed, known] : cases) {
        SCOPED_TRACE(trial);
        writeFile("a/Cootrafa.txt", "old\r\n");
        sql("DELETE FROM CHQT; DELETE FROM QVBCPEN;"
            "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07', 5)");
        atCommit = cut;
        const Seen seen = transfer();
        atCommit = {};
        if (known) {
            EXPECT_THAT(seen.lines("stop"), IsEmpty());
            EXPECT_THAT(seen.messages(), IsEmpty());
            expectPaid();
            EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
            EXPECT_THAT(waiting(), IsEmpty());
            continue;
        }
        ASSERT_THAT(seen.messages(), ElementsAre(HasSubstr(unknown))) << seen.output;
        EXPECT_THAT(seen.messages()[0], HasSubstr("No haga de nuevo la transferencia. Abra de nuevo el programa"));
        EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
        EXPECT_EQ(file("a/Cootrafa.txt.nuevo").size(), 3 * 32);

        const Lines told = startAgain().messages();
        if (committed) {
            EXPECT_THAT(told, ElementsAre(HasSubstr("Se puso en su lugar el archivo de un pago ya registrado")));
            expectPaid();
        } else {
            EXPECT_THAT(told, IsEmpty());
            EXPECT_THAT(ledger(), ElementsAre("OLD|07|5"));
            transfer();  // clears away the copy of the run that was never made
            expectPaid();
        }
        EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
        EXPECT_THAT(waiting(), IsEmpty());
        user.reset();
        user.emplace(watched(), out);
    }
}

}  // namespace
}  // namespace qvbc::test
