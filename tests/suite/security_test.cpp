#include "support/in_process.h"

namespace qvbc::test {
namespace {

class SecurityTest : public InProcessTest {
protected:
    // What the suite's security grants him there, as add, change, remove and consult; or "refused".
    std::string rights(const char* user, const char* group, const char* procedure) {
        std::string answer = "refused";
        inSession([&](Session& session) {
            Pwf& pwf = session.pwf();
            pwf.USUARIO = user;
            pwf.GRUPO = group;
            if (session.suite().security().O_VERIFI(procedure)) {
                answer = cat(pwf.A_ADI, pwf.A_MOD, pwf.A_BOR, pwf.A_VERONLY);
            }
        });
        return answer;
    }
};

const std::string defineRights = "start QVBC0:WINEXTCHQT@F\nkey Alt+F12\nanswer Yes\n";

TEST_F(SecurityTest, EverythingIsAllowedUntilARightIsStoredAndThenOnlyWhatIsGranted) {
    EXPECT_EQ(rights("LUIS", "", "Rxbc0:ACHs"), "1110");

    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_VERONLY) VALUES"
        " ('NOMINA', 'Rxbc0:ACHs', 'U', 'luis', '1', '0'), ('NOMINA', '*', 'G', 'AUDI', '0', '1'),"
        " ('OTRA', '*', 'U', 'LUIS', '1', '1')");
    EXPECT_EQ(rights("LUIS", "", "RXBC0:ACHS"), "1000");
    EXPECT_EQ(rights("LUIS", "AUDI", "Rxbc0:ACHs"), "1001");
    EXPECT_EQ(rights("LUIS", "", "Rxbc0:Bogota"), "refused");
    EXPECT_EQ(rights("AUDI", "", "Rxbc0:Bogota"), "refused");
}

TEST_F(SecurityTest, WhoeverStoresTheFirstRightIsGrantedAllAndCannotLockHimselfOut) {
    const Seen seen = drive(defineRights + R"(press Agregar
set SPR:TITULAR LUIS
set SPR:A_BOR 0
press Aceptar
row * Usuario ANA
press Borrar
answer Yes
)");
    EXPECT_THAT(seen.messages().back(), HasSubstr("ya no podría definir la seguridad"));
    EXPECT_THAT(query("SELECT PROCESO, TITULAR, A_ADI, A_BOR FROM SPR ORDER BY TITULAR"),
                ElementsAre("*|ANA|1|1", "Qvbc0:WinExtCHQT|LUIS|1|0"));
}

// Whatever he changes there, its user can still add, change and remove rights, through his group too; and a change
// that stores no right leaves everybody everything, as it was.
TEST_F(SecurityTest, NoChangeOfTheDefinitionLocksOutItsUserOrEverybodyElse) {
    const std::string consultOnly =
        "set SPR:A_ADI 0\nset SPR:A_MOD 0\nset SPR:A_BOR 0\nset SPR:A_VERONLY 1\npress Aceptar\n";
    const std::string anaAll = "('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0')";
    const std::string bossesAll = "('NOMINA', '*', 'G', 'JEFE', '1', '1', '1', '0')";
    struct Trial {
        std::string name;
        std::string stored = {};  // SPR's rows before
        std::string group = {};   // ANA's
        std::string change;
        bool refused;
        Lines after = {};  // SPR's rows, by type and holder
    };
    const std::vector<Trial> trials = {
        {.name = "as the first right, everything for himself to consult only",
         .change = "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR ANA\n" + consultOnly,
         .refused = true},
        {.name = "the only holder of full rights makes his own consult only",
         .stored = anaAll,
         .change = "pick * Usuario ANA\n" + consultOnly,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0"}},
        {.name = "as the first change, a control restricted for a group",
         .change = "press Controles\npress Agregar\nset SCC:CONTROL ?Button5\nset SCC:GRUPO AUX\npress Aceptar\n",
         .refused = false},
        {.name = "his group holds full rights, and he makes his own consult only",
         .stored = bossesAll + ", " + anaAll,
         .group = "JEFE",
         .change = "pick * Usuario ANA\n" + consultOnly,
         .refused = false,
         .after = {"*|G|JEFE|1|1|1|0", "*|U|ANA|0|0|0|1"}},
        {.name = "he holds them through his group only, and makes it consult only",
         .stored = bossesAll,
         .group = "JEFE",
         .change = "pick * Grupo JEFE\n" + consultOnly,
         .refused = true,
         .after = {"*|G|JEFE|1|1|1|0"}},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        sql("DELETE FROM SPR; DELETE FROM SCC");
        if (!trial.stored.empty()) {
            sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES " +
                trial.stored);
        }
        const Seen seen = drive("global PWF:GRUPO " + trial.group + "\n" + defineRights + trial.change);
        Lines messages = {"QVBC0 VERSION \tDefine Seguridad en QVBC0| para el Procedimiento :| ? Qvbc0:WinExtCHQT"};
        if (trial.refused) messages.emplace_back("Revise\tCon ese cambio usted ya no podría definir la seguridad.");
        EXPECT_EQ(seen.messages(), messages);
        EXPECT_EQ(
            query("SELECT PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY FROM SPR ORDER BY TIPO, TITULAR"),
            trial.after);
        EXPECT_THAT(rights("ANA", trial.group.c_str(), "PWF045"), testing::StartsWith("111"));
        // While no right is stored, everybody may do everything.
        EXPECT_EQ(rights("LUIS", "", "Rxbc0:ACHs"), trial.after.empty() ? "1110" : "refused");
    }
}

