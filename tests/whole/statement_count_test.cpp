// On the suite's server every statement is a round trip, so a run asks a few questions, whatever the size of the
// payroll: a company ten times larger sends no more statements, but for the further batches of ledger rows.
// So do the reports of what a run paid and the browses that choose whom to pay.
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
// the batch. A report writes no ledger rows, so it may add none.
struct Shape {
    Generator run;
    long statementsPerBatch = 1;
    // The columns in which each copy of an employee has a code of its own, the column's first letter and the copy's
    // number, as the branches of a payroll spread over the whole country or its occupations; and the statements
    // that put some of those codes on file, after the copies are made.
    Lines codesOfTheirOwn = {};
    std::string onFile = {};
};

// Every other branch of the copies' accounts is on file, with codes of its own.
const std::string everyOtherBranchOnFile =
    "INSERT INTO BCU (BANCO, SUCURSAL, COD_ENT, SUCURSALALTERNO, CAMPO1) SELECT BANCO, SUCURSAL, RTRIM(BANCO) ||"
    " SUCURSAL, SUCURSAL, SUCURSAL FROM (SELECT BANCO, SUCURSAL FROM EMP UNION SELECT BANCO, SUCURSAL FROM EMPT)"
    " ACCOUNTS WHERE SUCURSAL LIKE 'S%' AND SUBSTR(SUCURSAL, LENGTH(SUCURSAL)) IN ('0', '2', '4', '6', '8');";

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

// The settlements' windows of Occidente and of the Fiduciaria, filled in up to their button.
const std::string occidenteSettling = everyoneSettled +
                                      "press Banco de Occidente ; lookup LOC:CTAPPAL ; pick 07 01 ;"
                                      " set LOC:NUMCOMPROBANTE 1 ; set GLO:OUPUT occidente.txt ; ";
const std::string fiduciariaSettling = everyoneSettled +
                                       "press Banco Bogota ; set LOC:DETALLE Andina ; set LOC:NIT 890123456 ;"
                                       " set LOC:DIGVERIFICACION 7 ; set LOC:CIUDAD 11 ;"
                                       " set LOC:F_DISPERSION 18.03.2026 ; set LOC:CTA_DB 400123456 ;"
                                       " set LOC:NROCBTE 1 ; ";

