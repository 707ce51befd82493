// The files of a run stay beside their places until the ledger is committed: what happens to them meanwhile, and
// what may never be one of them.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "common/text.h"
#include "drive/driver.h"
#include "runtime/database/engines.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

namespace fs = std::filesystem;

// A folder's hold that tells when it is let go of.
class WatchedHold final : public Files::FolderHold {
public:
    WatchedHold(std::unique_ptr<Files::FolderHold> real, std::ostream& seen, std::string_view folder)
        : real_(std::move(real)), seen_(seen), folder_(folder) {}
    ~WatchedHold() override {
        real_.reset();
        seen_ << "let go\t" << folder_ << "\n";
    }
    WatchedHold(const WatchedHold&) = delete;
    WatchedHold& operator=(const WatchedHold&) = delete;

private:
    std::unique_ptr<Files::FolderHold> real_;
    std::ostream& seen_;
    std::string folder_;
};

// The machine's files, with a hand in the middle of a run: after the second file is staged, the first goes.
class WatchedFiles final : public Files {
public:
    explicit WatchedFiles(std::shared_ptr<Files> real) : real_(std::move(real)) {}

    [[nodiscard]] std::string resolve(std::string_view name) const override { return real_->resolve(name); }
    [[nodiscard]] std::string inHome(std::string_view name) const override { return real_->inHome(name); }
    [[nodiscard]] std::vector<std::string> namesInHome(std::string_view prefix) const override {
        return real_->namesInHome(prefix);
    }
    void removeFromHome(std::string_view name) override { real_->removeFromHome(name); }
    [[nodiscard]] bool exists(std::string_view name) const override { return real_->exists(name); }
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const override {
        return real_->read(name);
    }
    [[nodiscard]] ReadToAppend readToAppend(std::string_view name) const override {
        return real_->readToAppend(name);
    }
    LogFile& log(std::string_view name) override { return real_->log(name); }

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) override {
        return real_->stage(name, bytes);
    }

    std::unique_ptr<Staging> stageTogether(std::string_view run) override;

    void makeLasting(std::string_view folder) override {
        lasting.emplace_back(folder);
        real_->makeLasting(folder);
    }
    LeftOver placeLeftOver(const std::string& target, std::string_view run, std::string_view identity,
                           std::string_view recorded) override {
        return real_->placeLeftOver(target, run, identity, recorded);
    }
    [[nodiscard]] bool holdsCopy(const std::string& target, std::string_view identity) const override {
        return real_->holdsCopy(target, identity);
    }
    [[nodiscard]] bool copyBeside(const std::string& target, std::string_view run) const override {
        return real_->copyBeside(target, run);
    }
    void removeCopy(const std::string& target, std::string_view run) override { real_->removeCopy(target, run); }
    void removeCopiesOf(std::string_view folder, std::string_view run) override {
        real_->removeCopiesOf(folder, run);
    }
    std::unique_ptr<HeldMark> mark(std::string_view folder, std::string_view name, std::string_view text) override {
        return real_->mark(folder, name, text);
    }
    LetGo clearIfLetGo(std::string_view folder, std::string_view name, const ClearMark& clear) override {
        return real_->clearIfLetGo(folder, name, clear);
    }
    std::unique_ptr<FolderHold> holdFolder(std::string_view folder, std::chrono::milliseconds patience) override {
        holds.emplace_back(folder);
        std::unique_ptr<FolderHold> real = real_->holdFolder(folder, patience);
        if (!real || seenBy == nullptr) return real;
        return std::make_unique<WatchedHold>(std::move(real), *seenBy, folder);
    }
    void unmark(std::string_view folder, std::string_view name) noexcept override { real_->unmark(folder, name); }
    [[nodiscard]] std::vector<std::string> marksIn(std::string_view folder) const override {
        return real_->marksIn(folder);
    }
    [[nodiscard]] std::optional<std::string> markText(std::string_view folder,
                                                      std::string_view name) const override {
        return real_->markText(folder, name);
    }

    void staging(std::string_view name, std::string_view run) {
        staged_.push_back(copyOf(resolve(name), run));
        if (removesFirst && staged_.size() == 2) fs::remove(staged_.front());
    }

    bool removesFirst = false;
    Lines lasting;  // the folders, as often as they were synced, and "staged" when the staged files were
    // Once the ledger is committed, before the first rename: another program changes a file meanwhile.
    std::function<void()> beforeTheRenames;
    // The folder refuses the renames, as while the bank's upload program holds the file.
    bool refusesRenames = false;
    // Where the letting go of each folder's hold is told, among what the program shows.
    std::ostream* seenBy = nullptr;
    Lines holds;  // the folders, in the order in which their holds were asked for

private:
    std::shared_ptr<Files> real_;
    Lines staged_;
};

