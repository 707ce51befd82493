// Each step of a run fails in turn. The run is Cootrafa's, whose records are short.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "common/placing/marks.h"
#include "common/text.h"
#include "drive/driver.h"
#include "runtime/database/engines.h"
#include "runtime/local_files.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

// What the line to the database does at the commit of the ledger, when the file is staged but not yet in place.
struct AtCommit {
    Handler before;  // the commit
    // Once the database has made the commit, whose answer is then lost: the line is cut.
    Handler after;
    // Once the database has made the commit and answered it, before the run goes on.
    Handler answered = {};
    bool lineDown = false;  // from then on, nothing reaches the database
    // With the commit answered, how many statements more reach the database before the line is cut.
    std::optional<int> downAfter = {};
    // A statement that the database refuses whenever it comes, as one that a right or a lock keeps out.
    std::function<bool(const Sql&)> refuses = {};
    // Before each lock that the program asks for, by its name.
    std::function<void(const std::string&)> locking = {};
    // Once the line is down, whether the driver's attempt at a new one gets as far as the server: where it does
    // not, every statement fails as the driver's reconnection does, with a plain Failure and no refusal.
    bool reconnects = true;
    // Told of each statement as it goes out, and then of "COMMITTED" once a transaction other than the ledger's
    // commits: where the test cuts the line, or lets another program act, in the middle of this one's work.
    std::function<void(std::string_view)> seen = {};
    // Another program holds the database alone past the program's patience, as far as a read of this table goes:
    // the read waits as the program has it wait, and gives up at once.
    std::string heldAlone = {};
};

// Where a test holds a run while another program comes.
enum class Held { AtItsFirstLedgerRow, AtItsCommit, JustAfterItsCommit };
const std::vector<std::pair<Held, std::string_view>> heldSteps = {
    {Held::AtItsFirstLedgerRow, "at its first ledger row"},
    {Held::AtItsCommit, "at its commit"},
    {Held::JustAfterItsCommit, "just after its commit"}};

// Has the line to the database call `meanwhile` there.
void holdAt(AtCommit& at, Held held, const Handler& meanwhile) {
    if (held == Held::AtItsFirstLedgerRow) {
        at.seen = [meanwhile](std::string_view sql) {
            if (sql.find("CHQT") != std::string_view::npos) meanwhile();
        };
    } else if (held == Held::AtItsCommit) {
        at.before = meanwhile;
    } else {
        at.answered = meanwhile;
    }
}

// Lets a test act at the moment of the commit of the ledger.
class WatchedConnection final : public Connection {
public:
    WatchedConnection(std::unique_ptr<Connection> real, AtCommit& atCommit)
        : real_(std::move(real)), atCommit_(atCommit) {}

    std::unique_ptr<Cursor> query(const Sql& sql) override {
        reach(sql);
        if (!atCommit_.heldAlone.empty() && sql.pattern().find(atCommit_.heldAlone) != std::string::npos && wait_ &&
            !wait_(Waits::ToRead, [](std::chrono::milliseconds) { return false; })) {
            throw sql.refused("database is locked");
        }
        return real_->query(sql);
    }
    std::string place() override { return real_->place(); }
    std::string placeName() override { return real_->placeName(); }
    AtPlace at(const std::string& place, const std::string& name, const std::string& code) override {
        return real_->at(place, name, code);
    }
    // Kept for the reads that another program holds alone; the real line waits unseen, as it always did here.
    void waitWith(const Wait& wait) override { wait_ = wait; }
    long execute(const Sql& sql) override {
        reach(sql);
        paying_ = paying_ || sql.pattern().find("CHQT") != std::string::npos;
        return real_->execute(sql);
    }
    bool tryLock(const std::string& name) override {
        if (atCommit_.locking) atCommit_.locking(name);
        reach(Sql("LOCK"));
        return real_->tryLock(name);
    }
    void begin() override {
        reach(Sql("BEGIN"));
        real_->begin();
    }
    // At once or not at all, as the real line: a program that cannot begin at once does something else first.
    bool tryBegin() override {
        reach(Sql("BEGIN"));
        return real_->tryBegin();
    }
    void rollback() noexcept override {
        paying_ = false;
        real_->rollback();
    }
    void commit() override {
        reach(Sql("COMMIT"));
        if (!std::exchange(paying_, false)) {
            real_->commit();
            if (atCommit_.seen) atCommit_.seen("COMMITTED");
            return;
        }
        if (atCommit_.before) atCommit_.before();
        real_->commit();
        if (atCommit_.answered && !atCommit_.after) atCommit_.answered();
        if (atCommit_.downAfter) countdown_ = *atCommit_.downAfter;
        if (!atCommit_.after) return;
        atCommit_.after();
        throw Sql("COMMIT").refused("server closed the connection unexpectedly");
    }

private:
    void reach(const Sql& sql) {
        if (atCommit_.seen) atCommit_.seen(sql.pattern());
        if (atCommit_.refuses && atCommit_.refuses(sql)) throw sql.refused("permission denied for table qvbcpen");
        if (countdown_ && (*countdown_)-- == 0) atCommit_.lineDown = true;
        if (atCommit_.lineDown && !atCommit_.reconnects) {
            throw Failure("No se puede conectar con el servidor de la base de datos: could not connect to server");
        }
        if (atCommit_.lineDown) throw sql.refused("could not connect to server: Connection refused");
    }