// The right to open the definition is not the right to grant: a clerk who may only consult it leaves it as it was.
TEST_F(SecurityTest, TheDefinitionEditsOnlyAsFarAsItsUsersOwnRightsOnItGo) {
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
        " ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'CLERK', '0', '0', '0', '1'),"
        " ('NOMINA', 'PWF045', 'U', 'CLERK', '0', '0', '0', '1')");
    const std::string asClerk = "global PWF:USUARIO CLERK\n" + defineRights;
    const std::string rights = "SELECT PROCESO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY FROM SPR ORDER BY PROCESO";
    const Lines before = query(rights);
    const auto states = [](const Seen& seen) {
        return seen.state("?Insert") + "," + seen.state("?Change") + "," + seen.state("?Delete");
    };

    const Seen rows = drive(asClerk + "pick PWF045\ndump\n");
    EXPECT_EQ(states(rows), "disabled,disabled,disabled");
    EXPECT_THAT(rows.lines("window"), Not(Contains(HasSubstr("Registro de"))));
    EXPECT_EQ(states(drive(asClerk + "press Controles\ndump\n")), "disabled,disabled,disabled");
    const std::string grantAll = "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR CLERK\npress Aceptar\n";
    EXPECT_EQ(tryDrive(asClerk + grantAll).status, 2);
    EXPECT_EQ(query(rights), before);

    sql("UPDATE SPR SET A_ADI = '1' WHERE PROCESO = 'PWF045'");
    const Seen adding = drive(asClerk + "press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\nrow LUIS\ndump\n");
    EXPECT_EQ(states(adding), ",disabled,disabled");
    EXPECT_THAT(query(rights), Contains("Qvbc0:WinExtCHQT|LUIS|1|1|1|0"));
}

TEST_F(SecurityTest, AControlRestrictedInTheDefinitionWindowIsSoForThatGroupOnly) {
    drive(defineRights +
          "press Controles\npress Agregar\nset SCC:CONTROL ?Button5\nset SCC:GRUPO AUX\npress Aceptar\n");
    EXPECT_EQ(drive("global PWF:GRUPO AUX\nstart QVBC0:WINEXTCHQT@F\ndump\n").state("?Button5"), "disabled");
    EXPECT_EQ(drive("global PWF:GRUPO JEFE\nstart QVBC0:WINEXTCHQT@F\ndump\n").state("?Button5"), "");
}

TEST_F(SecurityTest, AGroupsOwnFieldRightComesBeforeEverybodys) {
    sql("INSERT INTO SFC (TABLA, CAMPO, GRUPO, SFCPROMPT, SFCNV) VALUES"
        " ('ENL', '?ENL:ARH_BIC', 'JEFE', 'Plano', '0'), ('ENL', '?ENL:ARH_BIC', '', '', '1');"
        "INSERT INTO SFL (TABLA, SFLSEGT) VALUES ('EMP', '1')");
    inSession([](Session& session) {
        Security& security = session.suite().security();
        EXPECT_EQ(security.LEERSFC("ENL", "?enl:arh_bic", "JEFE").SFCPROMPT, "Plano");
        EXPECT_EQ(security.LEERSFC("ENL", "?ENL:ARH_BIC", "AUX").SFCNV, '1');
        EXPECT_EQ(security.LEERSFC("ENL", "?ENL:CUENTA_DB", "AUX").SFCNV, ' ');
        EXPECT_EQ(security.LEERSFL("ENL").logKey, "ENL");
        EXPECT_EQ(security.LEERSFL("EMP").logKey, "");
        EXPECT_EQ(security.LEERSFL("EMP").SFLSEGT, '1');
    });
}

}  // namespace
}  // namespace qvbc::test