// Beside the generators, the shapes of run that read a whole payroll in another way: the output files, the rows
// beyond the company's, and the clerk's script, as in generators.tsv.
const Shape otherRuns[] = {
    {generatorOf("final settlements through ACH\ta/Ach.txt\t" + everyoneSettled +
                 "press ACH ; lookup GLO:BCO ; pick 07 ; set LOC:FECHA 16.03.2026 ; set LOC:F_APLICA 16.03.2026 ;"
                 " press Realiza Transferencia")},
    {generatorOf("final settlements through Occidente\toccidente.txt\t" + occidenteSettling +
                 "press Realiza Transferencia")},
    {generatorOf("final settlements through Occidente, outside ACH\toccidente.txt\t" + occidenteSettling +
                 "set LOC:ACH 0 ; press Realiza Transferencia")},
    {generatorOf("final settlements through the Fiduciaria\ta/Fiduciaria.TXT\t" + fiduciariaSettling +
                 "press Realiza Transferencia")},
    {generatorOf("final settlements through the Fiduciaria, with the bank that each branch names\t"
                 "a/Fiduciaria.TXT\t" +
                 fiduciariaSettling + "set LOC:ACHSUC 1 ; press Realiza Transferencia")},
    {generatorOf("final settlements through Gentiex giros\tgiros.txt\tsql INSERT INTO VSV (IDVARIABLE, DATO) VALUES"
                 " ('Qvbc:NroGent', '1111') ; " +
                 everyoneSettled +
                 "press Banco Agrario ; set LOC:NROGENT 1111 ; set GLO:BCO 07 ; set GLO:OUPUT giros.txt ;"
                 " set LOC:FORMA_PAGO 2 ; set GLO:TPSELECCION No Aplica ; press Realiza Transferencia")},
    report("RPTSOPACH"),
    {generatorOf("RXBC0:ACHSPAB@F, every copy at a branch of its own\ta/Ach.txt\tstart RXBC0:ACHSPAB@F ; <period> ;"
                 " lookup GLO:BCO ; pick 07 ; press Realiza Transferencia"),
     1,
     {"SUCURSAL"},
     everyOtherBranchOnFile},
    {generatorOf("RXBC0:WINCREDITO@F, with the bank of each account's branch, every copy at a branch of its own\t"
                 "c.txt\tstart RXBC0:WINCREDITO@F ; <period> ; lookup GLO:BCO ; pick 07 01 ; set GLO:OUPUT c.txt ;"
                 " set LOC:BCOSUC 1 ; press Realiza Transferencia"),
     1,
     {"SUCURSAL"},
     everyOtherBranchOnFile},
    {generatorOf(
         "QVBC0:AGRARIOGENTIEXT@F, at the office of each account's branch, every copy at a branch of its "
         "own\tgiros.txt\tstart QVBC0:AGRARIOGENTIEXT@F ; <period> ; set GLO:BCO 07 ; set GLO:OUPUT giros.txt ;"
         " set LOC:FORMAPAGO 2 ; set GLO:TPSELECCION No Aplica ; press Realiza Transferencia ;"
         " set GLO:FECHA_PAGO 02.04.2026"),
     1,
     {"SUCURSAL"},
     everyOtherBranchOnFile},
    {generatorOf("final settlements through ACH, every copy at a branch of its own\ta/Ach.txt\t" + everyoneSettled +
                 "press ACH ; lookup GLO:BCO ; pick 07 ; set LOC:FECHA 16.03.2026 ; set LOC:F_APLICA 16.03.2026 ;"
                 " press Realiza Transferencia"),
     1,
     {"SUCURSAL"},
     everyOtherBranchOnFile},
    {generatorOf("QVBC0:WINAFILSKANDIA@F, every copy of its own occupation and salary factor\tAFISKANDIA.TXT\t"
                 "sql INSERT INTO AGD (AGRUPACION, DATO) VALUES ('G', 'D') ; sql INSERT INTO OGR (AGRUPACION, DATO,"
                 " EMPLEADO) SELECT 'G', 'D', EMPLEADO FROM EMP ; start QVBC0:WINAFILSKANDIA@F ;"
                 " lookup LOC:AGRUPACION ; pick G ; set LOC:CLAVE K1 ; press Aceptar"),
     1,
     {"OFICIO", "FACTOR_SALARIO"},
     "INSERT INTO OFI (OFICIO, DESCRIPCION) SELECT DISTINCT OFICIO, 'Oficio ' || OFICIO FROM EMP"
     " WHERE OFICIO LIKE 'O%'; INSERT INTO FSA (FACTOR_SALARIO, FACTOR) SELECT DISTINCT FACTOR_SALARIO, 0.7"
     " FROM EMP WHERE FACTOR_SALARIO LIKE 'F%';"},
};

const std::string pab = "start RXBC0:ACHSPAB@F\n<period>\nlookup GLO:BCO\npick 07\npress Realiza Transferencia\n";
const std::string gentiex =
    "start QVBC0:AGRARIOGENTIEXT@F\n<period>\nset GLO:BCO 07\nset GLO:OUPUT giros.txt\nset LOC:FORMAPAGO 2\n"
    "set GLO:TPSELECCION No Aplica\npress Realiza Transferencia\nset GLO:FECHA_PAGO 02.04.2026\n";
const std::string toDisk = "set PWF:DESTINO Disco\nset PWF:TMPFILE r\npress Aceptar\npress Imprimir\n";
const std::string asText = "set PWF:DESTINO Archivo\nset PWF:TMPFILE r\npress Aceptar\npress Cerrar\n";
const std::string everybodyUnderAnAgreement =
    "INSERT INTO EMPV (EMPLEADO, CONVENIO, TIPO_NOM, CLASE_NOM, AREA) SELECT EMPLEADO, 'C1', TIPO_NOM, CLASE_NOM,"
    " AREA FROM EMP; UPDATE MLQ SET CONVENIO = 'C1';";
const std::string inPayroll = "global GLO:TIPO_NOM 01\nglobal GLO:CLASE_NOM 01\n";

