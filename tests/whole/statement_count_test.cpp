// On the suite's server every statement is a round trip, so a payment run asks a few questions, whatever the size
// of the payroll: a company ten times larger sends no more statements, but for the further batches of ledger rows.
#include <chrono>
#include <filesystem>

#include "common/platform/database.h"
#include "common/tables.h"
#include "runtime/database/engines.h"
#include "suite/suite.h"
#include "whole/generators.h"

namespace qvbc::test {
namespace {

// How many copies of each of the company's employees stand beside him: some 10 and some 100 of them are paid.
constexpr long fewCopies = 2;
constexpr long manyCopies = 32;

struct Counted {
    long statements = 0;
    long ledgerRows = 0;
};

class StatementCount : public PayrollTest, public testing::WithParamInterface<Generator> {
protected:
    Counted runWith(long copies) {
        resetCompany();
        sql(GetParam().sql);
        sql(copiesOfEveryEmployee(copies));
        for (const std::string& name : GetParam().files) {
            std::filesystem::create_directories((std::filesystem::path(home()) / name).parent_path());
            std::filesystem::remove(std::filesystem::path(home()) / name);
        }
        const Seen seen = drive(replaceAll(GetParam().script, "<period>", choosePeriod) + "statements\n");
        return {toNumber(seen.lines("statements").at(0)), toNumber(query("SELECT COUNT(*) FROM CHQT").at(0))};
    }

    // Every row of every table that belongs to an employee, once more for each copy, under his code and the copy's
    // number.
    static std::string copiesOfEveryEmployee(long copies) {
        std::string statements;
        for (const Table* table : host::suiteTables()) {
            if (!table->view.empty() || table->column("EMPLEADO") == nullptr) continue;
            Lines names;
            Lines values;
            for (const Column& column : table->columns) {
                names.emplace_back(column.name);
                values.push_back(column.name == "EMPLEADO" ? "RTRIM(EMPLEADO) || 'C' || I" : names.back());
            }
            statements += cat("INSERT INTO ", table->name, " (", join(names, ", "),
                              ") WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ", copies,
                              ") SELECT ", join(values, ", "), " FROM ", table->name, " CROSS JOIN N;");
        }
        return statements;
    }

    [[nodiscard]] long batchesOf(long ledgerRows) const {
        Database db([&] { return host::connect(database()); });
        const auto inBatch = static_cast<long>(db.rowsInBatch(CHQT::table()));
        return (ledgerRows + inBatch - 1) / inBatch;
    }
};

TEST_P(StatementCount, DoesNotGrowWithTheEmployeesButForTheLedgerBatches) {
    const Counted few = runWith(fewCopies);
    const Counted many = runWith(manyCopies);
    EXPECT_LE(many.statements - few.statements, batchesOf(many.ledgerRows) - batchesOf(few.ledgerRows))
        << few.statements << " statements for " << few.ledgerRows << " ledger rows, " << many.statements << " for "
        << many.ledgerRows;
}

INSTANTIATE_TEST_SUITE_P(Every, StatementCount, testing::ValuesIn(allGenerators()));

// What the count is of: every statement that reaches the engine, the run's lock and the ends of its transactions
// included, which on the server are round trips like any other.
using CountOfStatements = PayrollTest;

TEST_F(CountOfStatements, TakesInTheRunsLockAndTheEndsOfItsTransactions) {
    Database db([&] { return host::connect(database()); });
    const Sql anEmployee("SELECT EMPLEADO FROM EMP WHERE EMPLEADO = 'E1'");
    EXPECT_TRUE(db.exists(anEmployee));  // once connected
    const long before = host::statementsSent();
    {
        Database::Transaction run(db);
        EXPECT_TRUE(db.lock("CHQT 07", std::chrono::seconds(5), {}));
        EXPECT_TRUE(db.exists(anEmployee));
        run.commit();
    }
    { const Database::Transaction abandoned(db); }
    // A SQLite file has no lock of its own beside the write lock that its transaction takes.
    EXPECT_EQ(host::statementsSent() - before, onServer() ? 6 : 5);
}

}  // namespace
}  // namespace qvbc::test
