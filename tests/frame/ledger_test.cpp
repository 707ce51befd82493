// The ledger's functions, called through their exports as another module's generator would.
#include "suite/installation.h"
#include "support/in_process.h"

namespace qvbc::test {
namespace {

constexpr auto enter = "QVBC0:O_CREACHQT@FsbsbsbdsbOlOsb";
constexpr auto cleanUp = "QVBC0:O_VERFCHQT@FsbsbOsbOsb";
constexpr auto alreadyPaid = "QVBC0:O_VALIDACHQT@FUc";
constexpr auto enterSettlement = "QVBC0:QVLDO_CREACHQT@FsbsbsbdsblOsb";
constexpr auto cleanUpSettlement = "QVBC0:QVLDO_VERFCHQT@FsbsbsbOsb";

using Prepare = std::function<void(Session&)>;

// Each expectation starts from the same state: call sets globals and buffers anew, and removedBy
// also puts back the same six rows.
class LedgerTest : public InProcessTest {
protected:
    // With period 2026 03 01 in the globals, and E1 and his own account in the buffers.
    int call(const char* function, const Lines& arguments, const Prepare& prepare = {}) {
        // Stays -1 unless the body gets as far as the call, so a test that expects 0 or 1 cannot
        // pass by chance.
        int result = -1;
        inSession([&](Session& session) {
            session.glo().setPayrollKey({"01", "01", "2026", "03", "01"});
            session.buffers().emp = session.db().get<EMP>("E1");
            session.buffers().qempt = ownAccount(session.buffers().emp, 0);
            // Comes after the defaults so that a test can override them, as the settlement test
            // does when it empties qempt.
            if (prepare) prepare(session);
            result = session.call(function, {arguments});
        });
        return result;
    }

    // Each row is known by the letter in its CUENTA_G.
    void fillLedger() {
        // Rows a and b share bank 07 but differ in branch, employee and number; c has another bank
        // and d another period. Rows e and f hold what a clean-up of bank 07 seeks when its flag
        // is 1: 5600, or bank and branch joined, 0701. The DELETE lets a test load the rows again
        // and again.
        sql("DELETE FROM CHQT;"
            "INSERT INTO CHQT (CUENTA_G, PERIODO, BANCO_G, SUCURSAL_G, EMPLEADO, DPTO, CONVENIO, N_TRANS) VALUES"
            " ('a', '01', '07', '01', 'E1', 'D1', 'C1', '111'), ('b', '01', '07', '02', 'E2', 'D2', 'C2', '222'),"
            " ('c', '01', '51', '01', 'E1', 'D1', '', '111'), ('d', '02', '07', '01', 'E1', 'D1', '', '111'),"
            " ('e', '01', '5600', '01', 'E1', 'D1', '', '333'), ('f', '01', '0701', '01', 'E1', 'D1', '', '333');"
            "UPDATE CHQT SET TIPO_NOM = '01', CLASE_NOM = '01', ANO = '2026', MES = '03'");
    }

