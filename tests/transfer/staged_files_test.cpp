// The files of a run stay beside their places until the ledger is committed: what happens to them meanwhile, and
// what may never be one of them.
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "common/text.h"
#include "drive/driver.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

namespace fs = std::filesystem;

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
    LogFile& log(std::string_view name) override { return real_->log(name); }

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) override {
        auto staged = real_->stage(name, bytes);
        staging(name);
        return staged;
    }

    std::unique_ptr<Staging> stageTogether() override;

    void makeLasting(std::string_view folder) override {
        lasting.emplace_back(folder);
        real_->makeLasting(folder);
    }
    LeftOver placeLeftOver(const std::string& target, std::string_view identity) override {
        return real_->placeLeftOver(target, identity);
    }

    void staging(std::string_view name) {
        staged_.push_back(resolve(name) + ".nuevo");
        if (removesFirst && staged_.size() == 2) fs::remove(staged_.front());
    }

    bool removesFirst = false;
    Lines lasting;  // the folders, as often as they were synced, and "staged" when the staged files were

private:
    std::shared_ptr<Files> real_;
    Lines staged_;
};

class WatchedStaging final : public Staging {
public:
    WatchedStaging(WatchedFiles& files, std::unique_ptr<Staging> real) : files_(files), real_(std::move(real)) {}

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) override {
        auto staged = real_->stage(name, bytes);
        files_.staging(name);
        return staged;
    }

    void makeLasting() override {
        files_.lasting.emplace_back("staged");
        real_->makeLasting();
    }

private:
    WatchedFiles& files_;
    std::unique_ptr<Staging> real_;
};

std::unique_ptr<Staging> WatchedFiles::stageTogether() {
    return std::make_unique<WatchedStaging>(*this, real_->stageTogether());
}

class StagedFiles : public PayrollTest {
protected:
    StagedFiles() {
        sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07', 5)");
        host::Machine machine = host::assemble({database(), home(), QVBC_MODULE});
        files = std::make_shared<WatchedFiles>(machine.files);
        machine.files = files;
        user.emplace(std::move(machine), out);
    }

    // BOFA writes a file for each employee.
    Seen payEachInAFile() {
        user->run("start QVBC0:BCOBOFA@F\n" + choosePeriod +
                  "lookup GLO:BCO\npick 07 01 400123456\nset GLO:OUPUT c:\\pagos\\\n");
        out.str("");
        user->run("press Realiza Transferencia");
        return {0, out.str(), ""};
    }

    std::shared_ptr<WatchedFiles> files;
    std::ostringstream out;
    std::optional<host::Driver> user;
};

TEST_F(StagedFiles, OneThatVanishesBeforeTheCommitUndoesTheRunAndIsNamed) {
    fs::create_directories(home() + "/c/pagos");
    files->removesFirst = true;
    const Seen seen = payEachInAFile();

    EXPECT_THAT(seen.output, HasSubstr(home() + "/c/pagos/TE1.TXT.nuevo desapareció"));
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
// once its copy is written, before the ledger is committed, though a run of a few files syncs each file too.
TEST_F(StagedFiles, EachCopyAndTheNameOfItAreOnDiskBeforeTheCommit) {
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace here";
    writeFile("script",
              "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia\n");
    const std::string trace = home() + "/trace";
    // The leak check of a sanitized build does not run under a tracer.
    const std::string command =
        cat("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0",
            " strace -f -qq -e trace=openat,close,fsync,fdatasync,rename,renameat,renameat2", " -o '", trace, "' '",
            QVBC_DRIVE, "' --db '", database(), "' --home '", home(), "' '", home(), "/script' >/dev/null 2>&1");
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Each line: the thread, the call and its answer.
    static const std::regex opened(
        R"re(^\d+ +openat\(AT_FDCWD, "([^"]*)", O_RDONLY[^)]*O_DIRECTORY[^)]*\) = (\d+))re");
    static const std::regex synced(R"re(^\d+ +fsync\((\d+)\) += 0)re");
    static const std::regex closed(R"re(^\d+ +close\((\d+)\))re");
    const std::string folder = home() + "/a";
    std::set<std::string> folderHandles;
    bool folderSynced = false;
    bool renamed = false;
    std::istringstream lines(file("trace"));
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, opened) && found[1] == folder) folderHandles.insert(found[2]);
        if (std::regex_search(line, found, closed)) folderHandles.erase(found[1]);
        if (std::regex_search(line, found, synced) && folderHandles.contains(found[1])) folderSynced = true;
        if (line.find("rename(\"" + folder + "/Cootrafa.txt.nuevo\"") != std::string::npos) {
            renamed = true;
            break;
        }
    }
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(folderSynced) << "the copy's folder was not synced before its rename";
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
}

// A run that was killed left its copies beside the files; the next one writes its own over them.
TEST_F(StagedFiles, WhatAKilledRunLeftIsClearedAway) {
    fs::create_directories(home() + "/c/pagos");
    writeFile("c/pagos/TE1.TXT.nuevo", "a half written message");
    writeFile("c/pagos/TE2.TXT.nuevo", "");
    payEachInAFile();

    EXPECT_THAT(file("c/pagos/TE1.TXT"), HasSubstr("\r\n/12345678901\r\n"));
    EXPECT_THAT(file("c/pagos/TE2.TXT"), HasSubstr("\r\n/00987654321\r\n"));
    for (const char* left : {"c/pagos/TE1.TXT.nuevo", "c/pagos/TE2.TXT.nuevo"}) {
        EXPECT_EQ(file(left), "<missing>") << left;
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