    std::unique_ptr<Connection> real_;
    AtCommit& atCommit_;
    Wait wait_;
    bool paying_ = false;  // the transaction changes the ledger
    std::optional<int> countdown_;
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
    host::Machine watched() { return watched(atCommit); }
    host::Machine watched(AtCommit& on) { return watched(on, database()); }
    host::Machine watched(AtCommit& on, const std::string& company) {
        host::Machine machine = host::assemble({company, home(), QVBC_MODULE});
        machine.connect = [&on, real = machine.connect] { return std::make_unique<WatchedConnection>(real(), on); };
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
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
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

    // The program again, on the line that the test watches.
    void reopen() {
        user.reset();
        user.emplace(watched(), out);
    }

    // How many payments to the account an employee's file of BOFA holds after the line that it held before;
    // 99 when that line is gone.
    [[nodiscard]] std::size_t paymentsIn(const std::string& name, const std::string& account) const {
        const std::string held = file(name);
        std::size_t count = 0;
        for (std::size_t at = held.find(account); at != std::string::npos; at = held.find(account, at + 1)) ++count;
        return held.starts_with("old\r\n") ? count : 99;
    }

    // How many of a:\Cootrafa.txt's lines are the payment of the employee of that identity.
    [[nodiscard]] std::size_t paymentLinesOf(const std::string& identity) const {
        const std::string held = file("a/Cootrafa.txt");
        std::size_t count = 0;
        for (std::size_t at = held.find(identity); at != std::string::npos; at = held.find(identity, at + 1)) {
            ++count;
        }
        return count;
    }

    // The payments whose files still wait for their places.
    Lines waiting() { return query("SELECT CARPETA FROM QVBCPEN"); }

    // What a PayLink Plus file's lines are, in their order: "BEN" for a beneficiary, "PAY" for a payment order.
    [[nodiscard]] std::string kindsOfLinesIn(const std::string& name) const {
        std::string order;
        for (const std::string& each : split(file(name), '\n')) {
            if (each.starts_with("BEN") || each.starts_with("PAY")) order += each.substr(0, 3) + " ";
        }
        return order;
    }

    // Another program on the company, a process of its own, runs the script; what it shows goes to the file
    // `shown` of the scratch folder.
    [[nodiscard]] pid_t startAnother(const std::string& script, const std::string& shown) const {
        return startAnother(script, shown, database());
    }
    // The same, on that company.
    [[nodiscard]] pid_t startAnother(const std::string& script, const std::string& shown,
                                     const std::string& company) const {
        writeFile(shown + ".script", script);
        // This program runs threads, so the other is given all it needs before it is forked.
        std::vector<std::string> words = {"qvbc-drive", "--db", company,
                                          "--home",     home(), home() + "/" + shown + ".script"};
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        const int output = ::open((home() + "/" + shown).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const pid_t child = fork();
        if (child == 0) {
            if (output < 0 || dup2(output, STDOUT_FILENO) < 0) _exit(1);
            execv(QVBC_DRIVE, arguments.data());
            _exit(1);
        }
        ::close(output);
        return child;
    }

    // Until the other program shows that it waits, in a window of that title, for a minute at most: a sanitized
    // build starts slowly.
    void untilItWaits(const std::string& shown, const std::string& title = "Transferencia en espera") const {
        for (int tries = 0; tries < 600 && file(shown).find("window\t" + title) == std::string::npos; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // Its exit status.
    static int ended(pid_t program) {
        int status = -1;
        waitpid(program, &status, 0);
        return status;
    }

    // The file cannot take its place: in it stands a folder, which goes once the commit is made, so that the
    // copy waits beside it.
    void renamesFail(const std::string& target) {
        atCommit.before = [target, done = false]() mutable {
            if (std::exchange(done, true)) return;
            std::filesystem::remove(target);
            std::filesystem::create_directory(target);
        };
    }

    // The program's own line, on the server, is the one that is writing the ledger: found as the commit goes out,
    // and cut once the database has made it. On SQLite only the commit's answer is lost.
    Lines line;
    const Handler findTheLine = [this] {
        if (onServer())
            line =
                query("SELECT pid FROM pg_locks WHERE relation = 'chqt'::regclass AND mode = 'RowExclusiveLock'");
    };
    const Handler cutTheLine = [this] {
        for (const std::string& pid : line) query("SELECT pg_terminate_backend(" + pid + ", 5000)");
    };

    // A program of another home folder starts on the company, and puts in place what committed runs left waiting.
    void colleagueStarts() const {
        const std::string elsewhere = home() + "/colega";
        std::filesystem::create_directories(elsewhere);
        std::ostringstream saw;
        const host::Driver colleague(host::assemble({database(), elsewhere, QVBC_MODULE}), saw);
    }

    // The line `on` at a commit that the database makes, and whose answer is lost: the line stays down until the
    // program gives up asking, while the colleague's start puts the run's files in place.
    AtCommit answerLost(AtCommit& on) {
        return {findTheLine, [this, &on] {
                    cutTheLine();
                    on.lineDown = true;
                    colleagueStarts();
                }};
    }

    // That company's program runs the script, a payment into a:\Cootrafa.txt whose rename the folder refuses: the
    // payment is registered, and its file waits beside its place.
    void payWithTheRenameRefused(const std::string& company, const std::string& script) {
        const std::string target = home() + "/a/Cootrafa.txt";
        AtCommit theirs;
        theirs.before = [&] {
            std::filesystem::remove(target);
            std::filesystem::create_directory(target);
        };
        std::ostringstream saw;
        {
            host::Driver paying(watched(theirs, company), saw);
            paying.run(script);
        }
        EXPECT_THAT(Seen({0, saw.str(), ""}).messages(), ElementsAre(HasSubstr("El pago quedó registrado")));
        std::filesystem::remove(target);
    }

    // The payment is registered, and the program remembers the run for its next start.
    void payWithTheAnswerLost(const std::string& fields = "") {
        atCommit = answerLost(atCommit);
        const Seen seen = transfer(fields);
        atCommit = {};
        EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("No se sabe si el pago quedó registrado")));
    }

    // What a program of this home folder tells as it starts on that company.
    [[nodiscard]] Lines startOn(const std::string& company) const {
        std::ostringstream saw;
        { const host::Driver starting(host::assemble({company, home(), QVBC_MODULE}), saw); }
        return Seen{0, saw.str(), ""}.messages();
    }

    // The same company under another spelling of its setting, which this process has not read a code for.
    [[nodiscard]] std::string anotherSpelling() const {
        if (onServer()) return database() + ";UseDeclareFetch=1;Fetch=5000";
        std::filesystem::create_directory_symlink(home(), home() + "/enlace");
        return home() + "/enlace/company.db";
    }

    // The soporte de la planilla de pago of the last transfer that the user's program made, as it is printed.
    std::string paymentSheet() {
        user->run("start QVBC0:RPTDETACH@F\nset PWF:DESTINO Disco\nset PWF:TMPFILE " + home() +
                  "/r\npress Aceptar\npress Imprimir\n");
        const std::string command = cat("pdftotext -layout '", home(), "/r' '", home(), "/r.txt'");
        EXPECT_EQ(std::system(command.c_str()), 0);
        return file("r.txt");
    }

    // What a program of this home folder shows as it starts on another company.
    Seen startOnAnotherCompany() const {
        std::ostringstream saw;
        { const host::Driver onAnother(host::assemble({anotherCompany("otra"), home(), QVBC_MODULE}), saw); }
        return {0, saw.str(), ""};
    }

    // What the start tells of a run whose commit was lost, and that was made.
    [[nodiscard]] std::string registered(const std::string& file) const {
        return "El pago del archivo " + home() + "/" + file +
               ", que no se supo si había quedado registrado, sí quedó registrado";
    }

    AtCommit atCommit;
    std::ostringstream out;
    std::optional<host::Driver> user;
};

// The marks of the run's folders, by their names.
Lines marksIn(const std::string& folder) {
    Lines found;
    for (const auto& each : std::filesystem::directory_iterator(folder)) {
        const std::string name = each.path().filename().string();
        if (name.starts_with(".corrida-")) found.push_back(name);
    }
    std::ranges::sort(found);
    return found;
}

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
    EXPECT_EQ(file(copyOf("a/big.txt")), "<missing>");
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

    const Lines told = transfer().messages();
    EXPECT_THAT(told, ElementsAre(HasSubstr("quedó en " + copyOf(target))));
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")).size(), 3 * 32);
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
    ASSERT_THAT(told, ElementsAre(HasSubstr("quedó en " + copyOf(target))));
    EXPECT_THAT(told[0],
                HasSubstr("El pago quedó registrado, pero un archivo espera su lugar.|No se pudo poner en su"
                          " lugar el archivo " +
                          target + ": en su lugar hay una carpeta."));
    EXPECT_THAT(told[0],
                HasSubstr("La próxima vez que se abra el programa lo pondrá en su lugar, en cuanto su carpeta y su"
                          " disco lo dejen."));
    // Named as the next start names it, with what lets the folder take it.
    EXPECT_THAT(told[0], HasSubstr("|Es el pago ya registrado de la nómina 01 01, período 2026 03 01, banco 07."
                                   " Quite de su lugar esa carpeta y abra de nuevo el programa"));
    EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));
    // While the folder still refuses it, every start says so, and what to do.
    EXPECT_THAT(
        startAgain().messages(),
        ElementsAre(HasSubstr("en su lugar hay una carpeta.|El archivo terminado quedó en " + copyOf(target) +
                              ". La próxima vez que se abra el programa se intentará de nuevo.|Quite de su"
                              " lugar esa carpeta y abra de nuevo el programa, que lo pondrá en su lugar.")));

    std::filesystem::remove(target);
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo de un pago ya"
                                                               " registrado")));
    expectPaid();
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// A run's renames are made, and its line to the database is lost before its list goes, as when its program is
// killed then: its file is in place, and still listed. Whatever comes to the file later, the start knows it for the
// copy put in place, and takes it off the list without a word: another company adds its lines by a copy of its own
// renamed over it, another program adds to it where it lies, the bank's upload program sends it and empties it.
// Only where the file is gone can it not tell; it says so, and never to pay again.
TEST_F(AllOrNothing, AFileInPlaceIsKnownAsPlacedWhateverIsDoneToItLater) {
    const std::string target = home() + "/a/Cootrafa.txt";
    const std::string other = anotherPayrollCompany("otra");
    const std::string appending = "start RXBC0:COOTRAFA@F\n" + choosePeriod +
                                  "set GLO:BCO 07\nset GLO:BORRA N\npress Realiza Transferencia\n";
    const struct {
        std::string name;
        std::function<void()> change;
        std::size_t firstsLines;  // the first employee's payments that the file then holds
        bool told = false;        // that it cannot be known
    } cases[] = {
        {"another company adds its lines",
         [&] {
             std::ostringstream saw;
             host::Driver(host::assemble({other, home(), QVBC_MODULE}), saw).run(appending);
             EXPECT_THAT(Seen({0, saw.str(), ""}).lines("stop"), IsEmpty());
         },
         2},
        {"another program adds to it where it lies",
         [&] { std::ofstream(target, std::ios::app | std::ios::binary) << "otro\r\n"; }, 1},
        {"sent and emptied", [&] { std::filesystem::resize_file(target, 0); }, 0},
        {"sent and deleted", [&] { std::filesystem::remove(target); }, 0, true},
        // As though the copy were gone, and a file made later had got its number on the disk.
        {"emptied, its number that of a file made at another time",
         [&] {
             std::filesystem::resize_file(target, 0);
             std::string listed = query("SELECT ARCHIVOS FROM QVBCPEN").at(0);
             const std::size_t born = listed.rfind('.', listed.find('\t'));
             listed.replace(born + 1, listed.find('\t') - born - 1, "1");
             sql("UPDATE QVBCPEN SET ARCHIVOS = '" + listed + "'");
         },
         0, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        user.reset();
        resetCompany();
        // What an earlier case left listed, which the program could not tell.
        sql("DELETE FROM QVBCPEN; DELETE FROM QVBCCOR");
        writeFile("a/Cootrafa.txt", "old\r\n");
        bool committed = false;
        atCommit.answered = [&] { committed = true; };
        atCommit.seen = [&](std::string_view sql) {
            if (committed && sql.find("DELETE FROM QVBCPEN") != std::string_view::npos) atCommit.lineDown = true;
        };
        reopen();
        transfer("set GLO:BORRA N\n");
        atCommit = {};
        ASSERT_THAT(waiting(), ElementsAre(home() + "/a"));
        ASSERT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        ASSERT_EQ(paymentLinesOf("71234567"), 1);

        each.change();
        const std::string after = file("a/Cootrafa.txt");
        for (int start = 0; start < 2; ++start) {
            const Lines told = startAgain().messages();
            if (each.told) {
                ASSERT_THAT(told, ElementsAre(HasSubstr("no se puede saber si tiene sus líneas")));
                EXPECT_THAT(told[0], HasSubstr("si las tiene, ese pago ya está hecho y no debe hacerse de nuevo."));
                EXPECT_THAT(told[0], Not(HasSubstr("haga de nuevo la transferencia")));
                EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));
            } else {
                EXPECT_THAT(told, IsEmpty());
                EXPECT_THAT(waiting(), IsEmpty());
            }
        }
        EXPECT_EQ(file("a/Cootrafa.txt"), after);
        if (!each.told) {
            EXPECT_EQ(paymentLinesOf("71234567"), each.firstsLines);
        }
    }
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
    EXPECT_THAT(out.str(), HasSubstr("en su lugar hay una carpeta.|El archivo terminado quedó en " +
                                     copyOf(target) + "|Es de un pago ya registrado"));
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")).size(), 3 * 32);

    std::filesystem::remove(target);
    transfer("set GLO:BORRA N");
    // As two runs that met no trouble leave it.
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 2 * 3 * 32);
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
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
    EXPECT_THAT(told[0],
                HasSubstr("La próxima vez que se abra el programa los pondrá en su lugar, en cuanto su carpeta y su"
                          " disco lo dejen."));

    std::filesystem::rename(home() + "/c/aparte", folder);
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se pusieron en su lugar los 3 archivos")));
    for (const char* name : {"c/pagos/TE1.TXT", "c/pagos/TE2.TXT", "c/pagos/TE3.TXT"}) {
        EXPECT_TRUE(file(name).starts_with("103\r\n")) << name;
        EXPECT_EQ(file(copyOf(name)), "<missing>") << name;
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
    for (const bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "started before the first run" : "started after it");
        user.reset();
        resetCompany();
        reopen();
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
        EXPECT_EQ(paymentsIn("c/pagos/TE1.TXT", "/12345678901"), 2);  // the first period's line, then the second's
        EXPECT_EQ(paymentsIn("c/pagos/TE2.TXT", "/00987654321"), 0);
        EXPECT_EQ(file(copyOf("c/pagos/TE1.TXT")), "<missing>");
        EXPECT_THAT(query("SELECT ARCHIVOS FROM QVBCPEN"),
                    ElementsAre(testing::AllOf(HasSubstr("TE2.TXT"), HasSubstr("TE3.TXT"), Not(HasSubstr("TE1")))));
        other.reset();

        EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se pusieron en su lugar los 2 archivos")));
        EXPECT_EQ(paymentsIn("c/pagos/TE1.TXT", "/12345678901"), 2);
        EXPECT_EQ(paymentsIn("c/pagos/TE2.TXT", "/00987654321"), 1);
        EXPECT_EQ(paymentsIn("c/pagos/TE3.TXT", "/77702"), 1);
        EXPECT_THAT(waiting(), IsEmpty());
        EXPECT_THAT(ledger("EMPLEADO, PERIODO, VALOR"),
                    ElementsAre("E1|01|1500000.5", "E1|02|100000", "E2|01|2000000.25", "E3|01|700000.4"));
    }
}

// The commit of the ledger goes out, and its answer never comes back. Where the program can find out whether the
// database made it, it finishes the run or undoes it as if the answer had come; where it cannot, the copies stay,
// and the clerk is told to start the program again rather than pay again.
TEST_F(AllOrNothing, ACommitWhoseAnswerIsLostKeepsTheFilesOfWhatTheDatabaseMade) {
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
            EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
            EXPECT_THAT(waiting(), IsEmpty());
            continue;
        }
        ASSERT_THAT(seen.messages(), ElementsAre(HasSubstr(unknown))) << seen.output;
        EXPECT_THAT(seen.messages()[0], HasSubstr("No haga de nuevo la transferencia. Abra de nuevo el programa"));
        EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")).size(), 3 * 32);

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
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        EXPECT_THAT(waiting(), IsEmpty());
        reopen();
    }
}

// Two clerks pay two periods of a bank into one appended file at once. The second run waits for the first, which
// read the file before it, in a window that says so, and the file then holds the lines of both, each once: for one
// file, and for a file for each employee. The second comes at the first one's commit, or in the moment after it,
// before its renames: then the second's start puts the first payment's files in place, its run waits for the
// first's folder while it holds the company's database, and the first lets go of the folder rather than wait with
// it for the database.
TEST_F(AllOrNothing, TwoProgramsThatAppendToOneFileKeepTheLinesOfBoth) {
    const std::string cootrafa = "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\nset GLO:BORRA N\n";
    const std::string bofa = "start QVBC0:BCOBOFA@F\n" + choosePeriod +
                             "lookup GLO:BCO\npick 07 01 400123456\nset GLO:OUPUT c:\\pagos\\\nset GLO:BORRA N\n";
    for (const bool afterIt : {false, true}) {
        for (const auto& [bank, script] : {std::pair{"Cootrafa", cootrafa}, std::pair{"BOFA", bofa}}) {
            SCOPED_TRACE(cat(bank, afterIt ? ", just after the commit" : ", at the commit"));
            user.reset();
            resetCompany();
            atCommit = {};
            reopen();
            writeFile("a/Cootrafa.txt", "old\r\n");
            std::filesystem::remove_all(home() + "/c");
            std::filesystem::create_directories(home() + "/c/pagos");
            for (const char* name : {"TE1.TXT", "TE2.TXT", "TE3.TXT"}) writeFile(cat("c/pagos/", name), "old\r\n");
            pid_t other = -1;
            (afterIt ? atCommit.answered : atCommit.before) = [&] {
                if (other > 0) return;
                other = startAnother(
                    replaceAll(script, "pick 2026 03 01", "pick 2026 03 02") + "press Realiza Transferencia\n",
                    "other.out");
                untilItWaits("other.out");
            };
            user->run(script);
            out.str("");
            const auto began = std::chrono::steady_clock::now();
            user->run("press Realiza Transferencia");
            EXPECT_THAT(Seen({0, out.str(), ""}).lines("stop"), IsEmpty());
            ASSERT_GT(other, 0);
            EXPECT_EQ(ended(other), 0);
            // Neither waited for the other until its patience gave out.
            EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60));
            EXPECT_THAT(file("other.out"), HasSubstr("window\tTransferencia en espera"));
            EXPECT_THAT(file("other.out"), Not(HasSubstr("stop\t")));

            EXPECT_THAT(ledger("EMPLEADO, PERIODO"), ElementsAre("E1|01", "E1|02", "E2|01", "E3|01"));
            if (std::string_view(bank) == "Cootrafa") {
                EXPECT_EQ(file("a/Cootrafa.txt").size(), 5 + 4 * 32);
            } else {
                EXPECT_EQ(paymentsIn("c/pagos/TE1.TXT", "/12345678901"), 2);
                EXPECT_EQ(paymentsIn("c/pagos/TE2.TXT", "/00987654321"), 1);
                EXPECT_EQ(paymentsIn("c/pagos/TE3.TXT", "/77702"), 1);
            }
            EXPECT_THAT(waiting(), IsEmpty());
            EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
            EXPECT_THAT(marksIn(home() + "/c/pagos"), IsEmpty());
        }
    }
}