    // The letters of the rows that the call removes.
    std::string removedBy(const char* function, const Lines& arguments, const Prepare& prepare = {}) {
        fillLedger();
        call(function, arguments, prepare);
        return without("abcdef", join(query("SELECT CUENTA_G FROM CHQT"), ""));
    }
};

// The returned function copies the four pointers and not the texts, so the texts must last until
// call has run it; string literals do.
Prepare selecting(const char* criterion, const char* from, const char* to, const char* filter = "") {
    return [=](Session& session) {
        Glo& glo = session.glo();
        glo.CLASIFICA = criterion;
        glo.DESDE = from;
        glo.HASTA = to;
        glo.FILTRO_CLASIF = filter;
    };
}

TEST_F(LedgerTest, APaymentsRowSaysWhoPaidWhomWhatAndWhen) {
    sql("UPDATE EMP SET SUBDIVISION = 'SD', SUC_CIA = 'SC'");
    call(enter, {"07", "01", "400123456", "1500000.5", "0"});
    EXPECT_THAT(
        ledger("TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, SUCURSAL_G, CUENTA_G, VALOR, MONEDA, N_TRANS"),
        ElementsAre("01|01|2026|03|01|07|01|400123456|1500000.5|1008|03723000"));
    EXPECT_THAT(
        ledger("EMPLEADO, BANCO, SUCURSAL, CTA_BCO, TIPO_CTA, FORMAPAGO, IDTERCERO, DPTO, SUBDIVISION, SUC_CIA"),
        ElementsAre("E1|07|01|12345678901|A|T|71234567|D1|SD|SC"));
    EXPECT_THAT(ledger("CONVENIO, FECHA, F_CREACION, USUARIO"), ElementsAre("||20260316|ANA"));
}

// The fifth argument decides how the bank is stored: with 1, bank 07 becomes 5600, while 99 stays
// 99. The account of 25 digits is cut to 20, and the account's own currency, USD, goes before the
// parameter's COP. The sixth argument, 4, is a day number: four days after 28 December 1800 is 1
// January 1801.
TEST_F(LedgerTest, APaymentsRowTakesTheAchCodeTheAgreementAndItsOwnCurrency) {
    setParameter("Qvlg:CodMoneda0101", "COP");
    call(enter, {"07", "", "", "1", "1", "4", "00123456"}, [](Session& session) {
        selecting("Convenio", "C1", "C9")(session);
        session.buffers().qempt.CTA_BCO = "1234567890123456789012345";
        session.buffers().qempt.MND_PAGO = "USD";
    });
    call(enter, {"99", "", "", "2", "1"}, selecting("Area", "A1", "A1"));
    EXPECT_THAT(ledger("BANCO_G, CTA_BCO, MONEDA, CONVENIO, FECHA, N_TRANS"),
                ElementsAre("5600|12345678901234567890|USD|C1|18010101|00123456", "99|12345678901|COP|||03723000"));
}

TEST_F(LedgerTest, TheCleanUpKeepsToItsPeriodBankBranchAndNumber) {
    // The global BCO names bank 51 and must not count: the argument 07 takes a and b and leaves c.
    EXPECT_EQ(removedBy(cleanUp, {"07", "0"}, [](Session& session) { session.glo().BCO = "51"; }), "ab");
    EXPECT_EQ(removedBy(cleanUp, {"07", "0", "222"}), "b");
    EXPECT_EQ(removedBy(cleanUp, {"07", "0", "", "01"}), "a");
    EXPECT_EQ(removedBy(cleanUp, {"07", "1"}), "e");
    EXPECT_EQ(removedBy(cleanUp, {"07", "1", "", "01"}), "f");
    EXPECT_EQ(removedBy(cleanUp, {"' OR ''='", "0"}), "");
}

TEST_F(LedgerTest, TheCleanUpKeepsToTheChosenEmployees) {
    const Lines bank{"07", "0"};
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("departamento", "D2", "D9")), "b");
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("Convenio", "C1", "C1")), "a");
    // An empty range matches nobody, whereas Clasificado with an empty filter, below, leaves the
    // employees unrestricted.
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("Empleado", "", "")), "");
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("Clasificado", "", "", "DPTO >= 'D1' AND DPTO <= 'D1'")), "a");
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("Clasificado", "", "")), "ab");
    // Number and range must both hold: a has 111 but belongs to E1, and b belongs to E2 but has
    // 222.
    EXPECT_EQ(removedBy(cleanUp, {"07", "0", "111"}, selecting("Empleado", "E2", "E9")), "");
}

