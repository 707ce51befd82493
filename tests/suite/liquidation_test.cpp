/*
 * Calls the liquidation services directly in a session and compares what they return, what they
 * leave in the session's globals and buffers, and what they store. Two Connection wrappers stand
 * between the suite and the real database to time a rival insert or to lose a commit at a chosen
 * moment. The test of lost commits works through a whole Driver instead, because it checks what
 * the clerk reads and that the same program recovers. The last test needs no database, and checks
 * amounts written in Spanish words.
 */
#include <sstream>

#include "drive/driver.h"
#include "suite/amount_in_words.h"
#include "suite/installation.h"
#include "support/in_process.h"

namespace qvbc::test {
namespace {

// Takes the figure as text, so that 1000.55 reaches Amount without passing through a binary
// floating-point number.
Amount amount(std::string_view text) {
    return Amount::parse(text).value();
}

class LiquidationTest : public InProcessTest {
protected:
    // Each share as "ACCOUNT HOLDER AMOUNT".
    Lines split(const std::string& employee, std::string_view net) {
        Lines shares;
        inSession([&](Session& session) {
            const EMP emp = session.db().get<EMP>(employee);
            // 11 and 7 are the earnings and deductions of the whole payment. They are not divided:
            // each share must repeat them, with the employee's own surname and payment form.
            for (const QEMPT& share : session.suite().liquidation().O_MULTICTAS(emp, amount(net), 11, 7)) {
                shares.push_back(cat(share.CTA_BCO, " ", share.IDTERCERO, " ", share.NETO));
                EXPECT_EQ(cat(share.EMPLEADO, share.APELLIDO, share.FORMAPAGO, " ", share.DEVENGADO, " ",
                              share.DEDUCCION),
                          cat(employee, emp.APELLIDO, emp.FORMAPAGO, " 11 7"));
            }
        });
        return shares;
    }

    void withServices(const std::function<void(Liquidation&)>& work) {
        inSession([&](Session& session) { work(session.suite().liquidation()); });
    }
};

TEST_F(LiquidationTest, AParameterIsDeclaredOnceAndFoundInAnyLetterCase) {
    sql("INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('BCO:AÑO', 'guardado'), ('Bco:Vacio', '')");
    withServices([](Liquidation& services) {
        // The stored name differs in the case of Ñ too, so the comparison must fold more than the
        // ASCII letters.
        EXPECT_EQ(services.LEERVSV({"Bco:año", "", "inicial"}), "guardado");
        // A parameter stored empty has a value, the empty one, and the default does not replace
        // it.
        EXPECT_EQ(services.LEERVSV({"Bco:Vacio", "", "inicial"}), "");
        // A missing parameter is stored with its default, which is returned. The next call spells
        // the same name otherwise and offers 34, but gets the 12 already stored and adds no row.
        EXPECT_EQ(services.LEERVSV({"Bco:O'Nuevo", "Oficina", "12", true}), "12");
        EXPECT_EQ(services.LEERVSV({"BCO:O'NUEVO", "Otra", "34"}), "12");
    });
    // The filter on DATO_DF leaves out the two rows inserted above, which have no default. The
    // description is that of the first declaration, and Numerica comes from its fourth argument.
    EXPECT_THAT(query("SELECT IDVARIABLE, DATO, DATO_DF, DESCRIPCION, TP_VARIABLE FROM VSV WHERE DATO_DF <> ''"),
                ElementsAre("Bco:O'Nuevo|12|12|Oficina|Numerica"));
}

// Another program, that opens the same window for the first time, declares the parameter just before this one: on
// a SQLite file before this one begins to write, which keeps the other out until it ends; on a server, as late as
// just before this one's row goes in.
class LateDeclaration final : public Connection {
public:
    LateDeclaration(std::unique_ptr<Connection> real, std::function<void()> other, bool beforeTheBeginning)
        : real_(std::move(real)), other_(std::move(other)), beforeTheBeginning_(beforeTheBeginning) {}