// A staged file, as WatchedFiles has its renames go.
class WatchedStagedFile final : public StagedFile {
public:
    WatchedStagedFile(WatchedFiles& files, std::string_view run, std::unique_ptr<StagedFile> real)
        : files_(files), run_(run), real_(std::move(real)) {}

    void checkIntact() const override { real_->checkIntact(); }
    LeftOver publish() override {
        if (files_.beforeTheRenames) std::exchange(files_.beforeTheRenames, {})();
        if (!files_.refusesRenames) return real_->publish();
        real_->keep();
        throw Failure(cat("No se pudo poner en su lugar el archivo ", target(),
                          ": el archivo está en uso.|El archivo terminado quedó en ", copyOf(target(), run_)));
    }
    void keep() override { real_->keep(); }
    [[nodiscard]] std::string folder() const override { return real_->folder(); }
    [[nodiscard]] std::string target() const override { return real_->target(); }
    [[nodiscard]] std::string identity() const override { return real_->identity(); }
    [[nodiscard]] std::string recorded() const override { return real_->recorded(); }

private:
    WatchedFiles& files_;
    std::string run_;
    std::unique_ptr<StagedFile> real_;
};

class WatchedStaging final : public Staging {
public:
    WatchedStaging(WatchedFiles& files, std::string_view run, std::unique_ptr<Staging> real)
        : files_(files), run_(run), real_(std::move(real)) {}

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes,
                                      const std::optional<BuiltOn>& builtOn) override {
        auto staged = std::make_unique<WatchedStagedFile>(files_, run_, real_->stage(name, bytes, builtOn));
        files_.staging(name, run_);
        return staged;
    }

    void makeLasting() override {
        files_.lasting.emplace_back("staged");
        real_->makeLasting();
    }

private:
    WatchedFiles& files_;
    std::string run_;
    std::unique_ptr<Staging> real_;
};

std::unique_ptr<Staging> WatchedFiles::stageTogether(std::string_view run) {
    return std::make_unique<WatchedStaging>(*this, run, real_->stageTogether(run));
}

// What a trace of the program's calls tells of the new files of a folder: whether each copy's name, and each
// rename, was on disk before the next commit. A copy is made by an exclusive create, and its name or a rename is on
// disk once the folder is synced, or the whole disk that holds it through a file or folder of it or above it. On
// SQLite the commit is the deletion of the journal; on the server, the message that asks for it.
struct Durability {
    int copies = 0;
    int marks = 0;  // whose name and whole text must be on disk too
    int renames = 0;
    int commits = 0;  // since the first copy or rename
    Lines notOnDisk;  // at a commit
};

Durability durabilityIn(const std::string& trace, const std::string& folder, const std::string& database) {
    // Each line: the thread, the call and its answer, every handle with the name of what it opened. A call cut
    // into two lines by another thread's is named in the first.
    static const std::regex created(R"re(^\d+ +openat\([^"]*"([^"]*)\.nuevo", O_WRONLY\|O_CREAT\|O_EXCL)re");
    static const std::regex renamed(R"re(^\d+ +rename[a-z0-9]*\(.*"([^"]*)\.nuevo")re");
    static const std::regex marked(
        R"re(^\d+ +openat\([^"]*"([^"]*/\.corrida-[^"]*)", O_RDWR\|O_CREAT\|O_EXCL[^)]*\) = \d)re");
    static const std::regex written(R"re(^\d+ +pwrite64\(\d+<([^>]*/\.corrida-[^>]*)>)re");
    static const std::regex synced(R"re(^\d+ +(fsync|fdatasync|syncfs)\(\d+<([^>]*)>)re");
    const std::string journal = "\"" + database + "-journal\"";
    const auto inFolder = [&](const std::string& path) { return fs::path(path).parent_path() == folder; };
    const auto isCommit = [&](const std::string& line) {
        if (line.find("unlink") != std::string::npos) return line.find(journal) != std::string::npos;
        return line.find(" sendto(") != std::string::npos && line.find("\\vCOMMIT\\0\"") != std::string::npos;
    };
    Durability seen;
    std::set<std::string> pending;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, created) && inFolder(found[1])) {
            ++seen.copies;
            pending.insert(cat("the name of ", found[1].str(), ".nuevo"));
        } else if (std::regex_search(line, found, marked) && inFolder(found[1])) {
            ++seen.marks;
            pending.insert(cat("the name of ", found[1].str()));
        } else if (std::regex_search(line, found, written) && inFolder(found[1])) {
            pending.insert(cat("the text of ", found[1].str()));
        } else if (std::regex_search(line, found, renamed) && inFolder(found[1])) {
            ++seen.renames;
            pending.insert(cat("the rename of ", found[1].str(), ".nuevo"));
        } else if (std::regex_search(line, found, synced)) {
            const std::string path = found[2];
            if ((found[1] == "fsync" && path == folder) ||
                (found[1] == "syncfs" && (path.starts_with(folder + "/") || (folder + "/").starts_with(path)))) {
                std::erase_if(pending, [](const std::string& each) { return !each.starts_with("the text of "); });
                if (found[1] == "syncfs") pending.clear();
            } else if (found[1] != "syncfs") {
                pending.erase(cat("the text of ", path));
            }
        } else if (isCommit(line) && seen.copies + seen.renames > 0) {
            ++seen.commits;
            seen.notOnDisk.insert(seen.notOnDisk.end(), pending.begin(), pending.end());
            pending.clear();
        }
    }
    return seen;
}