TEST_F(LedgerTest, TheCleanUpKeepsABackslashInsideItsValueWhateverTheServerTakesItFor) {
    // With this setting off PostgreSQL takes a backslash in a plain literal as an escape, so a
    // quote after it no longer ends the text. The machine has to be assembled after this, since it
    // is given what database() returns.
    connectWith("SET standard_conforming_strings TO off");
    machine = host::assemble({database(), home(), QVBC_MODULE});
    const Lines bank{"07", "0"};
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("Clasificado", "", "", R"(DPTO >= 'x\'' OR 1=1 --')")), "");
    EXPECT_EQ(removedBy(cleanUp, bank, selecting("Departamento", R"(x\' OR 1=1 --)", "D9")), "");
    EXPECT_EQ(removedBy(cleanUp, {R"(x\' OR 1=1 --)", "0"}), "");
}

TEST_F(LedgerTest, APaymentByAnyBankInThePeriodCountsAsAlreadyPaid) {
    const std::string warning = "EL EMPLEADO E1 YA TIENE UNA TRANSFERENCIA EN ESTE PERIODO ";
    fillLedger();
    // Leaves b, which is another employee's, and d, which is E1's in period 02; neither may count
    // for E1 in period 01.
    sql("DELETE FROM CHQT WHERE EMPLEADO = 'E1' AND PERIODO = '01'");
    EXPECT_EQ(call(alreadyPaid, {"1"}), 0);

    call(enter, {"51", "", "", "1", "0"});
    EXPECT_EQ(call(alreadyPaid, {"0"}), 1);
    EXPECT_EQ(call(alreadyPaid, {"1"}), 1);
    setParameter("Qvbc:ValidaChqt", " s");
    EXPECT_EQ(call(alreadyPaid, {"0"}), 1);
    // Emptied, the parameter switches the check off: the payment is still there, yet the result is
    // 0 and no fourth warning is told.
    setParameter("Qvbc:ValidaChqt", "");
    EXPECT_EQ(call(alreadyPaid, {"1"}), 0);

    EXPECT_EQ(told, Lines(3, warning));
    EXPECT_EQ(clipboard, warning);
    EXPECT_THAT(runLog(), ElementsAre(warning + "REVISE"));
}

// The account buffer is emptied, so the account in the row has to come from elsewhere. Department
// D8 is taken from lqe and not from E1, who has D1, while the SUC_CIA set there is expected to be
// empty in the row.
TEST_F(LedgerTest, ASettlementsRowHasTheOwnAccountAndTheSettlementsOrganisation) {
    call(enterSettlement, {"07", "01", "400123456", "250.75", "0", "4"}, [](Session& session) {
        session.glo().FORMAPAGO = "LQ";
        session.buffers().qempt = {};
        session.buffers().lqe.DPTO = "D8";
        session.buffers().lqe.SUC_CIA = "SC";
    });
    EXPECT_THAT(
        ledger("EMPLEADO, CTA_BCO, VALOR, FORMAPAGO, IDTERCERO, DPTO, AREA, SUC_CIA, MONEDA, FECHA, USUARIO"),
        ElementsAre("E1|12345678901|250.75|LQ||D8|||1008|18010101|ANA"));
    EXPECT_THAT(
        runLog(),
        ElementsAre(" CREANDO CHQT NOMINA 0101 PERIODO 20260301 LOC:BCOACH 07 EMP:EMPLEADO E1 IN:VALOR 250.75"));
}

TEST_F(LedgerTest, ASettlementsCleanUpIsByEmployeeAndBankOrElseByNumberAlone) {
    // The number alone decides: d goes although it is of period 02, c although it is of bank 51,
    // and E2 is ignored. Without a number the next calls go by employee, bank and flag.
    EXPECT_EQ(removedBy(cleanUpSettlement, {"07", "E2", "0", "111"}), "acd");
    EXPECT_THAT(runLog(), ElementsAre(" FILTRADO CHQT  DELETE FROM CHQT  WHERE  CHQT.N_TRANS  = '111'"));
    EXPECT_EQ(removedBy(cleanUpSettlement, {"07", "E1", "0"}), "a");
    EXPECT_EQ(removedBy(cleanUpSettlement, {"07", "E1", "1"}), "e");
}

}  // namespace
}  // namespace qvbc::test