// The answer to the commit is lost, and before the run asks again another clerk opens the program, whose start puts
// the run's files in place. The run still learns that its payment is registered; and when it cannot ask, its own
// next start says so, though the other clerk's start has put its files in place.
TEST_F(AllOrNothing, ACommitWhoseAnswerIsLostIsKnownAfterAnotherProgramPutItsFilesInPlace) {
    const std::string colleagueHome = home() + "/colega";
    std::filesystem::create_directories(colleagueHome);
    std::ostringstream colleagueSaw;
    const Handler colleagueOpens = [&] {
        colleagueSaw.str("");
        const host::Driver colleague(host::assemble({database(), colleagueHome, QVBC_MODULE}), colleagueSaw);
    };
    for (const bool lineStaysDown : {false, true}) {
        SCOPED_TRACE(lineStaysDown ? "the line stays down" : "the line comes back");
        writeFile("a/Cootrafa.txt", "old\r\n");
        sql("DELETE FROM CHQT; DELETE FROM QVBCPEN; DELETE FROM QVBCCOR");
        atCommit = {findTheLine, [&] {
                        cutTheLine();
                        atCommit.lineDown = lineStaysDown;
                        colleagueOpens();
                    }};
        const Seen seen = transfer();
        atCommit = {};
        EXPECT_THAT(colleagueSaw.str(), HasSubstr("Se puso en su lugar el archivo de un pago ya registrado"));
        expectPaid();
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
        if (!lineStaysDown) {
            EXPECT_THAT(seen.messages(), IsEmpty());
            continue;
        }
        EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("No se sabe si el pago quedó registrado")));
        EXPECT_THAT(startAgain().messages(),
                    ElementsAre(HasSubstr("El pago del archivo " + home() +
                                          "/a/Cootrafa.txt, que no se supo si había quedado registrado, sí quedó"
                                          " registrado")));
        EXPECT_THAT(startAgain().messages(), IsEmpty());
        expectPaid();
    }
}

// The line fails at each statement in turn once the commit is answered, and the driver either makes a new one or
// cannot, which is no refusal of a statement. Whatever fails, the clerk is told that the payment is registered,
// why, and which file waits, and not to pay it again, never an error that reads as a payment not made; and the next
// start puts the file in place, with its lines once.
TEST_F(AllOrNothing, AFailureAfterTheCommitIsToldAsARegisteredPayment) {
    const struct {
        bool reconnects;
        std::string reason;
    } lines[] = {{true, "la base de datos no respondió"},
                 {false, "No se puede conectar con el servidor de la base de datos: could not connect to server"}};
    for (const auto& [reconnects, reason] : lines) {
        SCOPED_TRACE(reconnects ? "the driver makes a new line" : "the driver cannot make a new line");
        for (int statements = 0; statements < 20; ++statements) {
            SCOPED_TRACE(cat(statements, " statements after the commit"));
            writeFile("a/Cootrafa.txt", "old\r\n");
            sql("DELETE FROM CHQT; DELETE FROM QVBCPEN; DELETE FROM QVBCCOR");
            atCommit = {};
            atCommit.downAfter = statements;
            atCommit.reconnects = reconnects;
            const Seen seen = transfer();
            atCommit = {};
            EXPECT_THAT(seen.lines("stop"), IsEmpty());
            const Lines told = seen.messages();
            if (told.empty()) {
                // The files were in place before the line went down.
                expectPaid();
                EXPECT_GT(statements, 1);
                EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
                break;
            }
            ASSERT_THAT(told, ElementsAre(HasSubstr("El pago quedó registrado, pero un archivo espera su lugar.")));
            EXPECT_THAT(told[0],
                        HasSubstr(reason + ". La próxima vez que se abra el programa lo pondrá en su lugar. No haga"
                                           " de nuevo la transferencia."));
            EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
            EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
            expectPaid();
            EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
            EXPECT_THAT(waiting(), IsEmpty());
            EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
            reopen();
        }
    }
}

// Two payments' files wait, and the database refuses what a start asks of the first one's list: the start puts the
// other's in place all the same, and says why the first still waits.
TEST_F(AllOrNothing, AStartPutsInPlaceEveryListItCanWhateverOneMeets) {
    renamesFail(home() + "/a/Cootrafa.txt");
    transfer();
    const Lines first = query("SELECT CORRIDA FROM QVBCPEN");
    ASSERT_THAT(first, testing::SizeIs(1));
    renamesFail(home() + "/b/Otro.txt");
    std::filesystem::create_directories(home() + "/b");
    transfer("set GLO:OUPUT b:\\Otro.txt\n");
    ASSERT_THAT(waiting(), testing::SizeIs(2));
    std::filesystem::remove(home() + "/a/Cootrafa.txt");
    std::filesystem::remove(home() + "/b/Otro.txt");

    user.reset();
    atCommit.refuses = [&](const Sql& sql) { return sql.text().find(first[0]) != std::string::npos; };
    out.str("");
    user.emplace(watched(), out);
    const Lines told = Seen{0, out.str(), ""}.messages();
    ASSERT_THAT(told, ElementsAre(HasSubstr("Un archivo de un pago ya registrado sigue sin poder ponerse en su"
                                            " lugar.|No se pudieron poner en su lugar los archivos de un pago ya"
                                            " registrado: la base de datos no respondió.")));
    EXPECT_EQ(file("b/Otro.txt").size(), 3 * 32);
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
    EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));

    atCommit.refuses = {};
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(waiting(), IsEmpty());
}

// A copy that waits is known by its bytes, wherever and under whatever name its folder is found again; one that
// cannot be found stays listed, and every start says which file of which payment it is and what to do, until it
// turns up or the clerk clears that period's payments.
TEST_F(AllOrNothing, AListedCopyIsKnownByItsBytesAndStaysListedWhileItCannotBeFound) {
    const std::string target = home() + "/a/Cootrafa.txt";
    std::string copy;  // once the run has left it
    const std::string secondPeriod = replaceAll(choosePeriod, "pick 2026 03 01", "pick 2026 03 02");
    const auto paySecondPeriod = [&] {
        user->run("start RXBC0:COOTRAFA@F\n" + secondPeriod + "set GLO:BCO 07\nset GLO:BORRA N\n");
        out.str("");
        user->run("press Realiza Transferencia");
        return Seen{0, out.str(), ""};
    };
    const auto missing = [&] {
        return "No se encuentra la copia terminada del archivo " + target + ", " + copy +
               ", del pago ya registrado de la nómina 01 01, período 2026 03 01, banco 07.";
    };
    const std::string cannotTell =
        "no se puede saber si tiene sus líneas.|Si su carpeta está en un disco o en la red y no está conectada,"
        " conéctela y abra de nuevo el programa. Si no, revise si el archivo, o lo que de él se envió al banco,"
        " tiene las líneas de la nómina 01 01, período 2026 03 01, banco 07: si las tiene, ese pago ya está hecho y"
        " no debe hacerse de nuevo.";

    {
        SCOPED_TRACE("its share is not mounted, and then is again");
        renamesFail(target);
        transfer();
        copy = copyOf(target);
        std::filesystem::remove(target);
        std::filesystem::rename(copy, home() + "/aparte");
        for (int start = 0; start < 2; ++start) {
            const Lines told = startAgain().messages();
            ASSERT_THAT(told, ElementsAre(HasSubstr(missing())));
            // The file that the run read is gone too: it may have been put in place, sent and taken away.
            EXPECT_THAT(told[0], HasSubstr(cannotTell));
            EXPECT_THAT(told[0], Not(HasSubstr("haga de nuevo la transferencia")));
            EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));
        }
        // Until the copy is there, no run writes the file.
        EXPECT_THAT(paySecondPeriod().messages(), ElementsAre(HasSubstr(missing())));
        EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");

        std::filesystem::rename(home() + "/aparte", copy);
        EXPECT_THAT(paySecondPeriod().lines("stop"), IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 4 * 32);
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        EXPECT_THAT(waiting(), IsEmpty());
    }
    {
        SCOPED_TRACE("its disk is mounted again as another device");
        reopen();
        writeFile("a/Cootrafa.txt", "old\r\n");
        renamesFail(target);
        transfer();
        copy = copyOf(target);
        std::filesystem::remove(target);
        std::filesystem::copy_file(copy, home() + "/otra");
        std::filesystem::rename(home() + "/otra", copy);
        EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
        EXPECT_THAT(waiting(), IsEmpty());
    }
    {
        SCOPED_TRACE("its folder is reached under another name, as another machine maps the share");
        user.reset();
        resetCompany();
        reopen();
        writeFile("a/Cootrafa.txt", "old\r\n");
        renamesFail(target);
        transfer();
        std::filesystem::remove(target);
        sql("UPDATE QVBCPEN SET CARPETA = 'R:/nomina/bancos'");
        EXPECT_THAT(paySecondPeriod().lines("stop"), IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 4 * 32);
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        EXPECT_THAT(waiting(), IsEmpty());
    }
    {
        SCOPED_TRACE("its folder is gone for good, and the clerk clears the period's payments");
        user.reset();
        resetCompany();
        reopen();
        std::filesystem::create_directories(home() + "/d/pagos");
        renamesFail(home() + "/d/pagos/Cootrafa.txt");
        transfer("set GLO:OUPUT d:\\pagos\\Cootrafa.txt\n");
        std::filesystem::remove_all(home() + "/d");
        const Lines told = startAgain().messages();
        ASSERT_THAT(told, ElementsAre(HasSubstr("la carpeta no existe")));
        // Its file may have gone with it, holding the payment.
        EXPECT_THAT(told[0], HasSubstr("si las tiene, ese pago ya está hecho y no debe hacerse de nuevo."));
        EXPECT_THAT(told[0], Not(HasSubstr("haga de nuevo la transferencia")));
        EXPECT_THAT(waiting(), ElementsAre(home() + "/d/pagos"));

        out.str("");
        user->run("start QVBC0:WINEXTCHQT@F\n" + choosePeriod + "press Extraer");
        EXPECT_THAT(Seen({0, out.str(), ""}).messages(),
                    ElementsAre(HasSubstr("Se quitó de la lista de espera el archivo de un pago de ese período que"
                                          " aún no estaba en su lugar.")));
        EXPECT_THAT(waiting(), IsEmpty());
        EXPECT_THAT(ledger(), IsEmpty());
        EXPECT_THAT(startAgain().messages(), IsEmpty());
    }
}

// A copy of a:\ACH.TXT waits, its rename refused. A run into a:\Ach.txt, which on a disk that tells letter case
// apart is another file, is not told that a copy is lost: it writes its own file, and the other stays listed.
TEST_F(AllOrNothing, AFileOfOtherLettersIsAnotherFileWhereTheDiskTellsThemApart) {
    const std::string waitingTarget = home() + "/a/ACH.TXT";
    renamesFail(waitingTarget);
    transfer("set GLO:OUPUT a:\\ACH.TXT\n");
    atCommit = {};
    std::filesystem::remove(waitingTarget);
    const std::string copy = file(copyOf("a/ACH.TXT"));
    ASSERT_EQ(copy.size(), 3 * 32);

    user->run("start RXBC0:COOTRAFA@F\n" + replaceAll(choosePeriod, "pick 2026 03 01", "pick 2026 03 02") +
              "set GLO:BCO 07\nset GLO:OUPUT a:\\Ach.txt\n");
    out.str("");
    user->run("press Realiza Transferencia");
    EXPECT_THAT(Seen({0, out.str(), ""}).messages(), IsEmpty());
    EXPECT_NE(file("a/Ach.txt"), "<missing>");
    EXPECT_EQ(file(copyOf("a/ACH.TXT")), copy);
    EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));
}

// A folder whose full name is longer than the list can hold would be listed cut, and its file never found: the
// run is refused before anything is committed.
TEST_F(AllOrNothing, AFolderTooLongForTheListIsRefusedBeforeTheCommit) {
    std::string folder = home() + "/a";
    while (folder.size() <= 4000) folder += "/" + std::string(200, 'x');
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(folder, home() + "/largo");

    const Seen seen = transfer("set GLO:OUPUT " + home() + "/largo/Cootrafa.txt\n");
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("el nombre de su carpeta pasa de 4000 caracteres.")));
    EXPECT_FALSE(std::filesystem::exists(folder + "/Cootrafa.txt"));
    EXPECT_FALSE(std::filesystem::exists(copyOf(folder + "/Cootrafa.txt")));
    EXPECT_THAT(ledger(), ElementsAre("OLD|07|5"));
    EXPECT_THAT(waiting(), IsEmpty());
}