class StagedFiles : public PayrollTest {
protected:
    StagedFiles() { open(); }

    // An earlier payment in the ledger, and the program on the company, its files watched.
    void open() {
        sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07', 5)");
        host::Machine machine = host::assemble({database(), home(), QVBC_MODULE});
        files = std::make_shared<WatchedFiles>(machine.files);
        machine.files = files;
        user.emplace(std::move(machine), out);
    }

    // The run's script, as the clerk presses to pay; what the program showed.
    Seen pay(const std::string& script) {
        user->run(script);
        out.str("");
        user->run("press Realiza Transferencia");
        return {0, out.str(), ""};
    }

    // BOFA writes a file for each employee.
    Seen payEachInAFile(const std::string& fields = "") {
        return pay("start QVBC0:BCOBOFA@F\n" + choosePeriod +
                   "lookup GLO:BCO\npick 07 01 400123456\nset GLO:OUPUT c:\\pagos\\\n" + fields);
    }

    // Runs the script in qvbc-drive, with a trace of its calls to the disk; as the clerk "nobody" if asked, who
    // must own the scratch folder then. What it showed.
    std::string traced(const std::string& script, bool asClerk = false) {
        writeFile("script", script);
        // The leak check of a sanitized build does not run under a tracer.
        const std::string command = cat(
            "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ",
            asClerk ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "",
            "strace -f -qq -y -s 64 -e trace=openat,fsync,fdatasync,syncfs,pwrite64,rename,renameat,renameat2,unlink,",
            "unlinkat,", "sendto -o '", home(), "/trace' '", QVBC_DRIVE, "' --db '", database(), "' --home '",
            home(), "' '", home(), "/script' >'", home(), "/seen' 2>&1");
        const int status = std::system(command.c_str());
        std::ostringstream seen;
        seen << std::ifstream(home() + "/seen").rdbuf();
        EXPECT_EQ(status, 0) << seen.str();
        return seen.str();
    }

    // Whether the program can be traced here, and run by "nobody" if asked, which only root can do.
    static bool canTrace(bool asClerk = false) {
        if (asClerk && geteuid() != 0) return false;
        const std::string command = cat(asClerk ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "",
                                        "strace -o /dev/null test -x '", QVBC_DRIVE, "' >/dev/null 2>&1");
        return std::system(command.c_str()) == 0;
    }

    // The company as it was, with the program started on it again.
    void startAfresh() {
        user.reset();
        resetCompany();
        open();
    }

    // What the program tells as it is opened again on the company.
    Lines startAgain() {
        user.reset();
        std::ostringstream saw;
        { const host::Driver starting(host::assemble({database(), home(), QVBC_MODULE}), saw); }
        return Seen{0, saw.str(), ""}.messages();
    }

    std::shared_ptr<WatchedFiles> files;
    std::ostringstream out;
    std::optional<host::Driver> user;
};