    std::unique_ptr<Cursor> query(const Sql& sql) override { return real_->query(sql); }
    long execute(const Sql& sql) override {
        // The exchange empties other_ before calling it, so the rival row goes in once, and a
        // later insert passes straight through.
        if (sql.pattern().starts_with("INSERT INTO VSV") && other_) std::exchange(other_, {})();
        return real_->execute(sql);
    }
    void begin() override {
        // On a SQLite file the rival must write before this transaction begins, since afterwards
        // the file's write lock would keep it out.
        if (beforeTheBeginning_ && other_) std::exchange(other_, {})();
        real_->begin();
    }
    void commit() override { real_->commit(); }
    void rollback() noexcept override { real_->rollback(); }
    std::string place() override { return real_->place(); }

private:
    std::unique_ptr<Connection> real_;
    std::function<void()> other_;
    bool beforeTheBeginning_;
};

TEST_F(LiquidationTest, AParameterThatAnotherProgramHasJustDeclaredIsRead) {
    // The old factory is copied into the lambda before the new one replaces it. Read through
    // machine at the time of the call, it would be the lambda itself, calling itself without end.
    machine.connect = [this, real = machine.connect] {
        return std::make_unique<LateDeclaration>(
            real(), [this] { sql("INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Bco:Carrera', 'del otro')"); },
            !onServer());
    };
    withServices([](Liquidation& services) {
        // The rival's value wins over this caller's own default, and the insert that came too late
        // neither fails the call nor overwrites the row.
        EXPECT_EQ(services.LEERVSV({"Bco:Carrera", "", "mío"}), "del otro");
    });
    EXPECT_THAT(query("SELECT DATO FROM VSV WHERE IDVARIABLE = 'Bco:Carrera'"), ElementsAre("del otro"));
}

// While `commitsLeft` is set, the line to the database is lost at the commit that it counts down to: on the server
// it is cut as the commit goes out; a SQLite file, which has no line, refuses the commit as the server's driver
// does when the line is gone.
class LostAtCommit final : public Connection {
public:
    LostAtCommit(std::unique_ptr<Connection> real, std::optional<int>& commitsLeft,
                 std::function<void(std::string)> cut)
        : real_(std::move(real)), commitsLeft_(commitsLeft), cut_(std::move(cut)) {}

