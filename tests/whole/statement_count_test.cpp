// On the suite's server every statement is a round trip, so a run asks a few questions, whatever the size of the
// payroll: a company ten times larger sends no more statements, but for the further batches of ledger rows.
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

// A shape of run, and the statements that each further batch of ledger rows that it leaves may add: one to write
// the batch, and one more where the rows that it replaces are cleared batch by batch. A report writes no ledger
// rows, so it may add none.
struct Shape {
    Generator run;
    long statementsPerBatch = 1;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.run.name;
}

// Every employee leaves on the day of the run with a settlement, which the launcher lists from E1 to E6: with each
// of their copies.
const std::string everyoneSettled =
    "sql INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, TIPO_NOM, CLASE_NOM, PERIODO, BANCO,"
    " SUCURSAL, CTA_BCO) SELECT EMPLEADO, 1, '2', 'T', '20260316', '20260316', '01', '01', '20260301', BANCO,"
    " SUCURSAL, CTA_BCO FROM EMP ; sql INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR, ESTADO)"
    " SELECT 1, EMPLEADO, '20260316', '1000', 1500000.5, '' FROM EMP ;"
    " start QVBC0:QVLDGENTRANSF@F ; set GLO:FORMAPAGO T ; set GLO:E_D E1 ; set GLO:E_H E6 ; ";

// A report of Gentiex file 11110307 of bank 07, which pays everybody in the first period, printed to disk.
Shape report(const std::string& name) {
    return {
        generatorOf(
            name +
            "\tr\tsql INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, N_TRANS, EMPLEADO, BANCO,"
            " SUCURSAL, CTA_BCO, VALOR) SELECT '01', '01', '2026', '03', '01', '07', '11110307', EMPLEADO, BANCO,"
            " SUCURSAL, CTA_BCO, 1000.4 FROM EMP ; global GLO:TIPO_NOM 01 ; global GLO:CLASE_NOM 01 ;"
            " global GLO:ANO 2026 ; global GLO:MES 03 ; global GLO:PRD 01 ; global GLO:BCO 07 ;"
            " global GLO:SUC_EMPRESA 01 ; global GLO:CTA_EMPRESA 400123456 ; global GLO:NROGENT 11110307 ;"
            " global GLO:TIPOTRANS Sucursal ; global GLO:FECHA_GIRO 07.03.2026 ; global GLO:FECHA_PAGO 02.04.2026 ;"
            " start QVBC0:" +
            name + "@F ; set PWF:DESTINO Disco ; set PWF:TMPFILE r ; press Aceptar ; press Imprimir"),
        0};
}

// Beside the generators, the shapes of run that read a whole payroll in another way: the output files, the rows
// beyond the company's, and the clerk's script, as in generators.tsv.
const Shape otherRuns[] = {
    {generatorOf("final settlements through ACH\ta/Ach.txt\t" + everyoneSettled +
                 "press ACH ; lookup GLO:BCO ; pick 07 ; set LOC:FECHA 16.03.2026 ; set LOC:F_APLICA 16.03.2026 ;"
                 " press Realiza Transferencia"),
     2},
    {generatorOf("final settlements through Occidente\toccidente.txt\t" + everyoneSettled +
                 "press Banco de Occidente ; lookup LOC:CTAPPAL ; pick 07 01 ; set LOC:NUMCOMPROBANTE 1 ;"
                 " set GLO:OUPUT occidente.txt ; press Realiza Transferencia"),
     2},
    {generatorOf("final settlements through the Fiduciaria\ta/Fiduciaria.TXT\t" + everyoneSettled +
                 "press Banco Bogota ; set LOC:DETALLE Andina ; set LOC:NIT 890123456 ; set LOC:DIGVERIFICACION 7 ;"
                 " set LOC:CIUDAD 11 ; set LOC:F_DISPERSION 18.03.2026 ; set LOC:CTA_DB 400123456 ;"
                 " set LOC:NROCBTE 1 ; press Realiza Transferencia"),
     2},
    {generatorOf("final settlements through Gentiex giros\tgiros.txt\tsql INSERT INTO VSV (IDVARIABLE, DATO) VALUES"
                 " ('Qvbc:NroGent', '1111') ; " +
                 everyoneSettled +
                 "press Banco Agrario ; set LOC:NROGENT 1111 ; set GLO:BCO 07 ; set GLO:OUPUT giros.txt ;"
                 " set LOC:FORMA_PAGO 2 ; set GLO:TPSELECCION No Aplica ; press Realiza Transferencia"),
     2},
    report("RPTSOPACH"),
};

std::vector<Shape> everyShape() {
    std::vector<Shape> shapes(std::begin(otherRuns), std::end(otherRuns));
    for (Generator& generator : allGenerators()) shapes.push_back({std::move(generator)});
    return shapes;
}

struct Counted {
    long statements = 0;
    long ledgerRows = 0;
};

class StatementCount : public PayrollTest, public testing::WithParamInterface<Shape> {
protected:
    Counted runWith(long copies) {
        const Generator& run = GetParam().run;
        resetCompany();
        sql(run.sql);
        sql(copiesOfEveryEmployee(copies));
        for (const std::string& name : run.files) {
            std::filesystem::create_directories((std::filesystem::path(home()) / name).parent_path());
            std::filesystem::remove(std::filesystem::path(home()) / name);
        }
        const Seen seen = drive(replaceAll(run.script, "<period>", choosePeriod) + "statements\n");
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
    EXPECT_LE(many.statements - few.statements,
              GetParam().statementsPerBatch * (batchesOf(many.ledgerRows) - batchesOf(few.ledgerRows)))
        << few.statements << " statements for " << few.ledgerRows << " ledger rows, " << many.statements << " for "
        << many.ledgerRows;
}

INSTANTIATE_TEST_SUITE_P(Every, StatementCount, testing::ValuesIn(everyShape()));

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