// A copy that waits in a folder that is not there is not taken for placed because a file of the same name in
// another folder holds the same bytes, as the first period paid again into another folder leaves it: it stays
// listed, and is put in place once its folder is back.
TEST_F(AllOrNothing, AWaitingCopyIsNotTakenForAnotherFolderThatHoldsItsBytes) {
    std::filesystem::create_directories(home() + "/a/fa");
    std::filesystem::create_directories(home() + "/a/fb");
    const std::string inFa = home() + "/a/fa/Cootrafa.txt";
    ASSERT_THAT(transfer("set GLO:OUPUT a:\\fb\\Cootrafa.txt\n").lines("stop"), IsEmpty());
    const std::string firstPeriod = file("a/fb/Cootrafa.txt");
    ASSERT_EQ(firstPeriod.size(), 3 * 32);
    renamesFail(inFa);
    transfer("set GLO:OUPUT a:\\fa\\Cootrafa.txt\n");
    std::filesystem::remove(inFa);
    ASSERT_EQ(file(copyOf("a/fa/Cootrafa.txt")), firstPeriod);
    // The share that holds fa is not mounted while the next period is paid into fb.
    std::filesystem::rename(home() + "/a/fa", home() + "/aparte");

    user->run("start RXBC0:COOTRAFA@F\n" + replaceAll(choosePeriod, "pick 2026 03 01", "pick 2026 03 02") +
              "set GLO:BCO 07\nset GLO:OUPUT a:\\fb\\Cootrafa.txt\n");
    out.str("");
    user->run("press Realiza Transferencia");
    EXPECT_THAT(Seen({0, out.str(), ""}).lines("stop"), IsEmpty());
    EXPECT_EQ(file("a/fb/Cootrafa.txt").size(), 32);
    EXPECT_THAT(waiting(), ElementsAre(home() + "/a/fa"));

    std::filesystem::rename(home() + "/aparte", home() + "/a/fa");
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
    EXPECT_EQ(file("a/fa/Cootrafa.txt"), firstPeriod);
    EXPECT_THAT(waiting(), IsEmpty());
}

// A run that writes two files of one name in two folders, while a committed run's copy of the second still waits:
// that copy is put in place before the second is appended to, not cleared away as a killed run's.
TEST_F(AllOrNothing, EachFileOfOneNameHasItsOwnWaitingCopyPutInPlace) {
    std::filesystem::create_directories(home() + "/a/b");
    std::filesystem::create_directories(home() + "/a/p");
    const std::string paylink =
        "start QVBC0:PAYLINKPLUS@F\n{period}lookup GLO:BCO\npick 07 01 400123456\n"
        "set GLO:OUPUT a:\\b\\PLP.txt\nset GLO:ARHPAGOS a:\\p\\PLP.txt\nset GLO:BORRA N\n";
    const auto pay = [&](const std::string& period) {
        user->run(replaceAll(paylink, "{period}", replaceAll(choosePeriod, "pick 2026 03 01", "pick " + period)));
        out.str("");
        user->run("press Realiza Transferencia");
        return Seen{0, out.str(), ""};
    };
    const auto paymentLines = [&] {
        std::size_t count = 0;
        for (const std::string& each : split(file("a/p/PLP.txt"), '\n')) count += each.starts_with("PAY") ? 1 : 0;
        return count;
    };
    renamesFail(home() + "/a/p/PLP.txt");
    pay("2026 03 01");
    std::filesystem::remove(home() + "/a/p/PLP.txt");
    ASSERT_THAT(waiting(), ElementsAre(home() + "/a/p"));

    EXPECT_THAT(pay("2026 03 02").lines("stop"), IsEmpty());
    EXPECT_EQ(paymentLines(), 3 + 1);
    EXPECT_EQ(file(copyOf("a/p/PLP.txt")), "<missing>");
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// A folder whose name ends in a blank is listed and used as the run wrote its file: the run puts it in place, and
// so does the next start when its renames were refused.
TEST_F(AllOrNothing, AFolderWhoseNameEndsInABlankKeepsIt) {
    const std::string folder = home() + "/a/pagos ";
    std::filesystem::create_directories(folder);
    EXPECT_THAT(transfer("set GLO:OUPUT a:\\pagos \\Cootrafa.txt\n").messages(), IsEmpty());
    EXPECT_EQ(file("a/pagos /Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(waiting(), IsEmpty());

    std::filesystem::remove(folder + "/Cootrafa.txt");
    renamesFail(folder + "/Cootrafa.txt");
    EXPECT_THAT(transfer("set GLO:OUPUT a:\\pagos \\Cootrafa.txt\n").messages(),
                ElementsAre(HasSubstr("espera su lugar")));
    std::filesystem::remove(folder + "/Cootrafa.txt");
    EXPECT_THAT(waiting(), ElementsAre(folder + "/"));
    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
    EXPECT_EQ(file("a/pagos /Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(waiting(), IsEmpty());
}

// A clerk clears the period while another clerk's run of it is between its first look and its commit, its copy
// waiting because its renames are refused. The clearing waits for the run in a window that says so, and then takes
// out of the ledger what the run paid with the list of its file: no row of the period is left.
TEST_F(AllOrNothing, AClearingOfThePeriodWaitsForARunOfIt) {
    const std::string target = home() + "/a/Cootrafa.txt";
    user->run("start QVBC0:WINEXTCHQT@F\nclose");  // its settings are saved
    pid_t other = -1;
    atCommit.before = [&] {
        if (other > 0) return;
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
        other = startAnother("start QVBC0:WINEXTCHQT@F\n" + choosePeriod + "press Extraer\n", "other.out");
        untilItWaits("other.out", "Borrado en espera");
    };
    EXPECT_THAT(transfer().messages(), ElementsAre(HasSubstr("El pago quedó registrado, pero un archivo espera")));
    ASSERT_GT(other, 0);
    EXPECT_EQ(ended(other), 0);
    EXPECT_THAT(file("other.out"), HasSubstr("window\tBorrado en espera"));
    EXPECT_THAT(file("other.out"), Not(HasSubstr("stop\t")));
    EXPECT_THAT(file("other.out"), HasSubstr("de la lista de espera el archivo de un pago de ese"));
    EXPECT_THAT(ledger(), IsEmpty());
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_THAT(query("SELECT CORRIDA FROM QVBCCOR"), IsEmpty());
}

// Two clerks pay with PayLink Plus into the same two files, each with the boxes the other way round, so that each
// writes first the file that the other writes last. The second waits for the first, which pays, and then pays.
TEST_F(AllOrNothing, TwoRunsThatWriteTwoFilesInOppositeOrdersDoNotWaitForEachOther) {
    const std::string paylink =
        "start QVBC0:PAYLINKPLUS@F\n{period}lookup GLO:BCO\npick 07 01 400123456\n"
        "set GLO:BORRA N\n";
    const std::string first =
        replaceAll(paylink, "{period}", choosePeriod) + "set GLO:OUPUT a:\\X.txt\nset GLO:ARHPAGOS a:\\Y.txt\n";
    const std::string second =
        replaceAll(paylink, "{period}", replaceAll(choosePeriod, "pick 2026 03 01", "pick 2026 03 02")) +
        "set GLO:OUPUT a:\\Y.txt\nset GLO:ARHPAGOS a:\\X.txt\npress Realiza Transferencia\n";
    pid_t other = -1;
    // Once the first holds its first file, and before it clears the ledger's rows and opens its second.
    atCommit.locking = [&](const std::string& lock) {
        if (other > 0 || lock.find("CHQT") == std::string::npos) return;
        other = startAnother(second, "other.out");
        untilItWaits("other.out");
    };
    user->run(first);
    out.str("");
    user->run("press Realiza Transferencia");
    atCommit.locking = {};
    const Seen seen{0, out.str(), ""};
    EXPECT_THAT(seen.lines("stop"), IsEmpty());
    EXPECT_THAT(seen.output, Not(HasSubstr("Otro programa sigue")));
    ASSERT_GT(other, 0);
    EXPECT_EQ(ended(other), 0);
    EXPECT_THAT(file("other.out"), HasSubstr("window\tTransferencia en espera"));
    EXPECT_THAT(file("other.out"), Not(HasSubstr("Otro programa sigue")));
    EXPECT_THAT(ledger("EMPLEADO, PERIODO"), ElementsAre("E1|01", "E1|02", "E2|01", "E3|01"));
    EXPECT_THAT(waiting(), IsEmpty());
    // Each file holds the first run's lines, and then the second's: its beneficiaries in one, its payments in the
    // other.
    EXPECT_EQ(kindsOfLinesIn("a/X.txt"), "BEN BEN BEN PAY ");
    EXPECT_EQ(kindsOfLinesIn("a/Y.txt"), "PAY PAY PAY BEN ");
}

// Two companies pay with PayLink Plus into the same two files of two folders, each with the boxes the other way
// round, so that each holds first the folder that the other comes to last. The first is held once it holds its
// first folder, at its commit, or just after it. The second lets go of the folder that it holds rather than wait
// with it, waits for the first, and both pay, each file with the first's lines and then the second's.
TEST_F(AllOrNothing, TwoCompaniesWritingTwoFoldersInOppositeOrdersBothPay) {
    const std::string company = anotherPayrollCompany("otra");
    const std::string paylink =
        "start QVBC0:PAYLINKPLUS@F\n" + choosePeriod + "lookup GLO:BCO\npick 07 01 400123456\nset GLO:BORRA N\n";
    const std::string first = paylink + "set GLO:OUPUT a:\\X.txt\nset GLO:ARHPAGOS b:\\Y.txt\n";
    const std::string second =
        paylink + "set GLO:OUPUT b:\\Y.txt\nset GLO:ARHPAGOS a:\\X.txt\npress Realiza Transferencia\n";
    std::filesystem::create_directories(home() + "/b");
    for (const auto& [held, step] : heldSteps) {
        SCOPED_TRACE(cat("held ", step));
        for (const char* name : {"a/X.txt", "b/Y.txt"}) std::filesystem::remove(home() + "/" + name);
        sql("DELETE FROM CHQT");
        host::connect(company)->execute(Sql("DELETE FROM CHQT"));
        AtCommit at;
        pid_t other = -1;
        const auto secondComes = [&] {
            if (other > 0) return;
            other = startAnother(second, "other.out", company);
            untilItWaits("other.out");
        };
        holdAt(at, held, secondComes);
        std::ostringstream saw;
        {
            host::Driver firstProgram(watched(at), saw);
            firstProgram.run(first);
            firstProgram.run("press Realiza Transferencia");
        }
        EXPECT_THAT(Seen({0, saw.str(), ""}).lines("stop"), IsEmpty());
        EXPECT_THAT(saw.str(), Not(HasSubstr("message\t")));
        ASSERT_GT(other, 0);
        EXPECT_EQ(ended(other), 0);
        EXPECT_THAT(file("other.out"), HasSubstr("window\tTransferencia en espera"));
        EXPECT_THAT(file("other.out"), Not(HasSubstr("message\t")));
        EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
        EXPECT_THAT(Database([&] { return host::connect(company); }).texts(Sql("SELECT EMPLEADO FROM CHQT")),
                    testing::SizeIs(3));
        EXPECT_EQ(kindsOfLinesIn("a/X.txt"), "BEN BEN BEN PAY PAY PAY ");
        EXPECT_EQ(kindsOfLinesIn("b/Y.txt"), "PAY PAY PAY BEN BEN BEN ");
        EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
        EXPECT_THAT(marksIn(home() + "/b"), IsEmpty());
        // Their holds go with them.
        EXPECT_FALSE(std::filesystem::exists(home() + "/a/.transferencias"));
        EXPECT_FALSE(std::filesystem::exists(home() + "/b/.transferencias"));
    }
}

// The clerk's user on the server may not take files off the list: a start that meets that says so, not that the
// database did not answer.
TEST_F(AllOrNothing, AListThatTheClerksUserMayNotChangeIsToldSo) {
    if (!onServer()) GTEST_SKIP() << "a SQLite file's rights are the machine's";
    renamesFail(home() + "/a/Cootrafa.txt");
    transfer();
    std::filesystem::remove(home() + "/a/Cootrafa.txt");
    ASSERT_THAT(waiting(), ElementsAre(home() + "/a"));
    const std::string clerk = cat("cajero_", getpid());
    if (query("SELECT 1 FROM pg_roles WHERE rolname = '" + clerk + "'").empty())
        sql("CREATE ROLE " + clerk + " LOGIN");
    const std::string schema = query("SELECT current_schema()").at(0);
    sql(cat("GRANT USAGE ON SCHEMA ", schema, " TO ", clerk, "; GRANT ALL ON ALL TABLES IN SCHEMA ", schema, " TO ",
            clerk, "; REVOKE DELETE ON QVBCPEN FROM ", clerk));

    user.reset();
    out.str("");
    user.emplace(
        host::assemble({replaceAll(database(), "Username=qvbc", "Username=" + clerk), home(), QVBC_MODULE}), out);
    const Lines told = Seen{0, out.str(), ""}.messages();
    ASSERT_THAT(told,
                ElementsAre(HasSubstr("la base de datos no le permite hacerlo al usuario con que se conecta")));
    EXPECT_THAT(told[0], Not(HasSubstr("no respondió")));
    EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));
}

// Two programs of one home folder each pay with the commit's answer lost, the second while the first one's start
// is telling of its run: each run is told at a next start.
TEST_F(AllOrNothing, TwoProgramsOfOneHomeFolderAreEachToldOfTheRunThatTheyCouldNotConfirm) {
    payWithTheAnswerLost();
    AtCommit secondLine;
    std::ostringstream secondSaw;
    const Handler secondPays = [&] {
        host::Driver second(watched(secondLine), secondSaw);
        second.run("start RXBC0:COOTRAFA@F\n" + replaceAll(choosePeriod, "pick 2026 03 01", "pick 2026 03 02") +
                   "set GLO:BCO 07\nset GLO:OUPUT b:\\Otro.txt\n");
        secondSaw.str("");
        secondLine = answerLost(secondLine);
        second.run("press Realiza Transferencia");
        secondLine = {};
    };
    // Once the start knows that the first run was made, before it is done.
    bool asked = false;
    atCommit.seen = [&](std::string_view statement) {
        if (statement.starts_with("SELECT 1 FROM QVBCCOR")) asked = true;
        if (statement == "COMMITTED" && std::exchange(asked, false)) secondPays();
    };
    out.str("");
    reopen();
    atCommit = {};
    EXPECT_THAT(Seen({0, out.str(), ""}).messages(), ElementsAre(HasSubstr(registered("a/Cootrafa.txt"))));
    EXPECT_THAT(Seen({0, secondSaw.str(), ""}).messages(),
                ElementsAre(HasSubstr("No se sabe si el pago quedó registrado")));

    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr(registered("b/Otro.txt"))));
    EXPECT_EQ(file("b/Otro.txt").size(), 32);
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// The home folder is set to another company, and back: the run is asked of its own company's database alone.
TEST_F(AllOrNothing, ARunThatCouldNotBeConfirmedIsToldOnlyOnItsOwnCompany) {
    payWithTheAnswerLost();
    user.reset();
    EXPECT_THAT(startOnAnotherCompany().messages(), IsEmpty());

    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr(registered("a/Cootrafa.txt"))));
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// Another program holds what a start must wait for to learn whether a commit was made: on the server the run's
// lock, on a SQLite file the write lock. The start waits in a window that says so, and tells once it knows.
TEST_F(AllOrNothing, AStartThatWaitsToLearnWhetherACommitWasMadeSaysSo) {
    payWithTheAnswerLost();
    const Lines runs = query("SELECT CORRIDA FROM QVBCCOR");
    ASSERT_THAT(runs, testing::SizeIs(1));
    user.reset();
    Database other([&] { return host::connect(database()); });
    std::optional<Database::Transaction> holding(std::in_place, other);
    ASSERT_TRUE(other.lock("QVBC0 QVBCPEN CORRIDA " + runs[0], {}, {}));

    const pid_t starting = startAnother("", "start.out");
    untilItWaits("start.out", "Registro en espera");
    holding.reset();
    EXPECT_EQ(ended(starting), 0);
    std::ostringstream shown;
    shown << std::ifstream(home() + "/start.out").rdbuf();
    const Seen seen{0, shown.str(), ""};
    EXPECT_THAT(seen.lines("window"), ElementsAre("Registro en espera"));
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr(registered("a/Cootrafa.txt"))));
}