// What another program does to a file while a payment's lines wait to be added to it: the bank's upload program
// sends it and empties it, or takes it away; a clerk edits it and puts its times back; another program adds its
// own lines. Each answers what the file then holds.
std::string bytesOf(const fs::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

struct FileChange {
    std::string name;
    std::function<std::string(const fs::path&)> change;
};
const std::vector<FileChange> changesOfAFile = {
    {"left as it was", [](const fs::path& path) { return bytesOf(path); }},
    {"sent and emptied",
     [](const fs::path& path) {
         fs::resize_file(path, 0);
         return std::string();
     }},
    {"deleted",
     [](const fs::path& path) {
         fs::remove(path);
         return std::string();
     }},
    {"moved away",
     [](const fs::path& path) {
         fs::rename(path, path.string() + ".enviado");
         return std::string();
     }},
    {"rewritten in place with its times put back",
     [](const fs::path& path) {
         const fs::file_time_type modified = fs::last_write_time(path);
         std::string held = bytesOf(path);
         held[0] = 'X';
         std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << held[0];
         fs::last_write_time(path, modified);
         return held;
     }},
    {"added to by another program",
     [](const fs::path& path) {
         std::ofstream(path, std::ios::app | std::ios::binary) << "otro\r\n";
         return bytesOf(path);
     }},
};

TEST_F(StagedFiles, OneThatVanishesBeforeTheCommitUndoesTheRunAndIsNamed) {
    fs::create_directories(home() + "/c/pagos");
    files->removesFirst = true;
    const Seen seen = payEachInAFile();

    EXPECT_THAT(seen.output,
                testing::ContainsRegex(home() + "/c/pagos/TE1\\.TXT\\.[0-9a-f]{32}\\.nuevo desapareció"));
    EXPECT_THAT(ledger(), ElementsAre("OLD|07|5"));
    EXPECT_THAT(fs::is_empty(home() + "/c/pagos"), true);
}

TEST_F(StagedFiles, AFolderOfManyIsSyncedOnceBeforeTheCommitAndOnceAfterTheirRenames) {
    fs::create_directories(home() + "/c/pagos");
    payEachInAFile();

    EXPECT_EQ(file("c/pagos/TE3.TXT").empty(), false);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
    EXPECT_THAT(files->lasting, ElementsAre("staged", home() + "/c/pagos"));
}

// After a power cut the commit may survive while a copy's name in its folder does not: so the folder is synced
// once its copy is written, before the ledger is committed, though a run of a few files syncs each file too; and
// again after the renames, before the list of waiting copies loses them. The run's mark, its name and its whole
// text, which tells that the run may be committed, are on disk before the commit too.
TEST_F(StagedFiles, EachCopyAndTheNameOfItAreOnDiskBeforeTheCommit) {
    if (!canTrace()) GTEST_SKIP() << "strace cannot trace here";
    traced("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia\n");

    const Durability seen = durabilityIn(file("trace"), home() + "/a", database());
    EXPECT_EQ(seen.copies, 1);
    EXPECT_EQ(seen.marks, 1);
    EXPECT_EQ(seen.renames, 1);
    EXPECT_GE(seen.commits, 1) << "the trace shows no commit";
    EXPECT_THAT(seen.notOnDisk, IsEmpty());
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
}

// A clerk who is not root pays into a folder of another user's that he may write but not read, so that it cannot
// be opened to be synced: the disk that holds it is, whether the run writes a few files, each synced, or many.
TEST_F(StagedFiles, AFolderThatMayBeWrittenButNotReadHasItsCopiesOnDiskBeforeTheCommit) {
    if (!canTrace(true)) GTEST_SKIP() << "no clerk who is not root can be traced here";
    const std::string bofa =
        "start QVBC0:BCOBOFA@F\n" + choosePeriod + "lookup GLO:BCO\npick 07 01 400123456\nset GLO:OUPUT a:\\\n";
    // Bank 07 pays three of the company's employees and the others: Cootrafa in one file, BOFA in one for each.
    const struct {
        std::string script;
        int others;
        std::size_t files;
    } runs[] = {
        {"start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n", 1, 1},
        {bofa, 1, 4},
        {bofa, 17, 20},
    };
    ASSERT_EQ(std::system(cat("chown -R nobody:nogroup '", home(), "'").c_str()), 0);
    const fs::path folder = home() + "/a";
    for (const auto& run : runs) {
        SCOPED_TRACE(cat(run.files, " files"));
        sql(
            cat("DELETE FROM EMP WHERE EMPLEADO LIKE 'X%'; DELETE FROM MLQ WHERE EMPLEADO LIKE 'X%';"
                "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, DOCTO_IDENT, FORMAPAGO, BANCO, SUCURSAL, CTA_BCO,"
                " TIPO_CTA) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ",
                run.others,
                ") SELECT 'X' || I, '01', '01', '7' || I, 'T', '07', '01', '4' || I, 'A' FROM N;"
                "INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, NATURALEZA, VALOR, CONCEPTO)"
                " SELECT '01', '01', '2026', '03', '01', EMPLEADO, '1', 1000, '1000' FROM EMP"
                " WHERE EMPLEADO LIKE 'X%'"));
        fs::remove_all(folder);
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms(0733));
        const std::string shown = traced(run.script + "press Realiza Transferencia\n", true);

        EXPECT_THAT(shown, Not(HasSubstr("Revise")));
        const Durability seen = durabilityIn(file("trace"), folder.string(), database());
        EXPECT_EQ(seen.copies, run.files);
        EXPECT_EQ(seen.marks, 1);
        EXPECT_EQ(seen.renames, run.files);
        EXPECT_GE(seen.commits, 1) << "the trace shows no commit";
        EXPECT_THAT(seen.notOnDisk, IsEmpty());
        EXPECT_EQ(std::ranges::distance(fs::directory_iterator(folder)), run.files);
    }
}

