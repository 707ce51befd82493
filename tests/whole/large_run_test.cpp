#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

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

    void leaveAnEarlierRun() {
        writeFile("a/Cootrafa.txt", "old");
        sql("DELETE FROM CHQT; INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07')");
    }

    [[nodiscard]] pid_t startProgram() const {
        const std::string scriptPath = home() + "/script";
        const pid_t child = fork();
        if (child == 0) {
            close(STDOUT_FILENO);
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
            EXPECT_TRUE(file(renamed ? "a/Cootrafa.txt" : "a/Cootrafa.txt.nuevo") == newFile);
        }
    }

    writeFile("a/Cootrafa.txt.nuevo", "half a file");
    drive(script);
    EXPECT_TRUE(file("a/Cootrafa.txt") == newFile);
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
}

// The ledger takes its rows a batch at a time; a refusal of the last batch undoes the earlier ones too.
TEST_F(LargeRun, ARefusedLastRowLeavesTheOldFileAndLedger) {
    leaveAnEarlierRun();
    refuse("INSERT", "CHQT", "NEW.EMPLEADO = 'E999'");  // the last of them in order

    const Seen seen = drive(script);
    EXPECT_THAT(seen.lines("stop"), ElementsAre(HasSubstr("refused")));
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("OLD"));
    EXPECT_EQ(file("a/Cootrafa.txt"), "old");
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo"), "<missing>");
}

TEST_F(LargeRun, TwoProgramsOnOneFileLeaveOneRunsLedger) {
    if (onServer()) GTEST_SKIP() << "a server lets both write at once";
    drive(script);  // declares the parameters
    leaveAnEarlierRun();

    for (const pid_t program : {startProgram(), startProgram()}) waitpid(program, nullptr, 0);

    EXPECT_THAT(query("PRAGMA integrity_check"), ElementsAre("ok"));
    EXPECT_EQ(ledger("EMPLEADO").size(), employees);
    EXPECT_EQ(file("a/Cootrafa.txt").size(), employees * recordBytes);
}

}  // namespace
}  // namespace qvbc::test