// The shapes that no generator's own line takes: a payroll organised by agreement, generators with an option that
// their own line leaves off, the reports of a run's ledger rows, and the browses that choose whom to pay.
const Generator otherShapes[] = {
    {"RXBC0:ACHSPAB@F by agreement", {"a/Ach.txt"}, everybodyUnderAnAgreement, "global GLO:IND_CONVENIO 1\n" + pab},
    {"RXBC0:ACHSPAB@F by agreement, of an area",
     {"a/Ach.txt"},
     everybodyUnderAnAgreement + "INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Area', 'A1');",
     "global GLO:IND_CONVENIO 1\nstart RXBC0:ACHSPAB@F\n<period>\nlookup GLO:BCO\npick 07\nset GLO:SLCEMP 1\n"
     "press Realiza Transferencia\nset GLO:CLASIFICA Area\nset GLO:DESDE A1\nset GLO:HASTA A1\n"
     "press Definir Transferencia\npress Todos\npress Aceptar\n"},
    {"RXBC0:WINCREDITO@F, with the bank of each account's branch",
     {"c.txt"},
     "",
     "start RXBC0:WINCREDITO@F\n<period>\nlookup GLO:BCO\npick 07 01\nset GLO:OUPUT c.txt\nset LOC:BCOSUC 1\n"
     "press Realiza Transferencia\n"},
    {"QVBC0:BCOOCCIDENTE@F outside ACH",
     {"occidente.txt"},
     "",
     "start QVBC0:BCOOCCIDENTE@F\n<period>\nlookup LOC:CTAPPAL\npick 07 01\nset LOC:NUMCOMPROBANTE 1\n"
     "set GLO:OUPUT occidente.txt\nset LOC:ACH 0\npress Realiza Transferencia\n"},
    {"QVBC0:RPTDETACH@F", {"a/Ach.txt", "r"}, "", pab + "start QVBC0:RPTDETACH@F\n" + toDisk},
    {"QVBC0:RPTSOPACH@F", {"a/Ach.txt", "r"}, "", pab + "start QVBC0:RPTSOPACH@F\n" + toDisk},
    {"QVBC0:RPTGENTIEX@F", {"giros.txt", "r.qlt"}, "", gentiex + "press Generar Soporte Autorizacion\n" + asText},
    {"QVBC0:RPTESTRATGENTIEX@F",
     {"giros.txt", "r.qlt"},
     "INSERT INTO CIU (CIUDAD, DESCRIPCION) VALUES ('05360', 'Itagüí');",
     gentiex + "set GLO:CIUDAD 05360\npress Generar Estrategia\n" + asText},
    {"RXBC0:TAGEMPBCO@F, every employee marked",
     {},
     "",
     inPayroll + "start RXBC0:TAGEMPBCO@F\npress Invertir Marcas\npress Procesar Marcados\n"},
    {"RXBC0:TAGEMPBCOCNV@F, every employee marked, then all",
     {},
     everybodyUnderAnAgreement,
     inPayroll + "global GLO:IND_CONVENIO 1\nstart RXBC0:TAGEMPBCOCNV@F\npress Invertir Marcas\n"
                 "press Procesar Marcados\npress Todos\n"},
    {"QVBC0:RXLDSLCLQE@F",
     {},
     "INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ) SELECT EMPLEADO, 1, ' ', 'T', '20260316',"
     " '20260316' FROM EMP;",
     "start QVBC0:QVLDGENTRANSF@F\nset GLO:FORMAPAGO T\nlookup GLO:E_D\nclose\n"},
};

std::vector<Shape> everyShape() {
    std::vector<Shape> shapes(std::begin(otherRuns), std::end(otherRuns));
    for (const Generator& generator : otherShapes) shapes.push_back({generator});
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
        sql(copiesOfEveryEmployee(copies, GetParam().codesOfTheirOwn) + GetParam().onFile);
        for (const std::string& name : run.files) {
            std::filesystem::create_directories((std::filesystem::path(home()) / name).parent_path());
            std::filesystem::remove(std::filesystem::path(home()) / name);
        }
        const Seen seen = drive(replaceAll(run.script, "<period>", choosePeriod) + "statements\n");
        return {toNumber(seen.lines("statements").at(0)), toNumber(query("SELECT COUNT(*) FROM CHQT").at(0))};
    }

    // Every row of every table that belongs to an employee, once more for each copy, under his code and the copy's
    // number; with codes of the copy's own in those columns.
    static std::string copiesOfEveryEmployee(long copies, const Lines& codesOfTheirOwn) {
        std::string statements;
        for (const Table* table : host::suiteTables()) {
            if (!table->view.empty() || table->column("EMPLEADO") == nullptr) continue;
            Lines names;
            Lines values;
            for (const Column& column : table->columns) {
                names.emplace_back(column.name);
                if (column.name == "EMPLEADO") {
                    values.emplace_back("RTRIM(EMPLEADO) || 'C' || I");
                } else if (std::ranges::find(codesOfTheirOwn, column.name) != codesOfTheirOwn.end()) {
                    values.push_back(cat("'", column.name.substr(0, 1), "' || I"));
                } else {
                    values.push_back(names.back());
                }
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
