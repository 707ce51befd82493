// On the suite's server every statement is a round trip, so a payment run asks a few questions, whatever the size
// of the payroll: a company ten times larger sends no more statements, but for the further batches of ledger rows.
// So do the reports of what a run paid and the browses that choose whom to pay.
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

// The shapes that no generator's own line takes: a payroll organised by agreement, the reports of a run's ledger
// rows, and the browses that choose whom to pay.
const Generator otherShapes[] = {
    {"RXBC0:ACHSPAB@F by agreement", {"a/Ach.txt"}, everybodyUnderAnAgreement, "global GLO:IND_CONVENIO 1\n" + pab},
    {"RXBC0:ACHSPAB@F by agreement, of an area",
     {"a/Ach.txt"},
     everybodyUnderAnAgreement + "INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Area', 'A1');",
     "global GLO:IND_CONVENIO 1\nstart RXBC0:ACHSPAB@F\n<period>\nlookup GLO:BCO\npick 07\nset GLO:SLCEMP 1\n"
     "press Realiza Transferencia\nset GLO:CLASIFICA Area\nset GLO:DESDE A1\nset GLO:HASTA A1\n"
     "press Definir Transferencia\npress Todos\npress Aceptar\n"},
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

INSTANTIATE_TEST_SUITE_P(Other, StatementCount, testing::ValuesIn(otherShapes));

}  // namespace
}  // namespace qvbc::test