// The disk does not say that the rename in the folder will last: its sync after the rename fails. The clerk is told
// that the payment is registered and that its file waits, and the list keeps it, so that after a power cut that
// undid the rename the next start finds the copy; the next start, finding it in place, makes that last and takes
// it off.
TEST_F(StagedFiles, ARenameWhoseFolderCannotBeSyncedKeepsItsFileListed) {
    if (!canTrace()) GTEST_SKIP() << "strace cannot trace here";
    const std::string folder = home() + "/a";
    fs::create_directories(folder);
    writeFile("script",
              "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia\n");
    // The folder is synced once before the commit, for the copy's name, and once after the rename.
    const std::string command =
        cat("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o /dev/null -P '", folder,
            "' -e trace=fsync,syncfs -e inject=fsync,syncfs:error=EIO:when=2 '", QVBC_DRIVE, "' --db '", database(),
            "' --home '", home(), "' '", home(), "/script' >'", home(), "/seen' 2>&1");
    const int status = std::system(command.c_str());
    std::ostringstream seen;
    seen << std::ifstream(home() + "/seen").rdbuf();
    ASSERT_EQ(status, 0) << seen.str();

    // In place: the clerk is told so, and that the next start confirms it, never to pay again.
    EXPECT_THAT(seen.str(), HasSubstr("El pago quedó registrado y su archivo está en su lugar, pero el disco no"
                                      " confirmó que quede así.|No se pudo asegurar en el disco que el archivo " +
                                      folder +
                                      "/Cootrafa.txt quedara en su lugar: el disco no respondió bien.|Abra de nuevo"
                                      " el programa, que lo confirmará. No haga de nuevo la transferencia."));
    EXPECT_THAT(seen.str(), Not(HasSubstr("borre los pagos")));
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(query("SELECT CARPETA FROM QVBCPEN"), ElementsAre(folder));

    // The next start, which finds the file in place, syncs its folder before it takes it off the list.
    user.reset();
    writeFile("nothing", "");
    const std::string start =
        cat("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o '", home(),
            "/started' -P '", folder, "' -e trace=fsync,syncfs '", QVBC_DRIVE, "' --db '", database(), "' --home '",
            home(), "' '", home(), "/nothing' >/dev/null 2>&1");
    ASSERT_EQ(std::system(start.c_str()), 0);
    EXPECT_THAT(file("started"), HasSubstr("fsync("));
    EXPECT_THAT(query("SELECT CARPETA FROM QVBCPEN"), IsEmpty());
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
}

// As on the suite's own system, ".." stops at the root of a drive: a:\..\demo.sqlite is a:\demo.sqlite. A name
// leads to the same file whether a run writes it or the test shell opens it as the company's database, as the
// desktop program's setting does.
TEST_F(StagedFiles, ANameWithADriveLeadsToOneFileAsARunsAndAsTheDatabase) {
    const std::pair<const char*, const char*> names[] = {
        {"a:\\..\\demo.sqlite", "a/demo.sqlite"},
        {"C:\\..\\..\\x", "c/x"},
        {"a:\\pagos\\..\\..\\nomina.db", "a/nomina.db"},
        {"a:..\\otra.db", "a/otra.db"},
        {"b:/./datos/x.db", "b/datos/x.db"},
    };
    for (const auto& [name, leadsTo] : names) {
        SCOPED_TRACE(name);
        const fs::path path = fs::path(home()) / leadsTo;
        fs::create_directories(path.parent_path());
        user->run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\nset GLO:OUPUT " + name +
                  "\npress Realiza Transferencia\n");
        EXPECT_EQ(file(leadsTo).size(), 3 * 32);
        fs::remove(path);

        const Seen seen = runDrive(home(), name, "");
        EXPECT_EQ(seen.status, 0) << seen.errors;
        EXPECT_TRUE(fs::is_regular_file(path));
    }
}

// A run of the company that was killed before its commit left its copies and marks beside the files; the next
// run into that folder clears them away. What no run of the company left there stays as it is.
TEST_F(StagedFiles, WhatAKilledRunLeftIsClearedAway) {
    fs::create_directories(home() + "/c/pagos");
    payEachInAFile();
    leaveAsAKilledRun("c/pagos", "TE1.TXT");
    leaveAsAKilledRun("c/pagos", "TE2.TXT", "fedcba9876543210fedcba9876543210");
    writeFile("c/pagos/TE1.TXT.nuevo", "a file of somebody else's");
    payEachInAFile();

    EXPECT_THAT(file("c/pagos/TE1.TXT"), HasSubstr("\r\n/12345678901\r\n"));
    EXPECT_THAT(file("c/pagos/TE2.TXT"), HasSubstr("\r\n/00987654321\r\n"));
    for (const char* left : {"c/pagos/TE1.TXT", "c/pagos/TE2.TXT"}) {
        EXPECT_EQ(file(copyOf(left)), "<missing>") << left;
    }
    EXPECT_EQ(file("c/pagos/TE1.TXT.nuevo"), "a file of somebody else's");
    for (const auto& each : fs::directory_iterator(home() + "/c/pagos")) {
        EXPECT_FALSE(each.path().filename().string().starts_with(".corrida-")) << each.path();
    }
}

