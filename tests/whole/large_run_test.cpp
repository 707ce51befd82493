#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "common/platform/database.h"
#include "common/text.h"
#include "runtime/database/engines.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

using Clock = std::chrono::steady_clock;

class LargeRun : public PayrollTest {
protected:
    static constexpr std::size_t employees = 2000;
    static constexpr std::size_t recordBytes = 32;

    LargeRun() {
        sql("DELETE FROM EMP; DELETE FROM MLQ;"
            "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, DOCTO_IDENT, FORMAPAGO, BANCO)"
            " WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
            std::to_string(employees) +
            ")"
            " SELECT 'E' || I, '01', '01', '7' || I, 'T', '07' FROM N;"
            "INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, NATURALEZA, VALOR)"
            " SELECT '01', '01', '2026', '03', '01', EMPLEADO, '1', 1000 FROM EMP");
        writeFile("script", script);
    }

    // One that finished: its file, its ledger, and nothing left to put in place.
    void leaveAnEarlierRun() {
        writeFile("a/Cootrafa.txt", "old");
        sql("DELETE FROM CHQT; INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07'); DELETE FROM QVBCPEN");
    }

    // What it shows goes to `shown`, a file of the scratch folder, or nowhere.
    [[nodiscard]] pid_t startProgram(const std::string& scriptName = "script",
                                     const std::string& shown = "/dev/null") const {
        const std::string scriptPath = home() + "/" + scriptName;
        const std::string shownPath = shown.starts_with("/") ? shown : home() + "/" + shown;
        const pid_t child = fork();
        if (child == 0) {
            if (!freopen(shownPath.c_str(), "w", stdout)) _exit(1);
            execl(QVBC_DRIVE, "qvbc-drive", "--db", database().c_str(), "--home", home().c_str(),
                  scriptPath.c_str(), nullptr);
            _exit(1);
        }
        return child;
    }

    void killAfter(Clock::duration delay) {
        const pid_t child = startProgram();
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Waits for a server that is still busy with the dead program's transaction.
        if (onServer()) sql("LOCK TABLE CHQT");
    }

    const std::string script =
        "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\npress Realiza Transferencia\n";
};

TEST_F(LargeRun, KilledLeavesTheOldFileAndLedgerOrTheNewOnes) {
    const Clock::time_point start = Clock::now();
    drive(script);
    const Clock::duration whole = Clock::now() - start;
    const std::string newFile = file("a/Cootrafa.txt");
    ASSERT_EQ(newFile.size(), employees * recordBytes);

    constexpr int moments = 12;
    for (int moment = 1; moment <= moments; ++moment) {
        leaveAnEarlierRun();
        killAfter(whole * moment / (moments - 1));

        const Lines paid = ledger("EMPLEADO");
        if (paid == Lines{"OLD"}) {
            EXPECT_EQ(file("a/Cootrafa.txt"), "old");
        } else {
            EXPECT_EQ(paid.size(), employees);
            // Between the commit and the rename, the finished file still lies beside its place.
            const bool renamed = file("a/Cootrafa.txt") != "old";
            EXPECT_TRUE(file(renamed ? "a/Cootrafa.txt" : copyOf("a/Cootrafa.txt")) == newFile);
        }
    }

    leaveAsAKilledRun("a", "Cootrafa.txt");
    drive(script);
    EXPECT_TRUE(file("a/Cootrafa.txt") == newFile);
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
    // Nor is any killed run's mark left to stand in another company's way.
    for (const auto& each : std::filesystem::directory_iterator(home() + "/a")) {
        EXPECT_FALSE(each.path().filename().string().starts_with(".corrida-")) << each.path();
    }
}