// While a start asks whether the commits that were lost were made, the line is cut and the driver cannot make a
// new one. What the start has learned is told, the run that it could not ask of is told as not known yet, and the
// next start tells it.
TEST_F(AllOrNothing, ALineCutWhileAStartAsksOfLostCommitsLosesNothing) {
    payWithTheAnswerLost();
    payWithTheAnswerLost("set GLO:OUPUT b:\\Otro.txt\n");

    bool asked = false;
    atCommit.seen = [&](std::string_view statement) {
        asked = asked || statement.starts_with("SELECT 1 FROM QVBCCOR");
        if (asked && statement == "BEGIN") {
            atCommit.lineDown = true;
            atCommit.reconnects = false;
        }
    };
    out.str("");
    reopen();
    atCommit = {};
    const Lines told = Seen{0, out.str(), ""}.messages();
    ASSERT_THAT(told, ElementsAre(HasSubstr("que no se supo si había quedado registrado, sí quedó registrado")))
        << out.str();
    const std::string notYet = "Todavía no se sabe si quedó registrado el pago del archivo " + home() + "/";
    const std::size_t at = told[0].find(notYet);
    ASSERT_NE(at, std::string::npos) << told[0];
    const std::string later =
        told[0].substr(at + notYet.size(), told[0].find(". No lo haga", at) - at - notYet.size());
    EXPECT_THAT(told[0], Not(HasSubstr(registered(later))));

    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr(registered(later))));
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// A run leaves no mark in its folder once its file is in place, and takes away the one that a run killed before
// its commit left, whose copy it clears too; but not the mark of a run whose file still waits there.
TEST_F(AllOrNothing, NoMarkIsLeftInAFolderButThoseOfFilesThatWait) {
    const auto marks = [&](const std::string& folder) {
        Lines found;
        for (const auto& each : std::filesystem::directory_iterator(home() + "/" + folder)) {
            const std::string name = each.path().filename().string();
            if (name.starts_with(".corrida-")) found.push_back(name);
        }
        std::ranges::sort(found);
        return found;
    };
    std::filesystem::create_directories(home() + "/b");
    renamesFail(home() + "/b/Otro.txt");
    transfer("set GLO:OUPUT b:\\Otro.txt\n");
    std::filesystem::remove(home() + "/b/Otro.txt");
    const Lines waitingThere = marks("b");
    ASSERT_THAT(waitingThere, testing::SizeIs(1));

    leaveAsAKilledRun("a", "Cootrafa.txt");
    leaveAsAKilledRun("b", "Cootrafa.txt");
    EXPECT_THAT(transfer().messages(), IsEmpty());
    EXPECT_THAT(marks("a"), IsEmpty());
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");

    // Another file of the folder where a file waits: the mark of the run whose file it is stays, and only that.
    EXPECT_THAT(transfer("set GLO:OUPUT b:\\Cootrafa.txt\n").messages(), IsEmpty());
    EXPECT_EQ(marks("b"), waitingThere);

    EXPECT_THAT(transfer("set GLO:OUPUT b:\\Otro.txt\n").messages(), IsEmpty());
    EXPECT_THAT(marks("b"), IsEmpty());
    EXPECT_THAT(waiting(), IsEmpty());
}

// PayLink Plus writes its two files, of one name, into two folders, and both wait, their renames refused. A program
// that was open before that run pays the next period into the same two files: it puts each folder's own copy in
// place before it appends to it, and takes neither for the other's, so each file holds each period's lines once.
TEST_F(AllOrNothing, EachFolderOfARunIsKnownByItsOwnMark) {
    std::filesystem::create_directories(home() + "/a/b");
    std::filesystem::create_directories(home() + "/a/p");
    const std::string paylink =
        "start QVBC0:PAYLINKPLUS@F\n{period}lookup GLO:BCO\npick 07 01 400123456\n"
        "set GLO:OUPUT a:\\b\\PLP.txt\nset GLO:ARHPAGOS a:\\p\\PLP.txt\nset GLO:BORRA N\n";
    const auto script = [&](const std::string& period) {
        return replaceAll(paylink, "{period}", replaceAll(choosePeriod, "pick 2026 03 01", "pick " + period));
    };
    const auto lines = [&](const std::string& name, const std::string& kind) {
        std::size_t count = 0;
        for (const std::string& each : split(file(name), '\n')) count += each.starts_with(kind) ? 1 : 0;
        return count;
    };
    std::ostringstream shown;
    host::Driver openBefore(host::assemble({database(), home(), QVBC_MODULE}), shown);
    const std::vector<std::string> targets = {home() + "/a/b/PLP.txt", home() + "/a/p/PLP.txt"};
    atCommit.before = [&] {
        atCommit.before = {};
        for (const std::string& target : targets) std::filesystem::create_directory(target);
    };
    user->run(script("2026 03 01"));
    out.str("");
    user->run("press Realiza Transferencia");
    ASSERT_THAT(out.str(), HasSubstr("2 archivos esperan su lugar"));
    ASSERT_THAT(marksIn(home() + "/a/b"), testing::SizeIs(1));
    EXPECT_NE(marksIn(home() + "/a/b"), marksIn(home() + "/a/p"));
    for (const std::string& target : targets) std::filesystem::remove(target);

    shown.str("");
    openBefore.run(script("2026 03 02") + "press Realiza Transferencia\n");
    const Seen seen{0, shown.str(), ""};
    EXPECT_THAT(seen.lines("stop"), IsEmpty());
    EXPECT_THAT(seen.output, Not(HasSubstr("No se encuentra")));
    EXPECT_EQ(lines("a/b/PLP.txt", "BEN"), 3 + 1);
    EXPECT_EQ(lines("a/p/PLP.txt", "PAY"), 3 + 1);
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_THAT(marksIn(home() + "/a/b"), IsEmpty());
    EXPECT_THAT(marksIn(home() + "/a/p"), IsEmpty());
    EXPECT_THAT(ledger("EMPLEADO, PERIODO"), ElementsAre("E1|01", "E1|02", "E2|01", "E3|01"));
}

// Two companies whose programs share a home folder pay into the same file. The first one's copy waits, its rename
// refused: the other company's run leaves it, and its mark, as they are, and stops before it writes, saying whose
// payment waits there. Once the first company's start has put the copy in place, the other company pays.
TEST_F(AllOrNothing, AnotherCompanysWaitingCopyIsLeftAsItIs) {
    const std::string other = anotherPayrollCompany("otra");
    const std::string target = home() + "/a/Cootrafa.txt";
    renamesFail(target);
    transfer("global GLO:EMPRESA Compañía Andina S.A.\n");
    std::filesystem::remove(target);
    const std::string copyName = copyOf(target);
    const std::string copy = file(copyOf("a/Cootrafa.txt"));
    ASSERT_EQ(copy.size(), 3 * 32);
    const Lines marks = marksIn(home() + "/a");
    ASSERT_THAT(marks, testing::SizeIs(1));

    std::ostringstream shown;
    {
        // Another file of the same folder first: its run leaves this company's mark as it is.
        host::Driver otherCompany(host::assemble({other, home(), QVBC_MODULE}), shown);
        otherCompany.run("start RXBC0:COOTRAFA@F\n" + choosePeriod +
                         "set GLO:BCO 07\nset GLO:OUPUT a:\\Otro.txt\npress Realiza Transferencia");
        EXPECT_THAT(Seen({0, shown.str(), ""}).messages(), IsEmpty());
        EXPECT_EQ(file("a/Otro.txt").size(), 3 * 32);
        EXPECT_EQ(marksIn(home() + "/a"), marks);
        shown.str("");
        otherCompany.run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia");
    }
    EXPECT_THAT(Seen({0, shown.str(), ""}).messages(),
                ElementsAre(HasSubstr(
                    "No se puede escribir el archivo " + target + ": a su lado espera su copia " + copyName +
                    ", que dejó un pago de otra compañía: Compañía Andina S.A., de la base de datos ")));
    // Named by its database and server, never by the settings of the connection that reaches it.
    EXPECT_THAT(Seen({0, shown.str(), ""}).messages(),
                ElementsAre(AllOf(Not(HasSubstr("Username=")), Not(HasSubstr("Driver=")))));
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), copy);
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
    EXPECT_EQ(marksIn(home() + "/a"), marks);

    EXPECT_THAT(startAgain().messages(), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
    expectPaid();
    shown.str("");
    {
        host::Driver otherCompany(host::assemble({other, home(), QVBC_MODULE}), shown);
        otherCompany.run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia");
    }
    EXPECT_THAT(Seen({0, shown.str(), ""}).messages(), IsEmpty());
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
}