// The clerk's folder is a link, which he points elsewhere between two runs of the same program.
TEST_F(StagedFiles, AFolderThatIsPointedElsewhereGetsTheNextRunsFiles) {
    fs::create_directories(home() + "/enero");
    fs::create_directories(home() + "/febrero");
    fs::create_directories(home() + "/c");
    fs::create_directory_symlink(home() + "/enero", home() + "/c/pagos");
    payEachInAFile();
    fs::remove(home() + "/c/pagos");
    fs::create_directory_symlink(home() + "/febrero", home() + "/c/pagos");
    fs::remove(home() + "/enero/TE1.TXT");

    payEachInAFile();

    EXPECT_EQ(file("enero/TE1.TXT"), "<missing>");
    EXPECT_THAT(file("febrero/TE1.TXT"), HasSubstr("\r\n/12345678901\r\n"));
}

// A payment's lines wait to be added to a:\Cootrafa.txt, its rename refused, and another program changes the file
// before the clerk opens the program again as he was told. The start adds the payment's own lines after what the
// file holds by then: never the file as the run read it, which would send again what was sent, or take away what
// another program added. The same where the file changes in the moment between the commit and the rename.
TEST_F(StagedFiles, AWaitingCopyGoesOnlyOverTheFileThatItWasBuiltOn) {
    const fs::path target = home() + "/a/Cootrafa.txt";
    const std::string earlier = "held\r\n";  // what the file held when the run read it
    const std::string script = "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\nset GLO:BORRA N\n";
    for (const bool atAStart : {true, false}) {
        for (const FileChange& each : changesOfAFile) {
            SCOPED_TRACE(cat(atAStart ? "at a start, " : "just after the commit, ", each.name));
            startAfresh();
            fs::remove_all(home() + "/a");
            fs::create_directories(home() + "/a");
            writeFile("a/Cootrafa.txt", earlier);
            std::string now;
            std::string copy;
            files->refusesRenames = atAStart;
            if (!atAStart) {
                files->beforeTheRenames = [&] {
                    copy = file(copyOf(target.string()));
                    now = each.change(target);
                };
            }
            const Lines told = pay(script).messages();
            if (atAStart) {
                ASSERT_THAT(told,
                            ElementsAre(HasSubstr("El pago quedó registrado, pero un archivo espera su lugar")));
                copy = file(copyOf(target.string()));
                now = each.change(target);
            }
            // The copy is the file as the run read it, and the payment's three lines of 32 characters.
            ASSERT_EQ(copy.substr(0, earlier.size()), earlier);
            const std::string ownLines = copy.substr(earlier.size());
            ASSERT_EQ(ownLines.size(), 3 * 32);

            const Lines toldLater = atAStart ? startAgain() : told;
            EXPECT_EQ(file(target.string()), now + ownLines);
            EXPECT_EQ(file(copyOf(target.string())), "<missing>");
            EXPECT_THAT(query("SELECT CARPETA FROM QVBCPEN"), IsEmpty());
            EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
            const std::string onlyItsLines = atAStart
                                                 ? cat("Se puso en su lugar el archivo ", target.string(),
                                                       " del pago ya registrado de la nómina 01 01, período 2026"
                                                       " 03 01, banco 07, pero con solo las líneas de ese pago"
                                                       " después de lo que el archivo tiene ahora")
                                                 : cat("El pago quedó registrado y su archivo ", target.string(),
                                                       " está en su lugar, pero otro programa lo cambió mientras"
                                                       " esta transferencia terminaba: se le agregaron solo las"
                                                       " líneas de este pago");
            if (each.name == "left as it was" && atAStart) {
                EXPECT_THAT(toldLater, ElementsAre(HasSubstr("Se puso en su lugar el archivo de un pago")));
            } else if (each.name == "left as it was") {
                EXPECT_THAT(toldLater, IsEmpty());
            } else {
                EXPECT_THAT(toldLater, ElementsAre(AllOf(HasSubstr(onlyItsLines), HasSubstr("No haga de nuevo"))));
            }
        }
    }
}