// BOFA writes a file for each employee, after what the file held, and is killed while it puts them in place. The
// clerk starts the program again, and finds each file holding this run's lines once, as the ledger has them.
TEST_F(LargeRun, KilledWhileItPutsItsFilesInPlaceTheNextStartFinishes) {
    namespace fs = std::filesystem;
    const fs::path folder = home() + "/c/pagos";
    const auto leaveEarlierFiles = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (std::size_t i = 1; i <= employees; ++i) writeFile(cat("c/pagos/TE", i, ".TXT"), "old\r\n");
    };
    const auto copiesLeft = [&] {
        std::size_t left = 0;
        for (const fs::directory_entry& each : fs::directory_iterator(folder)) {
            left += each.path().extension() == ".nuevo" ? 1 : 0;
        }
        return left;
    };
    const std::string bofa = "start QVBC0:BCOBOFA@F\n" + choosePeriod +
                             "lookup GLO:BCO\npick 07 01\nset GLO:OUPUT c:\\pagos\\\nset GLO:BORRA N\n"
                             "press Realiza Transferencia\n";
    leaveEarlierFiles();
    drive(bofa);  // uninterrupted, for what each file holds after it
    std::vector<std::string> paid(employees + 1);
    for (std::size_t i = 1; i <= employees; ++i) paid[i] = file(cat("c/pagos/TE", i, ".TXT"));
    ASSERT_THAT(paid[1], testing::StartsWith("old\r\n103\r\n"));

    leaveAnEarlierRun();
    leaveEarlierFiles();
    writeFile("script", "clock 2026-03-16 10:20:30\n" + bofa);
    const pid_t program = startProgram();
    // Once every copy is written, the first rename after the commit takes one of them away.
    const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(2);
    while (copiesLeft() < employees && Clock::now() < giveUp) {
    }
    while (copiesLeft() == employees && Clock::now() < giveUp) {
    }
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    const std::size_t waited = copiesLeft();
    ASSERT_GT(waited, 0U) << "killed only after its renames";
    if (onServer()) sql("LOCK TABLE CHQT");

    const Seen seen = drive("");
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr(cat("Se pusieron en su lugar los ", waited, " archivos"))));
    EXPECT_EQ(copiesLeft(), 0);
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
    for (std::size_t i = 1; i <= employees; ++i) {
        EXPECT_EQ(file(cat("c/pagos/TE", i, ".TXT")), paid[i]) << "TE" << i;
    }
    EXPECT_THAT(query("SELECT COUNT(*) FROM QVBCPEN"), ElementsAre("0"));
}

// The ledger takes its rows a batch at a time; a refusal of the last batch undoes the earlier ones too.
TEST_F(LargeRun, ARefusedLastRowLeavesTheOldFileAndLedger) {
    leaveAnEarlierRun();
    refuse("INSERT", "CHQT", "NEW.EMPLEADO = 'E999'");  // the last of them in order

    const Seen seen = drive(script);
    EXPECT_THAT(seen.lines("stop"), ElementsAre(HasSubstr("refused")));
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("OLD"));
    EXPECT_EQ(file("a/Cootrafa.txt"), "old");
    EXPECT_EQ(file(copyOf("a/Cootrafa.txt")), "<missing>");
}

// Two clerks pay the same bank and period at the same moment, on a company whose windows were never opened: both
// declare the same parameters, and the second run waits for the first and then replaces its rows.
TEST_F(LargeRun, TwoProgramsLeaveTheLedgerOfOneRun) {
    sql("DELETE FROM VSV");
    leaveAnEarlierRun();
    writeFile("first", "clock 2026-03-16 10:00:00\n" + script);
    writeFile("second", "clock 2026-03-16 11:00:00\n" + script);

    for (const pid_t program : {startProgram("first", "first.out"), startProgram("second", "second.out")}) {
        int status = 0;
        waitpid(program, &status, 0);
        EXPECT_EQ(status, 0);
    }

    for (const char* shown : {"first.out", "second.out"}) {
        EXPECT_THAT(file(shown), Not(HasSubstr("stop\t"))) << shown;
        EXPECT_THAT(file(shown), Not(HasSubstr("message\t"))) << shown;
    }
    if (!onServer()) {
        EXPECT_THAT(query("PRAGMA integrity_check"), ElementsAre("ok"));
    }
    // Each run numbers its rows by the time of day; one run's rows all have the hour of its program.
    const Lines runs = query("SELECT DISTINCT SUBSTR(N_TRANS, 1, 3) FROM CHQT");
    EXPECT_THAT(runs, testing::AnyOf(ElementsAre("036"), ElementsAre("039")));
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
    EXPECT_EQ(file("a/Cootrafa.txt").size(), employees * recordBytes);
}

