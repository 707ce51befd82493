// Each step of a run fails in turn. The run is Cootrafa's, whose records are short.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "drive/driver.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

// Lets a test act at the moment of the commit, when the file is staged but not yet in place.
class WatchedConnection final : public Connection {
public:
    WatchedConnection(std::unique_ptr<Connection> real, const Handler& atCommit)
        : real_(std::move(real)), atCommit_(atCommit) {}

    std::unique_ptr<Cursor> query(const Sql& sql) override { return real_->query(sql); }
    long execute(const Sql& sql) override { return real_->execute(sql); }
    void begin() override { real_->begin(); }
    void rollback() noexcept override { real_->rollback(); }
    void commit() override {
        if (atCommit_) atCommit_();
        real_->commit();
    }

private:
    std::unique_ptr<Connection> real_;
    const Handler& atCommit_;
};

class AllOrNothing : public PayrollTest {
protected:
    AllOrNothing() {
        writeFile("a/Cootrafa.txt", "old\r\n");
        sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
            " VALUES ('01', '01', '2026', '03', '01', 'OLD', '07', 5)");
        host::Machine machine = host::assemble({database(), home(), QVBC_MODULE});
        machine.connect = [this, real = machine.connect] {
            return std::make_unique<WatchedConnection>(real(), atCommit);
        };
        user.emplace(std::move(machine), out);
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

    Handler atCommit;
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
    atCommit = [] { throw Sql("COMMIT").refused("disk I/O error"); };
    expectNothingChanged(transfer(), "disk I/O error");
}

TEST_F(AllOrNothing, AConnectionLostInMidRun) {
    if (!onServer()) GTEST_SKIP() << "only a server can be lost";
    atCommit = [this] {
        query(
            "SELECT pg_terminate_backend(pid, 5000) FROM pg_locks"
            " WHERE relation = 'chqt'::regclass AND mode = 'RowExclusiveLock'");
    };
    expectNothingChanged(transfer(), "stop\tError de la base de datos");

    atCommit = {};
    transfer();
    expectPaid();
}

TEST_F(AllOrNothing, ARenameThatFailsAfterTheCommitSaysWhereTheFileLies) {
    const std::string target = home() + "/a/Cootrafa.txt";
    atCommit = [&] {
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
    };

    EXPECT_THAT(transfer().messages(), ElementsAre(HasSubstr("quedó en " + target + ".nuevo")));
    EXPECT_EQ(file("a/Cootrafa.txt.nuevo").size(), 3 * 32);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
}

}  // namespace
}  // namespace qvbc::test