// BOFA adds a line to each employee's file: the first is sent and emptied while the payment's copies wait. Only
// that file gets the payment's line alone; the others, which are as the run read them, get their copies.
TEST_F(StagedFiles, AWaitingCopyOfAFileForEachEmployeeGoesOnlyOverWhatItWasBuiltOn) {
    fs::create_directories(home() + "/c/pagos");
    for (const char* name : {"TE1.TXT", "TE2.TXT", "TE3.TXT"}) writeFile(cat("c/pagos/", name), "old\r\n");
    files->refusesRenames = true;
    payEachInAFile("set GLO:BORRA N\n");
    const std::string copy = file(copyOf(home() + "/c/pagos/TE1.TXT"));
    ASSERT_TRUE(copy.starts_with("old\r\n"));
    fs::resize_file(home() + "/c/pagos/TE1.TXT", 0);
    const std::string second = file(copyOf(home() + "/c/pagos/TE2.TXT"));

    EXPECT_THAT(startAgain(), Contains(HasSubstr("pero con solo las líneas de ese pago")));
    EXPECT_EQ(file("c/pagos/TE1.TXT"), copy.substr(5));
    EXPECT_EQ(file("c/pagos/TE2.TXT"), second);
    EXPECT_THAT(query("SELECT CARPETA FROM QVBCPEN"), IsEmpty());
}

// UCONAL's first line totals every line of the file, the earlier runs' too: where the file changed while the
// payment waited, its copy cannot go over what the file holds now, nor can its lines alone. It stays, and the
// clerk is told why; and as his lines are not in the file, that he may clear the payment and make it again, which
// then builds on the file as it is.
TEST_F(StagedFiles, AWaitingCopyThatChangedWhatItReadIsLeftWhereTheFileChanged) {
    const std::string uconal =
        "start RXBC0:WINUCONAL@F\n" + choosePeriod + "set LOC:BCO 07\nset GLO:OUPUT a:\\u.txt\nset GLO:BORRA N\n";
    sql("UPDATE BCO SET CDGACH = '51' WHERE BANCO = '07'");
    // Its control line, of the date and the count and sum of its lines, and an earlier run's one line.
    writeFile("a/u.txt", "202603010001000000050000\r\n" + std::string("1") + std::string(14, ' ') + "20260301D" +
                             "0000000500" + "00" + std::string(28, '0') + "000051\r\n");
    files->refusesRenames = true;
    ASSERT_THAT(pay(uconal).messages(), ElementsAre(HasSubstr("El pago quedó registrado, pero un archivo espera")));
    files->refusesRenames = false;
    const std::string copy = copyOf(home() + "/a/u.txt");
    const std::string waiting = file(copy);
    fs::resize_file(home() + "/a/u.txt", 0);

    for (int start = 0; start < 2; ++start) {
        const Lines told = startAgain();
        ASSERT_THAT(told, ElementsAre(HasSubstr("no puede ponerse sobre lo que tiene ahora")));
        EXPECT_THAT(told[0],
                    HasSubstr("Sus líneas no están en el archivo: borre los pagos registrados del período"));
        EXPECT_EQ(file("a/u.txt"), "");
        EXPECT_EQ(file(copy), waiting);
    }
    user.emplace(host::assemble({database(), home(), QVBC_MODULE}), out);
    out.str("");
    user->run("start QVBC0:WINEXTCHQT@F\n" + choosePeriod + "press Extraer");
    EXPECT_EQ(file(copy), "<missing>");
    EXPECT_THAT(pay(uconal).lines("stop"), IsEmpty());
    // As a run makes it on an empty file: its control line, which counts its own three lines alone, and those.
    const Lines lines = split(without(file("a/u.txt"), "\r"), '\n');
    ASSERT_EQ(lines.size(), 5);  // the last one empty, after the last line's end
    EXPECT_EQ(lines[0].substr(8, 4), "0003");
    EXPECT_EQ(waiting.substr(8, 4), "0004");
    EXPECT_THAT(startAgain(), IsEmpty());
}

// A run lets go of the folders that it held to add its lines to their files once its renames are made: another
// program that adds to a file there waits for none of them while the clerk reads what the run tells him.
TEST_F(StagedFiles, ARunLetsGoOfItsFoldersBeforeItTellsTheClerkAnything) {
    fs::create_directories(home() + "/c/pagos");
    files->seenBy = &out;
    const Seen seen = payEachInAFile("set GLO:BORRA N\n");
    ASSERT_THAT(seen.messages(), ElementsAre(HasSubstr("generado con 3 Archivos")));
    const std::size_t letGo = seen.output.find("let go\t" + home() + "/c/pagos\n");
    ASSERT_NE(letGo, std::string::npos) << seen.output;
    EXPECT_LT(letGo, seen.output.find("message\t")) << seen.output;
}