// Two companies whose programs share a home folder pay into one file at once. One company's run has looked at the
// file and goes on to its ledger; meanwhile the other's run commits, its copy beside the file, and is held just
// after its commit. The first run then writes its own copy, never the other's, and stops before its commit, saying
// whose payment waits there; the other run then puts its very own bytes in place. Either company may be first.
TEST_F(AllOrNothing, TwoCompaniesIntoOneFileAtOnceNeverTakeEachOthersCopy) {
    const std::string other = anotherPayrollCompany("otra");
    const std::string script =
        "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia";
    for (const bool oursFirst : {false, true}) {
        SCOPED_TRACE(oursFirst ? "this company looks first" : "the other company looks first");
        writeFile("a/Cootrafa.txt", "old\r\n");
        sql("DELETE FROM CHQT; INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07', 5)");
        std::mutex held;
        std::condition_variable told;
        bool committed = false;
        bool goOn = false;
        AtCommit theirs;
        AtCommit& first = oursFirst ? atCommit : theirs;
        AtCommit& second = oursFirst ? theirs : atCommit;
        second.answered = [&] {
            std::unique_lock lock(held);
            committed = true;
            told.notify_all();
            told.wait(lock, [&] { return goOn; });
        };
        std::ostringstream saw;
        std::optional<host::Driver> otherCompany;
        otherCompany.emplace(watched(theirs, other), saw);
        Lines oursTold;
        const auto runOurs = [&] { oursTold = transfer().messages(); };
        const auto runTheirs = [&] { otherCompany->run(script); };
        std::optional<std::thread> secondRun;
        first.seen = [&](std::string_view sql) {
            if (secondRun || sql.find("CHQT") == std::string_view::npos) return;
            secondRun.emplace(oursFirst ? std::function<void()>(runTheirs) : std::function<void()>(runOurs));
            std::unique_lock lock(held);
            told.wait(lock, [&] { return committed; });
        };
        if (oursFirst) {
            runOurs();
        } else {
            runTheirs();
        }
        {
            const std::scoped_lock lock(held);
            goOn = true;
        }
        told.notify_all();
        ASSERT_TRUE(secondRun);
        secondRun->join();
        otherCompany.reset();
        atCommit = {};

        const Lines theirsTold = Seen({0, saw.str(), ""}).messages();
        EXPECT_THAT(oursFirst ? oursTold : theirsTold, ElementsAre(HasSubstr("que dejó un pago de otra compañía")));
        EXPECT_THAT(oursFirst ? theirsTold : oursTold, IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
        EXPECT_EQ(ledger("EMPLEADO"), (oursFirst ? Lines{"OLD"} : Lines{"E1", "E2", "E3"}));
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
        EXPECT_THAT(waiting(), IsEmpty());
    }
}

// Two companies whose programs share a home folder add their lines to one file, the one company's run held after
// it has read the file (at its first ledger row, at its commit, or just after it) until the other company's has
// come to it. That one waits, in a window that says so, and reads the file once the first one's is in place: the
// file holds each company's lines once, whichever is first.
TEST_F(AllOrNothing, TwoCompaniesAddingToOneFileAtOnceKeepTheLinesOfBoth) {
    const std::string other = anotherPayrollCompany("otra");
    // Its lines are told from this company's by the first employee's identity.
    host::connect(other)->execute(Sql("UPDATE EMP SET DOCTO_IDENT = '55555555' WHERE EMPLEADO = 'E1'"));
    const std::string script = "start RXBC0:COOTRAFA@F\n" + choosePeriod +
                               "set GLO:BCO 07\nset GLO:BORRA N\npress Realiza Transferencia\n";
    for (const auto& [held, step] : heldSteps) {
        for (const bool oursFirst : {true, false}) {
            SCOPED_TRACE(
                cat(oursFirst ? "this company reads first" : "the other company reads first", ", held ", step));
            writeFile("a/Cootrafa.txt", "old\r\n");
            sql("DELETE FROM CHQT");
            host::connect(other)->execute(Sql("DELETE FROM CHQT"));
            AtCommit first;
            pid_t second = -1;
            const auto secondComes = [&] {
                if (second > 0) return;
                second = startAnother(script, "second.out", oursFirst ? other : database());
                untilItWaits("second.out");
            };
            holdAt(first, held, secondComes);
            std::ostringstream saw;
            {
                host::Driver firstProgram(watched(first, oursFirst ? database() : other), saw);
                firstProgram.run(script);
            }
            ASSERT_GT(second, 0);
            EXPECT_EQ(ended(second), 0);
            EXPECT_THAT(Seen({0, saw.str(), ""}).lines("stop"), IsEmpty());
            EXPECT_THAT(file("second.out"), HasSubstr("window\tTransferencia en espera"));
            EXPECT_THAT(file("second.out"), Not(HasSubstr("stop\t")));
            EXPECT_TRUE(file("a/Cootrafa.txt").starts_with("old\r\n"));
            EXPECT_EQ(file("a/Cootrafa.txt").size(), 5 + 2 * 3 * 32);
            EXPECT_EQ(paymentLinesOf("71234567"), 1);
            EXPECT_EQ(paymentLinesOf("55555555"), 1);
            EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
            EXPECT_THAT(Database([&] { return host::connect(other); }).texts(Sql("SELECT EMPLEADO FROM CHQT")),
                        testing::SizeIs(3));
            EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
            EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
        }
    }
}

// A run adds its lines to a file, and another program writes that file after the run has read it, as a program of
// another machine may on a shared folder, where the hold of the folder does not reach: the run stops before its
// commit, says so, and leaves the file as the other program wrote it and the ledger as it was; and so where there
// was no file when the run looked.
TEST_F(AllOrNothing, ARunPutsItsFileInPlaceOnlyOverTheFileThatItRead) {
    for (const bool wasThere : {true, false}) {
        SCOPED_TRACE(wasThere ? "a file that was there" : "no file");
        if (wasThere) {
            writeFile("a/Cootrafa.txt", "old\r\n");
        } else {
            std::filesystem::remove(home() + "/a/Cootrafa.txt");
        }
        atCommit.seen = [&](std::string_view sql) {
            if (sql.find("CHQT") == std::string_view::npos) return;
            atCommit.seen = {};
            writeFile("a/Cootrafa.txt", "another program's\r\n");
        };
        const Seen seen = transfer("set GLO:BORRA N\n");
        atCommit = {};
        EXPECT_THAT(seen.messages(),
                    ElementsAre(AllOf(HasSubstr("No se puede escribir el archivo " + home() +
                                                "/a/Cootrafa.txt: otro"
                                                " programa lo cambió después de que esta transferencia lo leyó"),
                                      HasSubstr("No se registró ningún pago"))));
        EXPECT_EQ(file("a/Cootrafa.txt"), "another program's\r\n");
        EXPECT_THAT(ledger(), ElementsAre("OLD|07|5"));
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
        EXPECT_THAT(waiting(), IsEmpty());
    }
}

// Twenty times, two clerks' programs, each a process of its own, add their lines to one file, pressing at the same
// moment, with no pause at all: clerks of two companies, and two clerks of one company paying two periods. Both
// pay, the later one waiting for the earlier one, and each payment has its lines in the file once.
TEST_F(AllOrNothing, TwoClerksPressingAtOnceBothPayAndLoseNoLines) {
    const std::string other = anotherPayrollCompany("otra");
    host::connect(other)->execute(Sql("UPDATE EMP SET DOCTO_IDENT = '55555555' WHERE EMPLEADO = 'E1'"));
    const std::string window =
        "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\nset GLO:BORRA N\nstatements\n";
    const std::string nextPeriod = replaceAll(window, "pick 2026 03 01", "pick 2026 03 02");
    const auto paid = [](const std::string& company) {
        std::vector<std::string> rows;
        for (const std::vector<std::string>& row : Database([&] { return host::connect(company); })
                                                       .texts(Sql("SELECT EMPLEADO, PERIODO FROM CHQT"
                                                                  " ORDER BY EMPLEADO, PERIODO"))) {
            rows.push_back(row.at(0) + "|" + row.at(1));
        }
        return rows;
    };
    // Each program reads its clerk's script from a pipe, as he types it.
    struct Clerk {
        std::string name;
        std::string company;
        std::string window;
        pid_t program = -1;
        int typing = -1;
    };
    struct Case {
        std::string_view name;
        std::vector<Clerk> clerks;
        // How many of the file's lines are the payments of this company's first employee, and of the other's; and
        // how many payments there are.
        std::size_t ours, theirs, payments;
    };
    for (Case& pair : std::vector<Case>{
             {"two companies", {{"ours", database(), window}, {"theirs", other, window}}, 1, 1, 6},
             {"one company, two periods",
              {{"first", database(), window}, {"next", database(), nextPeriod}},
              2,
              0,
              4},
         }) {
        std::vector<Clerk>& clerks = pair.clerks;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(cat(pair.name, ", round ", round + 1));
            writeFile("a/Cootrafa.txt", "old\r\n");
            sql("DELETE FROM CHQT");
            host::connect(other)->execute(Sql("DELETE FROM CHQT"));
            for (Clerk& clerk : clerks) {
                const std::string pipe = cat(home(), "/", clerk.name, ".script");
                std::filesystem::remove(pipe);
                ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                writeFile(clerk.name + ".out", "");
                std::vector<std::string> words = {"qvbc-drive", "--db", clerk.company, "--home", home(), pipe};
                std::vector<char*> arguments;
                for (std::string& word : words) arguments.push_back(word.data());
                arguments.push_back(nullptr);
                const int output =
                    ::open((home() + "/" + clerk.name + ".out").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
                clerk.program = fork();
                if (clerk.program == 0) {
                    if (output < 0 || dup2(output, STDOUT_FILENO) < 0) _exit(1);
                    execv(QVBC_DRIVE, arguments.data());
                    _exit(1);
                }
                ::close(output);
                clerk.typing = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
                ASSERT_GE(clerk.typing, 0);
                ASSERT_EQ(::write(clerk.typing, clerk.window.data(), clerk.window.size()),
                          std::ssize(clerk.window));
            }
            // Both windows are ready, and both clerks press.
            for (const Clerk& clerk : clerks) {
                for (int tries = 0;
                     tries < 600 && file(clerk.name + ".out").find("statements") == std::string::npos; ++tries) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            const std::string_view press = "press Realiza Transferencia\n";
            for (const Clerk& clerk : clerks) {
                EXPECT_EQ(::write(clerk.typing, press.data(), press.size()), std::ssize(press));
            }
            for (const Clerk& clerk : clerks) ::close(clerk.typing);
            for (const Clerk& clerk : clerks) EXPECT_EQ(ended(clerk.program), 0);
            for (const Clerk& clerk : clerks) EXPECT_THAT(file(clerk.name + ".out"), Not(HasSubstr("message\t")));
            // On one machine the later one waits for the earlier one, and both pay.
            if (pair.theirs == 0) {
                EXPECT_THAT(paid(database()), ElementsAre("E1|01", "E1|02", "E2|01", "E3|01"));
            } else {
                EXPECT_THAT(paid(database()), ElementsAre("E1|01", "E2|01", "E3|01"));
                EXPECT_THAT(paid(other), ElementsAre("E1|01", "E2|01", "E3|01"));
            }
            EXPECT_EQ(paymentLinesOf("71234567"), pair.ours);
            EXPECT_EQ(paymentLinesOf("55555555"), pair.theirs);
            EXPECT_EQ(file("a/Cootrafa.txt").size(), 5 + pair.payments * 32);
            EXPECT_TRUE(file("a/Cootrafa.txt").starts_with("old\r\n"));
            EXPECT_THAT(waiting(), IsEmpty());
            EXPECT_FALSE(std::filesystem::exists(home() + "/a/.transferencias"));
        }
    }
}

// A run of the first company was killed after it left its copy and mark beside the file. Killed before its mark was
// whole, it was never committed: another company's run into that file takes both away, whatever is left of the
// mark's text, and pays. Killed just before its commit, its mark whole, it may have been: the other company's run
// leaves them, and says truly whose they are and what will become of them; the first company's next run into that
// folder, whose list does not name the run, takes them away.
TEST_F(AllOrNothing, AKilledRunsLeftoversAreInNobodysWay) {
    const std::string other = anotherPayrollCompany("otra");
    const std::string run = "0123456789abcdef0123456789abcdef";
    const auto otherPays = [&] {
        std::ostringstream shown;
        {
            host::Driver otherCompany(host::assemble({other, home(), QVBC_MODULE}), shown);
            otherCompany.run("start RXBC0:COOTRAFA@F\n" + choosePeriod +
                             "set GLO:BCO 07\npress Realiza Transferencia");
        }
        return Seen({0, shown.str(), ""}).messages();
    };
    const std::string heading = "Compañía Andina\t" + database() + "\n";
    {
        SCOPED_TRACE("while the program that made them is still going");
        leaveAsAKilledRun("a", "Cootrafa.txt", run);
        const std::string mark = marksIn(home() + "/a").at(0).substr(std::string_view(".corrida-").size());
        std::filesystem::remove(home() + "/a/.corrida-" + mark);
        const std::unique_ptr<Files::HeldMark> held = host::localFiles(home())->mark(home() + "/a", mark, heading);
        // Told as a payment in progress, not as one that the next start of its program puts in place.
        EXPECT_THAT(otherPays(), ElementsAre(AllOf(HasSubstr("que dejó un pago de otra compañía que otro programa"
                                                             " está haciendo en este momento"),
                                                   HasSubstr("Intente de nuevo cuando ese pago termine"),
                                                   Not(HasSubstr("la próxima vez que se abra")))));
        EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
        EXPECT_NE(file(copyOf("a/Cootrafa.txt")), "<missing>");
    }
    for (const std::string& left : {heading, std::string(), heading.substr(0, 9), heading + "10:0123"}) {
        SCOPED_TRACE("a mark that holds \"" + left + "\"");
        leaveAsAKilledRun("a", "Cootrafa.txt", run);
        const Lines marks = marksIn(home() + "/a");
        ASSERT_THAT(marks, testing::SizeIs(1));
        writeFile("a/" + marks.front(), left);
        writeFile("a/Cootrafa.txt", "old\r\n");
        EXPECT_THAT(otherPays(), IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
        EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
        EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
    }

    writeFile("a/Cootrafa.txt", "old\r\n");
    leaveAsAKilledRun("a", "Cootrafa.txt", run, true);
    EXPECT_THAT(otherPays(),
                ElementsAre(AllOf(HasSubstr("que dejó un pago de otra compañía"),
                                  HasSubstr("si no, la quitará su próxima transferencia a esa carpeta"),
                                  Not(HasSubstr("en el equipo que la dejó")))));
    EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
    EXPECT_THAT(transfer().messages(), IsEmpty());
    expectPaid();
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
}

// Just after a run's commit, a clerk whose clearing window was open since before clears its period. The run, coming
// to put its file in place, finds its payment gone from the ledger: it says so, never that the payment is
// registered, and leaves the file in place as it was, whether or not the folder would have taken the rename.
TEST_F(AllOrNothing, ARunWhosePeriodIsClearedJustAfterItsCommitSaysSo) {
    const std::string target = home() + "/a/Cootrafa.txt";
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the rename refused" : "the rename taken");
        writeFile("a/Cootrafa.txt", "old\r\n");
        sql("DELETE FROM CHQT; DELETE FROM QVBCPEN; DELETE FROM QVBCCOR");
        std::ostringstream clerkSaw;
        host::Driver clerk(host::assemble({database(), home(), QVBC_MODULE}), clerkSaw);
        clerk.run("start QVBC0:WINEXTCHQT@F\n" + choosePeriod);
        if (refused) renamesFail(target);
        atCommit.answered = [&] {
            atCommit.answered = {};
            clerk.run("press Extraer");
        };
        const Lines told = transfer().messages();
        atCommit = {};
        ASSERT_THAT(told, ElementsAre(HasSubstr("Se borraron los pagos registrados de ese período mientras esta"
                                                " transferencia terminaba: el pago ya no está registrado, y su"
                                                " archivo " +
                                                target + " no se puso en su lugar.")));
        EXPECT_THAT(told[0], Not(HasSubstr("quedó registrado")));
        EXPECT_THAT(clerkSaw.str(), HasSubstr("Se quitó de la lista de espera el archivo"));
        EXPECT_THAT(ledger(), IsEmpty());
        EXPECT_THAT(waiting(), IsEmpty());
        EXPECT_THAT(query("SELECT CORRIDA FROM QVBCCOR"), IsEmpty());
        if (refused) std::filesystem::remove(target);
        EXPECT_EQ(file("a/Cootrafa.txt"), refused ? "<missing>" : "old\r\n");
        EXPECT_THAT(startAgain().messages(), IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt"), refused ? "<missing>" : "old\r\n");
        EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
        reopen();
    }
}

// Just after a run's commit, a colleague's start puts its file in place, and then a clerk clears its period. The
// run, coming to put its file in place, looks at it before it speaks: the file is in place, and the payment is no
// longer registered; it does not tell the clerk that the file was not put in place, which would have him pay again.
TEST_F(AllOrNothing, ARunWhoseFileIsPlacedAndThenItsPeriodClearedSaysSo) {
    const std::string target = home() + "/a/Cootrafa.txt";
    std::ostringstream clerkSaw;
    host::Driver clerk(host::assemble({database(), home(), QVBC_MODULE}), clerkSaw);
    clerk.run("start QVBC0:WINEXTCHQT@F\n" + choosePeriod);
    atCommit.answered = [&] {
        atCommit.answered = {};
        colleagueStarts();
        clerk.run("press Extraer");
    };
    const Lines told = transfer().messages();
    atCommit = {};
    ASSERT_THAT(told, ElementsAre(HasSubstr("Otro programa puso en su lugar el archivo " + target +
                                            " de este pago, pero después se borraron los pagos registrados de ese"
                                            " período: el pago ya no está registrado, aunque su archivo sí está en"
                                            " su lugar.")));
    EXPECT_THAT(told[0], Not(HasSubstr("no se puso en su lugar")));
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(ledger(), IsEmpty());
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
}

// Bancolombia's run pays periods 01 and 02 of one payroll in one file, which waits. A start that cannot find its
// copy names both periods; and whether the copy is lost or still there, clearing either period takes the whole
// payment away, the other period's rows too, and says so: no ledger row is left that no file holds, and no file is
// put in place that pays what the ledger no longer holds.
TEST_F(AllOrNothing, ARunOfSeveralPeriodsIsNamedAndClearedWhole) {
    const std::string target = home() + "/a/Ach.txt";
    const std::string bothPeriods =
        "set GLO:SLCMULTNOM 1\npress Seleccionar\n"
        "press Seleccionar Nóminas\npress ?CallLookup\npick 01 01\npress ?CallLookup:2\npick 2026 03 01\n"
        "press Seleccionar\n"
        "press Seleccionar Nóminas\npress ?CallLookup\npick 01 01\npress ?CallLookup:2\npick 2026 03 02\n"
        "press Seleccionar\n"
        "press Salir\n";
    const std::string payment =
        "del pago ya registrado de la nómina 01 01, períodos 2026 03 01 y 2026 03 02, banco 07.";
    struct Case {
        std::string name;
        bool lost;            // the copy
        std::string cleared;  // the period that the clerk clears
        std::string other;    // the period that goes with it
        bool stuck = false;   // the copy cannot be taken away
    };
    const Case cases[] = {
        {"the copy is lost, and the clerk clears the period that the receipt names", true, "02", "01"},
        {"the copy waits, and the clerk clears the other period", false, "01", "02"},
        {"the copy waits, cannot be taken away, and the clerk clears the other period", false, "01", "02", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        user.reset();
        resetCompany();
        reopen();
        renamesFail(target);
        user->run(
            "start RXBC0:ACHS@F\n" + bothPeriods +
            "lookup GLO:BCO\npick 07\nset GLO:OUPUT a:\\Ach.txt\nset LOC:EMPRESA Andina\nset LOC:NIT 890123456\n");
        out.str("");
        user->run("press Realiza Transferencia");
        EXPECT_THAT(Seen({0, out.str(), ""}).messages(), ElementsAre(HasSubstr("El pago quedó registrado")));
        atCommit = {};
        ASSERT_THAT(ledger("EMPLEADO, PERIODO"), ElementsAre("E1|01", "E1|02", "E2|01", "E3|01", "E3|01"));
        // Bank 51 paid both periods too, in a run whose file is in place.
        sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR) VALUES"
            " ('01', '01', '2026', '03', '01', 'X51', '51', 9), ('01', '01', '2026', '03', '02', 'X51', '51', 9)");
        std::filesystem::remove(target);
        if (each.lost) {
            std::filesystem::remove(copyOf(target));
            EXPECT_THAT(
                startAgain().messages(),
                ElementsAre(testing::AllOf(
                    HasSubstr(payment),
                    // No file lay there, nor does one now: it may have been put in place, sent and
                    // taken away.
                    HasSubstr("revise si el archivo, o lo que de él se envió al banco, tiene las líneas de la"
                              " nómina 01 01, períodos 2026 03 01 y 2026 03 02, banco 07: si las tiene, ese"
                              " pago ya está hecho y no debe hacerse de nuevo."))));
        }
        EXPECT_THAT(waiting(), ElementsAre(home() + "/a"));
        const std::string copy = copyOf(target);
        if (each.stuck) {
            // As root may remove any file, the copy is a folder that holds one.
            std::filesystem::remove(copy);
            std::filesystem::create_directories(copy + "/x");
        }

        out.str("");
        user->run("start QVBC0:WINEXTCHQT@F\n" +
                  replaceAll(choosePeriod, "pick 2026 03 01", "pick 2026 03 " + each.cleared) + "press Extraer");
        EXPECT_THAT(Seen({0, out.str(), ""}).messages(),
                    ElementsAre(testing::AllOf(
                        HasSubstr("Se quitó de la lista de espera el archivo de un pago de ese período que aún no"
                                  " estaba en su lugar.|Es el archivo " +
                                  target + ".|"),
                        HasSubstr("|Ese archivo pagaba también la nómina 01 01, período 2026 03 " + each.other +
                                  ": se borraron también los pagos registrados de ese período del banco 07, para"
                                  " que ningún archivo pague lo que ya no está registrado."),
                        each.stuck ? testing::Matcher<const std::string&>(
                                         HasSubstr("|No se pudo borrar su copia terminada, que quedó en " + copy +
                                                   ". Lo que paga ya no está registrado: no la envíe al banco, y"
                                                   " bórrela."))
                                   : Not(HasSubstr("No se pudo borrar")))));
        // The finished copy pays what the ledger no longer holds: it goes, or the clerk is told where it lies.
        EXPECT_EQ(std::filesystem::exists(copy), each.stuck);
        EXPECT_THAT(marksIn(home() + "/a"), testing::SizeIs(each.stuck ? 1 : 0));
        std::filesystem::remove_all(copy);
        // The clerk's period goes whole; of the other, the run's own bank's payments, and no other bank's.
        EXPECT_THAT(ledger("EMPLEADO, BANCO_G, PERIODO"), ElementsAre("X51|51|" + each.other));
        EXPECT_THAT(waiting(), IsEmpty());

        EXPECT_THAT(startAgain().messages(), IsEmpty());
        EXPECT_EQ(file("a/Ach.txt"), "<missing>");
        EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("X51"));
    }
}

// The commit's answer is lost, and the program remembers the run. Its next start reaches the same company under
// another spelling of its setting, and still says that the payment was registered.
TEST_F(AllOrNothing, ARunThatCouldNotBeConfirmedIsToldUnderAnySpellingOfItsCompany) {
    payWithTheAnswerLost();
    user.reset();
    const std::string spelling = anotherSpelling();
    std::ostringstream saw;
    { const host::Driver again(host::assemble({spelling, home(), QVBC_MODULE}), saw); }
    EXPECT_THAT(Seen({0, saw.str(), ""}).messages(), ElementsAre(HasSubstr(registered("a/Cootrafa.txt"))));
    EXPECT_THAT(startAgain().messages(), IsEmpty());
}

// What a start finds of the runs that programs of its home folder could not confirm, where the file that keeps one
// cannot be read: it says so at every start, with how to learn whether the payment was registered, and keeps the
// file.
TEST_F(AllOrNothing, ARememberedRunIsNeverDroppedUnheard) {
    for (const std::string& content : {std::string(), std::string("una línea"), std::string("\x01\x02\xff")}) {
        SCOPED_TRACE(cat("\"", content, "\""));
        writeFile("QVBCCOR-0123456789abcdef.txt", content);
        for (int start = 0; start < 2; ++start) {
            const Lines told = startAgain().messages();
            ASSERT_THAT(told,
                        ElementsAre(AllOf(HasSubstr("El programa guardó en " + home() +
                                                    "/QVBCCOR-0123456789abcdef.txt un pago cuyo registro no"
                                                    " pudo confirmar, pero ese archivo no se puede leer"),
                                          HasSubstr("el informe Soporte de la planilla de pago (Informes de la"
                                                    " última transferencia)"))));
            EXPECT_NE(file("QVBCCOR-0123456789abcdef.txt"), "<missing>");
        }
        std::filesystem::remove(home() + "/QVBCCOR-0123456789abcdef.txt");
    }
}

// A start checks the bytes of a waiting copy and, as it renames it, something that is no run of any company (a
// person, another program) puts another file under the copy's name, which no run ever writes but its own. What the
// start puts in place is the very file whose bytes it checked, the payment's; the other file it leaves as it is.
TEST_F(AllOrNothing, ACopyIsPutInPlaceOnlyAsTheFileWhoseBytesWereChecked) {
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace here";
    const std::string target = home() + "/a/Cootrafa.txt";
    renamesFail(target);
    transfer();
    const std::string copy = copyOf(target);
    std::filesystem::remove(target);
    user.reset();
    writeFile("nothing", "");
    // The start's rename of the copy is held back for a while, once it has opened the copy to check it.
    const std::string command =
        cat("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o '", home(), "/trace' -P '",
            copy, "' -e trace=openat,rename,renameat,renameat2 -e inject=rename,renameat,renameat2:",
            "delay_enter=3000000 '", QVBC_DRIVE, "' --db '", database(), "' --home '", home(), "' '", home(),
            "/nothing' >'", home(), "/start.out' 2>&1 &");
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int tries = 0; tries < 600 && file("trace").find("O_RDONLY") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    writeFile("a/otra.nuevo", "another company's copy\r\n");
    std::filesystem::rename(home() + "/a/otra.nuevo", copy);
    const auto shown = [&] {
        std::ostringstream text;
        text << std::ifstream(home() + "/start.out").rdbuf();
        return text.str();
    };
    for (int tries = 0; tries < 600 && shown().find("message") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_THAT(shown(), HasSubstr("Se puso en su lugar el archivo de un pago ya registrado"));
    expectPaid();
    EXPECT_EQ(file(copy), "another company's copy\r\n");
    EXPECT_THAT(waiting(), IsEmpty());
}

// A copy of the company's database, made before a payment whose commit's answer is lost, or after it, is a company
// of its own: a start on it never drops the run that the original could not confirm, though it tells it where the
// copy's own receipt does. The original's next start tells it.
TEST_F(AllOrNothing, ARunThatCouldNotBeConfirmedIsDroppedByNoCopyOfItsCompany) {
    for (const bool copiedAfter : {false, true}) {
        SCOPED_TRACE(copiedAfter ? "copied after the payment" : "copied before it");
        const std::string original = anotherPayrollDatabase(copiedAfter ? "despues" : "antes");
        std::string copy;
        if (!copiedAfter) copy = copyOfTheCompany(original, "copia_antes");
        {
            AtCommit theirs;
            std::ostringstream saw;
            host::Driver paying(watched(theirs, original), saw);
            paying.run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n");
            saw.str("");
            theirs.after = [&theirs] { theirs.lineDown = true; };
            paying.run("press Realiza Transferencia");
            ASSERT_THAT(Seen({0, saw.str(), ""}).messages(),
                        ElementsAre(HasSubstr("No se sabe si el pago quedó registrado")));
        }
        if (copiedAfter) copy = copyOfTheCompany(original, "copia_despues");

        if (copiedAfter) {
            EXPECT_THAT(startOn(copy), ElementsAre(HasSubstr(registered("a/Cootrafa.txt"))));
        } else {
            EXPECT_THAT(startOn(copy), IsEmpty());
        }
        EXPECT_THAT(startOn(copy), IsEmpty());
        EXPECT_THAT(startOn(original), ElementsAre(HasSubstr(registered("a/Cootrafa.txt"))));
        EXPECT_THAT(startOn(original), IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
        writeFile("a/Cootrafa.txt", "old\r\n");
    }
}

// A copy of the company's database, made before a payment whose file waits, its rename refused, is a company of its
// own: its run into that file leaves the original's copy and mark as they are, and stops, saying whose payment
// waits there; the original's next start puts the copy in place.
TEST_F(AllOrNothing, ACopyOfTheCompanyLeavesTheOriginalsWaitingCopyAsItIs) {
    const std::string original = anotherPayrollDatabase("original");
    const std::string copy = copyOfTheCompany(original, "copia");
    const std::string target = home() + "/a/Cootrafa.txt";
    const std::string script =
        "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia";
    payWithTheRenameRefused(original, script);
    const std::string waitingCopy = file(copyOf("a/Cootrafa.txt"));
    ASSERT_EQ(waitingCopy.size(), 3 * 32);
    const Lines marks = marksIn(home() + "/a");
    ASSERT_THAT(marks, testing::SizeIs(1));

    std::ostringstream saw;
    {
        host::Driver onTheCopy(host::assemble({copy, home(), QVBC_MODULE}), saw);
        onTheCopy.run(script);
    }
    EXPECT_THAT(Seen({0, saw.str(), ""}).messages(), ElementsAre(HasSubstr("que dejó un pago de otra compañía")));
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), waitingCopy);
    EXPECT_EQ(marksIn(home() + "/a"), marks);
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");

    EXPECT_THAT(startOn(original), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
}

// The company's database is copied while a payment that adds its lines to a file waits, its rename refused. The
// copy, a company of its own, never takes the original's waiting copy for its own: its start leaves it as it is,
// and says why; its run into that file stops, saying whose payment waits there; the original's start puts it in
// place, and the file holds the payment's lines once.
TEST_F(AllOrNothing, ACopyMadeWhileAPaymentWaitsLeavesItToTheOriginal) {
    const std::string original = anotherPayrollDatabase("original");
    const std::string target = home() + "/a/Cootrafa.txt";
    const std::string script =
        "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\nset GLO:BORRA N\npress Realiza Transferencia";
    payWithTheRenameRefused(original, script);
    writeFile("a/Cootrafa.txt", "old\r\n");
    const std::string waitingCopy = file(copyOf("a/Cootrafa.txt"));
    const std::string copy = copyOfTheCompany(original, "copia");

    EXPECT_THAT(startOn(copy), ElementsAre(HasSubstr("Un archivo de un pago ya registrado esperaba su lugar cuando"
                                                     " estaba allí: " +
                                                     target)));
    EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), waitingCopy);
    EXPECT_THAT(startOn(copy), IsEmpty());
    std::ostringstream saw;
    {
        host::Driver onTheCopy(host::assemble({copy, home(), QVBC_MODULE}), saw);
        onTheCopy.run(script);
    }
    EXPECT_THAT(Seen({0, saw.str(), ""}).messages(), ElementsAre(HasSubstr("que dejó un pago de otra compañía")));
    EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n");

    EXPECT_THAT(startOn(original), ElementsAre(HasSubstr("Se puso en su lugar el archivo")));
    EXPECT_EQ(file("a/Cootrafa.txt"), "old\r\n" + waitingCopy.substr(5));
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
}