    std::unique_ptr<Cursor> query(const Sql& sql) override { return real_->query(sql); }
    long execute(const Sql& sql) override { return real_->execute(sql); }
    bool tryBegin() override { return real_->tryBegin(); }
    void begin() override { real_->begin(); }
    bool tryLock(const std::string& name) override { return real_->tryLock(name); }
    void rollback() noexcept override { real_->rollback(); }
    std::string place() override { return real_->place(); }
    void commit() override {
        // With 3 set, the first two commits leave 2 and 1 and go through, and the third reaches 0
        // and is lost. Later ones count below zero and pass, so one commit is lost for each
        // setting.
        if (commitsLeft_ && --*commitsLeft_ == 0) {
            // Without a cut the refusal comes before the real commit, so nothing of the
            // transaction is stored.
            if (!cut_) throw Sql("COMMIT").refused("server closed the connection unexpectedly");
            // The process number must be asked on this very connection, as it is this one's server
            // process that has to end. The real commit below then fails by itself on the dead
            // line.
            const std::unique_ptr<Cursor> own = real_->query(Sql("SELECT pg_backend_pid()"));
            own->next();
            cut_(std::string(own->text(0)));
        }
        real_->commit();
    }

private:
    std::unique_ptr<Connection> real_;
    // A reference to the test's counter, so that the test can arm and disarm it while the
    // connection is in use. The counter must outlive the connection.
    std::optional<int>& commitsLeft_;
    std::function<void(std::string)> cut_;
};

// Bancolombia's PAB window, opened for the first time, saves each of its nine settings with its default, one
// commit each. Whichever of them loses its line, the clerk is told in his words what could not be done, that the
// window did not open and that it saves the rest at its next opening, and that setting is not stored (those saved
// before it stay, each a change of its own); opened again once the line is back, the window saves the rest.
TEST_F(LiquidationTest, AWindowThatCannotSaveItsSettingsSaysSoAndOpensOnceTheLineIsBack) {
    for (int lostAt = 1; lostAt <= 9; ++lostAt) {
        SCOPED_TRACE(cat("commit ", lostAt));
        // Without stored settings the window behaves as at its first opening, so each round has
        // nine commits to lose.
        sql("DELETE FROM VSV");
        std::optional<int> commitsLeft;
        std::function<void(std::string)> cut;
        // On a SQLite file cut stays empty, which tells the wrapper to refuse the commit itself.
        // On the server the 5000 makes the call wait up to five seconds for the process to end, so
        // that the commit does not overtake it.
        if (onServer())
            cut = [this](const std::string& line) { query("SELECT pg_terminate_backend(" + line + ", 5000)"); };
        host::Machine watched = host::assemble({database(), home(), QVBC_MODULE});
        watched.connect = [&, real = watched.connect] {
            return std::make_unique<LostAtCommit>(real(), commitsLeft, cut);
        };
        std::ostringstream out;
        // Declared after the counter and the output, which it uses, so that it is destroyed before
        // them.
        host::Driver user(std::move(watched), out);

        // Armed once the driver stands, so that the count starts with the window's own commits.
        commitsLeft = lostAt;
        user.run("start RXBC0:ACHSPAB@F");
        // Wraps the output as the result of a finished program, to read its messages and windows
        // with the same helpers.
        const Seen lost{0, out.str(), ""};
        EXPECT_THAT(lost.messages(),
                    ElementsAre("Revise\tNo se pudo guardar la configuración de la ventana: la base"
                                " de datos no respondió.|No se abrió la ventana. La próxima vez que se abra"
                                " guardará los valores de su configuración que aún no estén guardados."));
        EXPECT_THAT(lost.lines("stop"), IsEmpty());
        EXPECT_THAT(lost.lines("window"), Not(Contains("Transferencia Bancolombia PAB")));
        // Lost at the third commit, for example, two settings are stored: the lost one must not be
        // among them.
        EXPECT_THAT(query("SELECT COUNT(*) FROM VSV"), ElementsAre(std::to_string(lostAt - 1)));

        commitsLeft.reset();
        // Drops the first opening's output, so that what follows is judged by the second alone.
        // The driver is the same one, which has to connect again by itself.
        out.str("");
        user.run("start RXBC0:ACHSPAB@F");
        const Seen back{0, out.str(), ""};
        EXPECT_THAT(back.lines("window"), ElementsAre("Transferencia Bancolombia PAB"));
        EXPECT_THAT(query("SELECT COUNT(*) FROM VSV"), ElementsAre("9"));
    }
}

TEST_F(LiquidationTest, TheOwnAccountIsPaidUnlessThePaymentFormSplitsOverActiveAccounts) {
    // E1's payment form does not split, so this row in EMPT must change nothing.
    sql("INSERT INTO EMPT (EMPLEADO, BANCO, CTA_BCO) VALUES ('E1', '51', '111')");
    EXPECT_THAT(split("E1", "100.5"), ElementsAre("12345678901 71234567 100.5"));
    // With all of E3's rows inactive nothing is left to split over, and the whole net goes out as
    // one share.
    sql("UPDATE EMPT SET ESTADO = 'I' WHERE EMPLEADO = 'E3'");
    EXPECT_THAT(split("E3", "100.5"), ElementsAre("55501 1020304050 100.5"));
}

TEST_F(LiquidationTest, SharesFollowThePrioritiesAndAddUpToTheNet) {
    sql("DELETE FROM EMPT;"
        "INSERT INTO EMPT (EMPLEADO, CTA_BCO, IDTERCERO, TIPOVLR, PRIORIDAD, VALOR, ESTADO) VALUES"
        " ('E3', 'resto', '4', 'V', 10, 1, ''), ('E3', 'tercio', '2', 'P', 2, 33.33, 'A'),"
        " ('E3', 'inactiva', '3', 'V', 3, 50, 'I'), ('E3', 'fija', '1', 'V', 1, 300, '')");
    // The fixed 300 goes first. The percentage is taken of the whole net, not of the 700.55 left:
    // 33.33% of 1000.55 is 333.48 after rounding. The last account gets the remaining 367.07,
    // whatever its own VALOR of 1 says.
    EXPECT_THAT(split("E3", "1000.55"), ElementsAre("fija 1 300", "tercio 2 333.48", "resto 4 367.07"));
    // 33.33% of 400 would be 133.32, but 100 is left after the fixed amount, so the share stops
    // there and the last account gets no row at all.
    EXPECT_THAT(split("E3", "400"), ElementsAre("fija 1 300", "tercio 2 100"));
    EXPECT_THAT(split("E3", "250"), ElementsAre("fija 1 250"));
}

TEST_F(LiquidationTest, AnAgreementsNetTakesOnlyItsOwnOpenLines) {
    // E1's earnings belong to C1 and his deductions to C2, each with its own cost centre. E2 has
    // K2 under C1, which must not mix with E1's K2 under C2.
    sql("INSERT INTO EMPV (EMPLEADO, CONVENIO, CCOSTO) VALUES ('E1', 'C1', 'K1'), ('E1', 'C2', 'K2'), ('E2', 'C1', 'K2');"
        "UPDATE MLQ SET CONVENIO = 'C1' WHERE NATURALEZA = '1'; UPDATE MLQ SET CONVENIO = 'C2' WHERE NATURALEZA = '2'");
    withServices([](Liquidation& services) {
        const auto net = [&](const char* structure, const char* value) {
            return services.O_CARGARNETO("E1", {"01", "01", "2026", "03", "01"}, structure, value).text();
        };
        EXPECT_EQ(net("", ""), "1500000.5");
        // A structure without a value does not narrow anything: the net is the whole 1600000.75
        // less 100000.25.
        EXPECT_EQ(net("Convenio", ""), "1500000.5");
        EXPECT_EQ(net("CONVENIO", "C1"), "1600000.75");
        // K2 leads to C2 for E1, which holds deductions alone, so the net is negative.
        EXPECT_EQ(net("Ccosto", "K2"), "-100000.25");
        EXPECT_EQ(net("Ccosto", "K'9"), "0");
    });
}

// The call for all employees at once must agree with the call made for one at a time, under each
// structure tried.
TEST_F(LiquidationTest, EverybodysAgreementNetsAreEachEmployeesOwn) {
    sql("INSERT INTO EMPV (EMPLEADO, CONVENIO, CCOSTO) VALUES ('E1', 'C1', 'K1'), ('E1', 'C2', 'K2'), ('E2', 'C1', 'K2');"
        "UPDATE MLQ SET CONVENIO = 'C1' WHERE NATURALEZA = '1'; UPDATE MLQ SET CONVENIO = 'C2' WHERE NATURALEZA = '2'");
    const PayrollKey period{"01", "01", "2026", "03", "01"};
    withServices([&](Liquidation& services) {
        for (const auto& [structure, value] :
             {std::pair{"", ""}, {"Convenio", "C2"}, {"Ccosto", "K2"}, {"Ccosto", "K1"}}) {
            Lines each;
            Lines all;
            for (const char* employee : {"E1", "E2", "E3", "E4", "E5", "E6"}) {
                const Amount net = services.O_CARGARNETO(employee, period, structure, value);
                // Zero nets are dropped on both sides, so it does not matter whether the call for
                // everybody lists an employee who has nothing.
                if (net != 0) each.push_back(cat(employee, " ", net));
            }
            for (const auto& [employee, his] : services.O_CARGARNETO(period, structure, value)) {
                if (his.net != 0) all.push_back(cat(employee, " ", his.net));
            }
            // The comparison minds the order: the employees must come out ascending, as in the
            // list above.
            EXPECT_EQ(all, each) << structure << " " << value;
        }
    });
}

TEST_F(LiquidationTest, CriteriaCarryTheInstallationsLabels) {
    sql("INSERT INTO DTR (CRITERIO, ETIQUETA, POR_CIA) VALUES ('Ccosto', 'Centro de costo', 1)");
    inSession([](Session& session) {
        Liquidation& services = session.suite().liquidation();
        services.O_CREARQCL("EMP");
        const auto& criteria = session.glo().QCL;
        // Stops here if the count is wrong, since the lines below index up to the last criterion.
        ASSERT_EQ(criteria.size(), 17U);
        EXPECT_EQ(cat(criteria[6].CLASIFICA, "|", criteria[6].CAMPO, "|", criteria[6].ETIQUETA),
                  "CCosto|CCOSTO|Centro de costo");
        EXPECT_EQ(cat(criteria[16].CAMPO, "|", criteria[16].ETIQUETA), "TIPO_NOM,CLASE_NOM|Nomina");

        EXPECT_EQ(services.VERDTR("CCOSTO"), "Centro de costo");
        EXPECT_EQ(session.buffers().dtr.POR_CIA, 1);
        // A criterion without a row gives an empty label and also clears the buffer, so the
        // POR_CIA of the previous one does not linger.
        EXPECT_EQ(services.VERDTR("Area"), "");
        EXPECT_EQ(session.buffers().dtr.POR_CIA, 0);
    });
}

TEST_F(LiquidationTest, ASelfServiceUserIsLimitedToHisOwnRows) {
    // The employee's code holds a quote, which has to come out doubled in the filter, as the
    // filter is SQL text.
    sql("INSERT INTO SSV (USUARIO, EMPLEADO) VALUES ('luis', 'E''4')");
    inSession([](Session& session) {
        session.pwf().SELFSV = "LQE";
        // LUIS goes first on purpose: ANA, who has no row, must then empty the filter that he left
        // in the session.
        for (const auto& [user, filter] : {std::pair{"LUIS", "LQE.EMPLEADO = 'E''4'"}, {"ANA", ""}}) {
            session.pwf().USUARIO = user;
            session.suite().liquidation().O_VERSELFSV();
            EXPECT_EQ(session.glo().FILTRO_SELF, filter);
        }
    });
}

TEST_F(LiquidationTest, SalariesFactorsAndConceptVariables) {
    // The salary in force is the latest that has begun by the session's day, 20260316. The one of
    // that same day counts, so E1 gets 200 and not 300, and E2, whose only one begins in 2027,
    // gets none.
    sql("INSERT INTO HSL (EMPLEADO, F_INICIAL, SALARIO) VALUES ('E1', '20260316', 200), ('E1', '20250101', 100),"
        " ('E1', '20260317', 300), ('E2', '20270101', 400);"
        "INSERT INTO FSA (FACTOR_SALARIO, FACTOR) VALUES ('IN', 0.7);"
        "INSERT INTO VCP (CONCEPTO, VARIABLE, DATO) VALUES ('1000', 'CLAVESUB', 'S')");
    withServices([](Liquidation& services) {
        EXPECT_EQ(services.O_CNSHSL("E1").value().SALARIO.text(), "200");
        EXPECT_FALSE(services.O_CNSHSL("E2"));
        EXPECT_EQ(services.O_FACTOR("IN").text(), "0.7");
        EXPECT_EQ(services.O_FACTOR("").text(), "1");
        // The codes come back without trailing blanks as keys. An empty code and one without a row
        // both have the factor 1.
        const auto factors = services.O_FACTOR(std::vector<std::string>{"IN  ", "", "EX"});
        ASSERT_EQ(factors.size(), 3U);
        EXPECT_EQ(factors.at("IN").text(), "0.7");
        EXPECT_EQ(factors.at("").text(), "1");
        EXPECT_EQ(factors.at("EX").text(), "1");
        EXPECT_EQ(services.VARCPTGEN("1000", "ClaveSub"), "S");
        EXPECT_EQ(services.VARCPTGEN("2000", "ClaveSub"), "");
    });
}

TEST(AmountInWords, IsCorrectSpanish) {
    // Cents are rounded, with a half going up: 16.4 reads as 16 and 99.5 as 100. DE comes before
    // PESOS when the figure ends in whole millions. The last figure, of 26 digits, is beyond a
    // 64-bit integer and is read in groups of six.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "CERO PESOS"},
        {"1", "UN PESO"},
        {"16.4", "DIECISÉIS PESOS"},
        {"99.5", "CIEN PESOS"},
        {"101", "CIENTO UN PESOS"},
        {"1000", "MIL PESOS"},
        {"2500", "DOS MIL QUINIENTOS PESOS"},
        {"21031", "VEINTIÚN MIL TREINTA Y UN PESOS"},
        {"-100730", "MENOS CIEN MIL SETECIENTOS TREINTA PESOS"},
        {"1000000", "UN MILLÓN DE PESOS"},
        {"4200001", "CUATRO MILLONES DOSCIENTOS MIL UN PESOS"},
        {"1001000000", "MIL UN MILLONES DE PESOS"},
        {"1000000000900", "UN BILLÓN NOVECIENTOS PESOS"},
        {"99000002000000000000000022", "NOVENTA Y NUEVE CUATRILLONES DOS TRILLONES VEINTIDÓS PESOS"},
    };
    for (const auto& [figure, words] : cases) EXPECT_EQ(host::amountInWords(amount(figure)), words);
}

}  // namespace
}  // namespace qvbc::test