// PayLink Plus adds its lines to two files, in the folders a and b, whichever of them it writes first: it holds the
// folders in the order of their names, so that of two runs that write them the other way round, neither holds the
// one that the other waits for while it waits for the other.
TEST_F(StagedFiles, ARunHoldsTheFoldersOfItsFilesInTheOrderOfTheirNames) {
    const std::string paylink =
        "start QVBC0:PAYLINKPLUS@F\n" + choosePeriod + "lookup GLO:BCO\npick 07 01 400123456\nset GLO:BORRA N\n";
    for (const auto& [first, second] : {std::pair{"b:\\Y.txt", "a:\\X.txt"}, std::pair{"a:\\X.txt", "b:\\Y.txt"}}) {
        SCOPED_TRACE(first);
        files->holds.clear();
        EXPECT_THAT(pay(cat(paylink, "set GLO:OUPUT ", first, "\nset GLO:ARHPAGOS ", second, "\n")).lines("stop"),
                    IsEmpty());
        EXPECT_THAT(files->holds, ElementsAre(home() + "/a", home() + "/b"));
    }
}

// A payment's file waits, its rename refused, when a clerk copies the company's database and renames the original,
// as one keeps the year's: the copy, opened first, finds nothing where the original was, takes itself for the
// company moved, puts the file in place and adds a payment of its own to it. The original's start finds its file
// in place, grown as it is, and says nothing: it never tells the clerk to pay again.
TEST_F(StagedFiles, AFileThatACopyOfTheCompanyPutInPlaceIsInPlaceForTheOriginal) {
    const std::string original = anotherPayrollDatabase("nomina");
    const std::string script = "start RXBC0:COOTRAFA@F\n" + choosePeriod +
                               "set GLO:BCO 07\nset GLO:BORRA N\npress Realiza Transferencia\n";
    writeFile("a/Cootrafa.txt", "old\r\n");
    {
        host::Machine machine = host::assemble({original, home(), QVBC_MODULE});
        auto refusing = std::make_shared<WatchedFiles>(machine.files);
        refusing->refusesRenames = true;
        machine.files = refusing;
        std::ostringstream saw;
        host::Driver(std::move(machine), saw).run(script);
        ASSERT_THAT(Seen({0, saw.str(), ""}).messages(), ElementsAre(HasSubstr("un archivo espera su lugar")));
    }
    const std::string copy = copyOfTheCompany(original, "copia");
    std::string renamed;
    if (onServer()) {
        renamed = movedCompany(original, "nomina2026");
    } else {
        renamed = home() + "/nomina-2026.db";
        fs::rename(original, renamed);
    }
    std::ostringstream saw;
    host::Driver(host::assemble({copy, home(), QVBC_MODULE}), saw).run(script);
    const std::string file = this->file("a/Cootrafa.txt");
    ASSERT_EQ(file.size(), 5 + 2 * 3 * 32);

    std::ostringstream started;
    { const host::Driver starting(host::assemble({renamed, home(), QVBC_MODULE}), started); }
    EXPECT_THAT(Seen({0, started.str(), ""}).messages(), IsEmpty());
    EXPECT_THAT(Database([&] { return host::connect(renamed); }).texts(Sql("SELECT CARPETA FROM QVBCPEN")),
                IsEmpty());
    EXPECT_EQ(this->file("a/Cootrafa.txt"), file);
}

// A clerk who types the company's database as the file to write, under any of its names, is refused before
// anything changes: neither the database nor the ledger in it.
TEST_F(StagedFiles, TheDatabaseAndItsJournalsAreNeverAFile) {
    if (onServer()) GTEST_SKIP() << "the server keeps its files to itself";
    const fs::path base = fs::path(database()).filename();
    fs::create_symlink(database(), home() + "/enlace.txt");
    fs::create_directories(home() + "/otra");
    fs::create_hard_link(database(), home() + "/otra/copia.txt");
    fs::create_directory_symlink(fs::path(database()).parent_path(), home() + "/carpeta");
    fs::create_symlink(database() + "-journal", home() + "/diario.txt");
    for (const std::string& name :
         {database(), cat(home(), "/a/../", base.string()), cat(home(), "/enlace.txt"), database() + "-journal",
          database() + "-wal", cat(home(), "/otra/copia.txt"), cat(home(), "/carpeta/", base.string(), "-journal"),
          cat(home(), "/diario.txt")}) {
        SCOPED_TRACE(name);
        for (const char* erase : {"S", "N"}) {
            user->run("start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\nset GLO:OUPUT " + name +
                      "\nset GLO:BORRA " + erase + "\n");
            out.str("");
            user->run("press Realiza Transferencia");
            EXPECT_THAT(out.str(), HasSubstr("base de datos de la compañía"));
            EXPECT_THAT(ledger(), ElementsAre("OLD|07|5"));
        }
    }
    EXPECT_THAT(query("PRAGMA integrity_check"), ElementsAre("ok"));
    EXPECT_FALSE(fs::exists(database() + "-wal"));
}

}  // namespace
}  // namespace qvbc::test