// The company's database is moved, and so gets a new code, after a run of its was killed just before its commit,
// its mark whole. The code that it had stays its own: its next run into that folder takes the run's copy and mark
// away, and pays, where they would otherwise stand in its way for good as another company's.
TEST_F(AllOrNothing, AChangeOfTheCompanysCodeCostsNothing) {
    const std::string before = anotherPayrollDatabase("antes");
    EXPECT_THAT(startOn(before), IsEmpty());
    const std::string code =
        Database([&] { return host::connect(before); }).texts(Sql("SELECT CODIGO FROM QVBCCIA")).at(0).at(0);
    const std::string run = "0123456789abcdef0123456789abcdef";
    std::string text = markHeading("Compañía Andina", before);
    addToMark(text, {"10:0123456789abcdef", "Cootrafa.txt"});
    endMark(text);
    writeFile("a/.corrida-" + Mark::of(code, run, home() + "/a").name(), text);
    writeFile("a/Cootrafa.txt." + run + ".nuevo", "half a file");

    const std::string after = movedCompany(before, "despues");
    EXPECT_THAT(startOn(after), IsEmpty());
    EXPECT_THAT(Database([&] { return host::connect(after); }).texts(Sql("SELECT CODIGO FROM QVBCCIA")),
                ElementsAre(ElementsAre(Not(code))));
    std::ostringstream saw;
    {
        host::Driver moved(host::assemble({after, home(), QVBC_MODULE}), saw);
        moved.run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia");
    }
    EXPECT_THAT(Seen({0, saw.str(), ""}).messages(), IsEmpty());
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());
}

