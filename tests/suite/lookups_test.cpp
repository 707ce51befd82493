/*
 * Opens the suite's lookup lists over a primed session and checks which rows they show, where they
 * start and what a choice leaves in the buffers. The fixture starts the lookup in the runtime,
 * where it waits while the test reads the list and acts on it. Once answered, the response and a
 * copy of the buffers are left in the fixture. The last test goes through a window's own lookup
 * fields with a script instead.
 */
#include "support/in_process.h"

namespace qvbc::test {
namespace {

using Kind = UserAction::Kind;

class LookupTest : public InProcessTest {
protected:
    void open(Lookup lookup, const std::function<void(Session&)>& prime = {}, Request request = Request::Select) {
        // Captures copies, because the session is still waiting in the lookup when open returns
        // and its parameters are gone.
        runtime().start([=, this](Session& session) {
            if (prime) prime(session);
            // Returns when the clerk has chosen or cancelled, so response and left are not set
            // before that.
            response = session.suite().lookUp(lookup, request);
            left = session.buffers();
        });
        settle();
    }

    Lines rows(const std::string& title) {
        Lines shown;
        for (const auto& row : *control(title, "?Lista").list.rows) shown.push_back(join(row->cells(), "|"));
        return shown;
    }

    std::optional<Response> response;
    Buffers left;
};

TEST_F(LookupTest, EveryLookupOpensAndCanBeCancelled) {
    // Steps through the enumeration by number, so its values must run without gaps from the first
    // to the last named here. The lists all stay open together until the shutdown, which cancels
    // them.
    for (auto lookup = Lookup::SLCNOM; lookup <= Lookup::SLCCNVAB; lookup = Lookup(static_cast<int>(lookup) + 1))
        open(lookup);
    EXPECT_FALSE(response);
    runtime().shutDown();
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_THAT(told, IsEmpty());
}

TEST_F(LookupTest, ACompanyAccountComesWithItsBranchAndBankAndABankNeedsNone) {
    const std::string title = "Bancos y Cuentas de la Empresa";
    sql("INSERT INTO BCO (BANCO, DESCRIPCION) VALUES ('09', 'Sin cuenta')");
    // Primed with bank 51, the list starts on its row, so Select without a pick takes that one.
    open(Lookup::BRWBCO, [](Session& session) { session.buffers().bco.BANCO = "51"; });
    EXPECT_THAT(rows(title), ElementsAre("07|01|400123456|Banco Siete|Nómina Siete", "09|||Sin cuenta|",
                                         "51|01|600987654|Banco Cincuenta y Uno|Nómina Cincuenta y Uno"));
    act(title, Kind::Press, "?Select");
    EXPECT_EQ(cat(left.bco.CDGACH, " ", left.bcu.COD_ENT, " ", left.bct.CTA_CONTABLE), "5895142 5101 11100502");

    // The account left from before must be emptied when the chosen bank, 09, has none.
    open(Lookup::BRWBCO, [](Session& session) { session.buffers().bct.CUENTA = "anterior"; });
    act(title, Kind::Pick, "?Lista", 1);
    EXPECT_EQ(cat(left.bco.BANCO, "|", left.bcu.SUCURSAL, "|", left.bct.CUENTA), "09||");
}

TEST_F(LookupTest, StartsAtThePrimedRowAndLeavesTheWholeOfTheChosenOne) {
    open(Lookup::SLCEMPN, [](Session& session) { session.buffers().emp.EMPLEADO = "E2"; });
    // Positions count from zero: sorted by name, E2 is the sixth row.
    EXPECT_EQ(control("Empleados por Nombre", "?Lista").list.current, 5U);
    act("Empleados por Nombre", Kind::Pick, "?Lista", 1);
    EXPECT_EQ(cat(left.emp.EMPLEADO, " ", left.emp.DIRECCION), "E3 Avenida 3 # 8-40");
}

TEST_F(LookupTest, CodesAreThoseOfTheCriterionAndCompanyAndAViewerCannotChoose) {
    const std::string title = "Códigos de la Compañía";
    // One row fits both filters: K2 is of another company and A1 of another criterion. The
    // criterion is matched in any letter case.
    sql("INSERT INTO DTX (CRITERIO, CODIGO, COMPANIA) VALUES ('CCosto', 'K1', 'A'), ('CCosto', 'K2', 'B'), ('Area', 'A1', 'A')");
    const auto prime = [](Session& session) {
        session.glo().INDICE = "Ccosto";
        session.glo().CIAUSR = "A";
        session.buffers().dtx.CODIGO = "K9";
    };
    open(Lookup::BRWDTX, prime, Request::View);
    EXPECT_THAT(rows(title), ElementsAre("CCosto|K1|A|"));
    act(title, Kind::Pick, "?Lista", 0);
    // When the list is opened to view, a pick is no choice and the lookup goes on waiting.
    // Cancelling then leaves the primed code in the buffer.
    EXPECT_FALSE(response);
    act(title, Kind::Press, "?Cancel");
    EXPECT_EQ(left.dtx.CODIGO, "K9");
}

TEST_F(LookupTest, PeriodsAreThePayrollsOwnAndTheSearchNarrowsThem) {
    // This period also matches the words searched for, but belongs to payroll 02, so it must not
    // appear for 01.
    sql("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, DESCRIPCION) VALUES ('02', '01', '2026', '03', '03', 'Segunda de marzo')");
    // The words are found in any order and letter case. One period is left, and Seleccionar takes
    // it.
    const Seen seen = drive(
        "start QVBC0:WINEXTCHQT@F\nlookup GLO:TIPO_NOM\npick 01 01\nlookup GLO:ANO\n"
        "set LOC:BUSCAR MARZO segunda\ndump\npress Seleccionar\ndump\n");
    EXPECT_THAT(seen.output, HasSubstr("16.03.2026"));
    EXPECT_THAT(seen.output, Not(HasSubstr("Primera")));
    EXPECT_EQ(seen.value("?GLO:PRD"), "02");
}

}  // namespace
}  // namespace qvbc::test