// Half the employees are settled, more of them than one statement clears. Their earlier rows at the bank go; those
// of the others, whose codes lie between theirs, and those of another bank stay.
TEST_F(LargeRun, ASettlementRunReplacesOnlyTheRowsOfThoseItPays) {
    sql("INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, TIPO_NOM, CLASE_NOM, PERIODO)"
        " SELECT EMPLEADO, 1, '2', 'T', '20260316', '20260316', '01', '01', '20260301' FROM EMP"
        " WHERE CAST(SUBSTR(EMPLEADO, 2) AS INTEGER) % 2 = 1;"
        "INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR)"
        " SELECT 1, EMPLEADO, '20260316', '1000', 500 FROM LQE;"
        "DELETE FROM CHQT;"
        "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, N_TRANS)"
        " SELECT '01', '01', '2026', '03', '01', EMPLEADO, '07', 'OLD' FROM EMP;"
        "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, N_TRANS)"
        " SELECT '01', '01', '2026', '03', '01', EMPLEADO, '51', 'OLD' FROM LQE");

    drive(
        "start QVBC0:QVLDGENTRANSF@F\nset GLO:FORMAPAGO T\nset GLO:E_D E1\nset GLO:E_H E999\npress ACH\n"
        "lookup GLO:BCO\npick 07\nset LOC:FECHA 16.03.2026\nset LOC:F_APLICA 16.03.2026\n"
        "press Realiza Transferencia\n");

    const auto count = [this](const std::string& rows) {
        return query("SELECT COUNT(*) FROM CHQT WHERE " + rows).at(0);
    };
    const std::string settled = " AND CAST(SUBSTR(EMPLEADO, 2) AS INTEGER) % 2 = 1";
    EXPECT_EQ(count("BANCO_G = '07' AND N_TRANS = 'OLD'" + settled), "0");
    EXPECT_EQ(count("BANCO_G = '07' AND N_TRANS = 'OLD'"), std::to_string(employees / 2));
    EXPECT_EQ(count("BANCO_G = '51'"), std::to_string(employees / 2));
    EXPECT_EQ(count("BANCO_G = '07' AND N_TRANS <> 'OLD'" + settled), std::to_string(employees / 2));
}

TEST_F(LargeRun, ARunThatWaitsForAnotherProgramSaysSo) {
    if (!onServer()) GTEST_SKIP() << "a SQLite file is locked whole, and its run waits inside the engine";
    const std::string rows = "hashtextextended(current_schema() || ' ' || 'QVBC0 CHQT 01 01 2026 03 01 07', 0)";
    drive(script);  // declares the parameters
    leaveAnEarlierRun();
    query("SELECT pg_advisory_lock(" + rows + ")");  // as another program's run would hold it

    const pid_t program = startProgram("script", "shown.out");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("OLD"));
    query("SELECT pg_advisory_unlock(" + rows + ")");
    waitpid(program, nullptr, 0);

    EXPECT_THAT(file("shown.out"), HasSubstr("window\tTransferencia en espera"));
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
}

// Another company on the same server, in a schema of its own, pays the same payroll, period and bank codes.
TEST_F(LargeRun, ARunOfAnotherCompanyOnTheServerIsNoReasonToWait) {
    if (!onServer()) GTEST_SKIP() << "a SQLite file is a company of its own";
    const std::string rows = "hashtextextended('public' || ' ' || 'QVBC0 CHQT 01 01 2026 03 01 07', 0)";
    query("SELECT pg_advisory_lock(" + rows + ")");

    const Seen seen = drive(script);
    query("SELECT pg_advisory_unlock(" + rows + ")");
    EXPECT_THAT(seen.lines("window"), Not(Contains(HasSubstr("Transferencia en espera"))));
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
}

// Another program is putting in place the files of a run whose ledger it committed, on a slow disk, for longer than
// a statement waits unseen: here the test holds what that program holds, and then finishes the run as it would. A
// program started meanwhile waits for it in a window that says so, never stops on the database, and tells its clerk
// nothing, for its own start put nothing in place.
TEST_F(LargeRun, AStartWaitsForAnotherProgramThatPutsFilesInPlace) {
    leaveAnEarlierRun();
    writeFile("a/Cootrafa.txt.R1.nuevo", "new");
    sql("INSERT INTO QVBCPEN (CORRIDA, CARPETA, ARCHIVOS) VALUES ('R1', '" + home() + "/a', 'x\t/Cootrafa.txt\n')");
    writeFile("nothing", "");
    int status = -1;
    {
        Database other([&] { return host::connect(database()); });
        Database::Transaction holding(other);
        ASSERT_TRUE(other.lock("QVBC0 QVBCPEN CORRIDA R1", {}, {}));
        const pid_t program = startProgram("nothing", "shown.out");
        std::this_thread::sleep_for(std::chrono::milliseconds(5500));
        std::filesystem::rename(home() + "/a/Cootrafa.txt.R1.nuevo", home() + "/a/Cootrafa.txt");
        other.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = 'R1'"));
        holding.commit();
        waitpid(program, &status, 0);
    }
    EXPECT_EQ(status, 0);
    EXPECT_THAT(file("shown.out"), HasSubstr("window\tArchivos en espera"));
    EXPECT_THAT(file("shown.out"), Not(HasSubstr("stop\t")));
    EXPECT_THAT(file("shown.out"), Not(HasSubstr("message\t")));
    EXPECT_EQ(file("a/Cootrafa.txt"), "new");
}

}  // namespace
}  // namespace qvbc::test