// A copy of the company's database that keeps its code, as one found where nothing tells whether it is a copy, may
// leave under that code a whole mark, of a payment that it registered. The company's run leaves that mark and its
// copy as they are: they are the other database's to put in place.
TEST_F(AllOrNothing, AWholeMarkThatAnotherDatabaseLeftUnderTheCompanysCodeIsLeftToIt) {
    EXPECT_THAT(startAgain().messages(), IsEmpty());
    const std::string code = query("SELECT CODIGO FROM QVBCCIA").at(0);
    const std::string run = "0123456789abcdef0123456789abcdef";
    std::string text = markHeading("Compañía Andina", "r:\\nomina.db");
    addToMark(text, {"8:0123456789abcdef", "Cootrafa.txt"});
    endMark(text);
    const std::string mark = ".corrida-" + Mark::of(code, run, home() + "/a").name();
    writeFile("a/" + mark, text);
    writeFile("a/Cootrafa.txt." + run + ".nuevo", "its copy");

    EXPECT_THAT(transfer().messages(), IsEmpty());
    expectPaid();
    EXPECT_EQ(file("a/Cootrafa.txt." + run + ".nuevo"), "its copy");
    EXPECT_THAT(marksIn(home() + "/a"), ElementsAre(mark));
}

// The company's code changed after a run whose commit could not be confirmed, as when its row is changed by hand,
// and its next start cannot ask whether the commit was made: it says so all the same, whosever the run may be,
// since a silence would tell the clerk that the payment was not registered.
TEST_F(AllOrNothing, AStartThatCannotTellWhetherARememberedRunWasMadeAlwaysSaysSo) {
    payWithTheAnswerLost();
    for (const auto& each : std::filesystem::directory_iterator(home())) {
        const std::string name = each.path().filename().string();
        if (!name.starts_with("QVBCCOR-")) continue;
        writeFile(name, "otrocodigo\n" + split(file(name), '\n').at(1) + "\n");
    }
    atCommit.seen = [&](std::string_view statement) {
        if (statement != "LOCK") return;
        atCommit.lineDown = true;
        atCommit.reconnects = false;
    };
    out.str("");
    reopen();
    atCommit = {};
    EXPECT_THAT(Seen({0, out.str(), ""}).messages(),
                ElementsAre(HasSubstr("Todavía no se sabe si quedó registrado el pago del archivo " + home() +
                                      "/a/Cootrafa.txt")));
}

// The program starts while the company's code cannot be read: it says so, and what it cannot do without it, and
// opens all the same. A run then finds another program holding the database alone as it reads the code, past its
// patience: it says so and changes nothing, and pays once the other program has ended.
TEST_F(AllOrNothing, ARunThatCannotReadItsCompanysCodeSaysWhyAndChangesNothing) {
    AtCommit theirs;
    theirs.refuses = [](const Sql& sql) { return sql.pattern().find("QVBCCIA") != std::string::npos; };
    std::ostringstream saw;
    user.reset();
    user.emplace(watched(theirs, anotherSpelling()), saw);
    EXPECT_THAT(Seen({0, saw.str(), ""}).messages(),
                ElementsAre(AllOf(HasSubstr("No se pudo leer en la base de datos de la compañía el código que la"
                                            " distingue de las otras (tabla QVBCCIA): "),
                                  HasSubstr("Sin él, este programa no genera archivos de pagos"),
                                  HasSubstr("No se cambió nada."))));

    theirs.refuses = {};
    theirs.heldAlone = "QVBCCIA";
    user->run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n");
    saw.str("");
    user->run("press Realiza Transferencia");
    const Seen seen{0, saw.str(), ""};
    EXPECT_THAT(seen.lines("window"), Contains("Lectura en espera"));
    expectNothingChanged(seen,
                         "Otro programa sigue escribiendo en la base de datos de la compañía: no se pudo leerla.|No"
                         " se cambió nada. Intente de nuevo cuando el otro termine.");
    EXPECT_THAT(marksIn(home() + "/a"), IsEmpty());

    theirs.heldAlone.clear();
    user->run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n");
    saw.str("");
    user->run("press Realiza Transferencia");
    EXPECT_THAT(Seen({0, saw.str(), ""}).messages(), IsEmpty());
    expectPaid();
}

// The commit's answer is lost, the commit made or not, and the program's folder cannot take the note that would
// have its next start tell: the clerk is told so, and how to learn whether the payment was registered; the report
// that it names lists the payment where it was registered, and not where it was not.
TEST_F(AllOrNothing, ARunWhoseNoteCannotBeKeptSaysHowToLearnWhetherItWasRegistered) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto folderFull = [&] {
        const rlimit full{0, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    };
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "made" : "not made");
        if (made) {
            atCommit.after = [&] {
                atCommit.lineDown = true;
                folderFull();
            };
        } else {
            atCommit.before = [&] {
                atCommit.lineDown = true;
                folderFull();
                throw Sql("COMMIT").refused("server closed the connection unexpectedly");
            };
        }
        const Seen seen = transfer();
        setrlimit(RLIMIT_FSIZE, &before);
        atCommit = {};
        EXPECT_THAT(
            seen.messages(),
            ElementsAre(AllOf(HasSubstr("No se sabe si el pago quedó registrado: se perdió la conexión con la"
                                        " base de datos al confirmarlo, y el programa no pudo guardar la nota"
                                        " con que lo diría la próxima vez que se abra"),
                              HasSubstr("No haga de nuevo la transferencia sin saberlo. Para saber si quedó"
                                        " registrado"),
                              HasSubstr("el informe Soporte de la planilla de pago (Informes de la última"
                                        " transferencia)"),
                              Not(HasSubstr("si no dice nada")))));
        const std::string sheet = paymentSheet();
        EXPECT_EQ(sheet.find("71234567") != std::string::npos, made) << sheet;
        EXPECT_EQ(sheet.find("43111222") != std::string::npos, made) << sheet;
        EXPECT_EQ(ledger("EMPLEADO"), made ? Lines({"E1", "E2", "E3"}) : Lines({"OLD"}));
    }
}

}  // namespace
}  // namespace qvbc::test
