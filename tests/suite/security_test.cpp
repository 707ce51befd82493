#include <chrono>
#include <thread>

#include "common/ini_file.h"
#include "runtime/database/engines.h"
#include "support/in_process.h"

namespace qvbc::test {
namespace {

using namespace std::chrono_literals;

class SecurityTest : public InProcessTest {
protected:
    // What the suite's security grants him there, as add, change, remove and consult; or "refused".
    std::string rights(const std::string& user, const std::string& group, const std::string& procedure,
                       const std::string& application = "NOMINA") {
        std::string answer = "refused";
        inSession([&](Session& session) {
            Pwf& pwf = session.pwf();
            pwf.USUARIO = user;
            pwf.GRUPO = group;
            pwf.APLICACION = application;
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

// Whatever he changes there, its user can still open the window that he defines and add, change and remove rights
// from it, through his group too; nobody empties the rights or leaves them with nobody who may define them, nor
// closes a table's forms for good; a change that stores no right leaves everybody everything, as it was; and every
// right stored is logged.
TEST_F(SecurityTest, NoChangeOfTheDefinitionLocksOutItsUserOrEverybodyElse) {
    const std::string consultOnly =
        "set SPR:A_ADI 0\nset SPR:A_MOD 0\nset SPR:A_BOR 0\nset SPR:A_VERONLY 1\npress Aceptar\n";
    const std::string remove = "press Borrar\nanswer Yes\n";
    const std::string firstForLuis = "press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\n";
    const std::string anaAll = "('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0')";
    const std::string bossesAll = "('NOMINA', '*', 'G', 'JEFE', '1', '1', '1', '0')";
    const std::string luisRemoves = "('NOMINA', '*', 'U', 'LUIS', '0', '0', '1', '0')";
    const std::string anaDefines = "('NOMINA', 'PWF045', 'U', 'ANA', '1', '1', '1', '0')";
    // Another of ANA's rows: all three marks on that procedure, or the tree to consult.
    const auto anaAllOf = [](std::string_view procedure) {
        return cat(", ('NOMINA', '", procedure, "', 'U', 'ANA', '1', '1', '1', '0')");
    };
    const std::string anaConsultsTheTree = ", ('NOMINA', 'Qvbcm0:TreeApp', 'U', 'ANA', '0', '0', '0', '1')";
    // Nobody signs in with blanks before his name, nor reaches the definition from a procedure that does not exist,
    // nor finds every procedure under a blank and a *.
    const std::string neverDefine =
        "('NOMINA', '*', 'U', ' BOB', '1', '1', '1', '0'), ('NOMINA', 'PWF045', 'U', 'CARLOS', '1', '1', '1', '0'),"
        " ('NOMINA', 'Nada', 'U', 'CARLOS', '0', '0', '0', '1'), ('NOMINA', ' *', 'U', 'DORA', '1', '1', '1', '0')";
    // Nor with a tab around it: his settings make it a blank, and take it away.
    const std::string tabbed =
        "('NOMINA', '*', 'U', '\tEVA', '1', '1', '1', '0'), ('NOMINA', '*', 'U', 'FIDEL\t', '1', '1', '1', '0')";
    const std::string window = "Qvbc0:WinExtCHQT";
    struct Opening {
        std::string user;
        std::string procedure;
        std::string rights;  // as add, change, remove and consult; or "refused"
        std::string group = {};
        std::string application = "NOMINA";
    };
    struct Trial {
        std::string name;
        std::string stored = {};  // SPR's rows before
        std::string user = "ANA";
        std::string group = {};
        std::string application = "NOMINA";
        std::string start = "QVBC0:WINEXTCHQT@F";
        std::string procedure = "Qvbc0:WinExtCHQT";  // the window whose definition he edits
        std::string change;
        bool refused;
        Lines after = {};  // SPR's rows, by type and holder
        std::vector<Opening> opens;
        Lines logged = {};  // key, action, user and image
    };
    const std::vector<Trial> trials = {
        {.name = "as the first right, everything for himself to consult only",
         .change = "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR ANA\n" + consultOnly,
         .refused = true,
         .opens = {{"ANA", "PWF045", "1110"}, {"LUIS", "Rxbc0:ACHs", "1110"}}},
        {.name = "as the first right, everything for himself in other letters to consult only",
         .change = "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR ana\n" + consultOnly,
         .refused = true,
         .opens = {{"ANA", "PWF045", "1110"}, {"LUIS", "Rxbc0:ACHs", "1110"}}},
        {.name = "the only holder of full rights makes his own consult only",
         .stored = anaAll,
         .change = "pick * Usuario ANA\n" + consultOnly,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0"},
         .opens = {{"ANA", "PWF045", "1110"}, {"LUIS", "Rxbc0:ACHs", "refused"}}},
        {.name = "as the first change, a control restricted for a group",
         .change = "press Controles\npress Agregar\nset SCC:CONTROL ?Button5\nset SCC:GRUPO AUX\npress Aceptar\n",
         .refused = false,
         .opens = {{"ANA", "PWF045", "1110"}, {"LUIS", "Rxbc0:ACHs", "1110"}},
         .logged = {"SCC|1|ANA|NOMINA;Qvbc0:WinExtCHQT;?Button5;AUX;1;D"}},
        {.name = "his group holds full rights, and he makes his own consult only",
         .stored = bossesAll + ", " + anaAll,
         .group = "JEFE",
         .change = "pick * Usuario ANA\n" + consultOnly,
         .refused = false,
         .after = {"*|G|JEFE|1|1|1|0", "*|U|ANA|0|0|0|1"},
         .opens = {{"ANA", "PWF045", "1111", "JEFE"}, {"ANA", "PWF045", "0001"}, {"LUIS", "Rxbc0:ACHs", "refused"}},
         .logged = {"SPR|2|ANA|NOMINA;*;U;ANA;0;0;0;1", "SPR|9|ANA|NOMINA;*;U;ANA;1;1;1;0"}},
        {.name = "he holds them through his group only, and makes it consult only",
         .stored = bossesAll,
         .group = "JEFE",
         .change = "pick * Grupo JEFE\n" + consultOnly,
         .refused = true,
         .after = {"*|G|JEFE|1|1|1|0"},
         .opens = {{"ANA", "PWF045", "1110", "JEFE"}, {"LUIS", "Rxbc0:ACHs", "refused"}}},
        {.name = "the only holder of full rights narrows his own to the definition, which opens from no menu",
         .stored = anaAll,
         .change = "pick * Usuario ANA\nset SPR:PROCESO PWF045\npress Aceptar\n",
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0"},
         .opens = {{"ANA", window, "1110"}}},
        {.name = "holding the definition and everything, he takes away everything",
         .stored = anaAll + ", ('NOMINA', 'PWF045', 'U', 'ANA', '1', '1', '1', '0')",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0", "PWF045|U|ANA|1|1|1|0"},
         .opens = {{"ANA", window, "1110"}}},
        {.name = "a clerk who may only remove takes away the only full right",
         .stored = anaAll + ", " + luisRemoves,
         .user = "LUIS",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0", "*|U|LUIS|0|0|1|0"},
         .opens = {{"ANA", "PWF045", "1110"}, {"LUIS", "PWF045", "0010"}, {"PEDRO", "Rxbc0:ACHs", "refused"}}},
        {.name = "a clerk who may only remove takes away the last right, his own",
         .stored = luisRemoves,
         .user = "LUIS",
         .change = "row * Usuario LUIS\n" + remove,
         .refused = true,
         .after = {"*|U|LUIS|0|0|1|0"},
         .opens = {{"LUIS", "PWF045", "0010"}, {"PEDRO", "Rxbc0:ACHs", "refused"}}},
        {.name = "a clerk who may only remove takes away a right that nobody needs to define the rest",
         .stored = anaAll + ", " + luisRemoves + ", ('NOMINA', 'Rxbc0:ACHs', 'U', 'PEDRO', '0', '0', '0', '1')",
         .user = "LUIS",
         .change = "row Rxbc0:ACHs Usuario PEDRO\n" + remove,
         .refused = false,
         .after = {"*|U|ANA|1|1|1|0", "*|U|LUIS|0|0|1|0"},
         .opens = {{"PEDRO", "Rxbc0:ACHs", "refused"}, {"LUIS", "PWF045", "0010"}},
         .logged = {"SPR|3|LUIS|NOMINA;Rxbc0:ACHs;U;PEDRO;0;0;0;1"}},
        {.name = "a right typed with blanks around its procedure and its holder",
         .stored = anaAll,
         .change = "press Agregar\nset SPR:PROCESO  * \nset SPR:TITULAR  BOB\npress Aceptar\n",
         .refused = false,
         .after = {"*|U|ANA|1|1|1|0", "*|U|BOB|1|1|1|0"},
         .opens = {{"BOB", "PWF045", "1110"}},
         .logged = {"SPR|1|ANA|NOMINA;*;U;BOB;1;1;1;0"}},
        {.name = "a right pasted with a tab around its procedure and its holder",
         .stored = anaAll,
         .change = "press Agregar\nset SPR:PROCESO \t*\nset SPR:TITULAR BOB\t\npress Aceptar\n"
                   "press Agregar\nset SPR:PROCESO PWF045\t\nset SPR:TITULAR \tBOB\npress Aceptar\n",
         .refused = false,
         .after = {"*|U|ANA|1|1|1|0", "*|U|BOB|1|1|1|0", "PWF045|U|BOB|1|1|1|0"},
         .opens = {{"BOB", "PWF045", "1110"}},
         .logged = {"SPR|1|ANA|NOMINA;*;U;BOB;1;1;1;0", "SPR|1|ANA|NOMINA;PWF045;U;BOB;1;1;1;0"}},
        {.name =
             "a clerk who may only remove takes away the only full right, beside holders who could never use theirs",
         .stored = anaAll + ", " + luisRemoves + ", " + neverDefine,
         .user = "LUIS",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U| BOB|1|1|1|0", "*|U|ANA|1|1|1|0", "PWF045|U|CARLOS|1|1|1|0", "Nada|U|CARLOS|0|0|0|1",
                   " *|U|DORA|1|1|1|0", "*|U|LUIS|0|0|1|0"},
         .opens = {{"ANA", "PWF045", "1110"}}},
        {.name =
             "a clerk who may only remove takes away the only full right, beside holders with a tab around their names",
         .stored = anaAll + ", " + luisRemoves + ", " + tabbed,
         .user = "LUIS",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|\tEVA|1|1|1|0", "*|U|ANA|1|1|1|0", "*|U|FIDEL\t|1|1|1|0", "*|U|LUIS|0|0|1|0"},
         .opens = {{"ANA", "PWF045", "1110"}, {"EVA", "PWF045", "refused"}}},
        {.name = "the only holder of full rights keeps the definition and a window that opens only from the tree",
         .stored = anaAll + ", " + anaDefines + ", ('NOMINA', 'Rxbc0:ACHs', 'U', 'ANA', '1', '1', '1', '0')",
         .start = "RXBC0:ACHS@F",
         .procedure = "Rxbc0:ACHs",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0", "PWF045|U|ANA|1|1|1|0", "Rxbc0:ACHs|U|ANA|1|1|1|0"},
         .opens = {{"ANA", "Qvbcm0:TreeApp", "1110"}}},
        {.name = "the only holder of full rights keeps the definition, the tree and a window that opens from it",
         .stored = anaAll + ", " + anaDefines + ", ('NOMINA', 'Rxbc0:ACHs', 'U', 'ANA', '1', '1', '1', '0')" +
                   ", ('NOMINA', 'Qvbcm0:TreeApp', 'U', 'ANA', '0', '0', '0', '1')",
         .start = "RXBC0:ACHS@F",
         .procedure = "Rxbc0:ACHs",
         .change = "row * Usuario ANA\n" + remove,
         .refused = false,
         .after = {"PWF045|U|ANA|1|1|1|0", "Rxbc0:ACHs|U|ANA|1|1|1|0", "Qvbcm0:TreeApp|U|ANA|0|0|0|1"},
         .opens = {{"ANA", "Qvbcm0:TreeApp", "0001"}, {"ANA", window, "refused"}},
         .logged = {"SPR|3|ANA|NOMINA;*;U;ANA;1;1;1;0"}},
        {.name = "the only holder of full rights keeps the definition and a window of the menus, and takes away the"
                 " tree, through which alone the window that he defines opens",
         .stored = anaAll + ", " + anaDefines + ", ('NOMINA', 'Rxbc0:ACHs', 'U', 'ANA', '1', '1', '1', '0')" +
                   ", ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'ANA', '0', '0', '0', '1')",
         .start = "RXBC0:ACHS@F",
         .procedure = "Rxbc0:ACHs",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0", "PWF045|U|ANA|1|1|1|0", "Rxbc0:ACHs|U|ANA|1|1|1|0",
                   "Qvbc0:WinExtCHQT|U|ANA|0|0|0|1"},
         .opens = {{"ANA", "Qvbcm0:TreeApp", "1110"}, {"ANA", "Rxbc0:ACHs", "1110"}}},
        {.name = "the only holder of full rights keeps the definition and the window of the menus that he defines,"
                 " and nothing of the tree",
         .stored = anaAll + ", " + anaDefines + ", ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'ANA', '1', '1', '1', '0')",
         .change = "row * Usuario ANA\n" + remove,
         .refused = false,
         .after = {"PWF045|U|ANA|1|1|1|0", "Qvbc0:WinExtCHQT|U|ANA|1|1|1|0"},
         .opens = {{"ANA", "Qvbcm0:TreeApp", "refused"}, {"ANA", window, "1110"}},
         .logged = {"SPR|3|ANA|NOMINA;*;U;ANA;1;1;1;0"}},
        // A window that only other windows start is reached through one of them, and so on down to the tree or a
        // window of the menus: the final settlements' Bancolombia file from the window that chooses them, the list
        // of a several-period run's periods from a transfer that pays several.
        {.name = "the only holder of full rights keeps the definition, the tree and the settlements' Bancolombia"
                 " file, and nothing of the window that chooses the settlements, which alone starts it",
         .stored = anaAll + ", " + anaDefines + anaAllOf("Qvbc0:QVLDACHs") + anaConsultsTheTree,
         .start = "QVBC0:QVLDACHS@F",
         .procedure = "Qvbc0:QVLDACHs",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0", "PWF045|U|ANA|1|1|1|0", "Qvbc0:QVLDACHs|U|ANA|1|1|1|0",
                   "Qvbcm0:TreeApp|U|ANA|0|0|0|1"},
         .opens = {{"ANA", "Qvbc0:QVLDGenTransf", "1110"}}},
        {.name = "the only holder of full rights keeps the definition, the tree and the list of periods, and no"
                 " transfer that starts it",
         .stored = anaAll + ", " + anaDefines + anaAllOf("Qvbc0:WinSlcNom") + anaConsultsTheTree,
         .start = "QVBC0:WINSLCNOM@F",
         .procedure = "Qvbc0:WinSlcNom",
         .change = "row * Usuario ANA\n" + remove,
         .refused = true,
         .after = {"*|U|ANA|1|1|1|0", "PWF045|U|ANA|1|1|1|0", "Qvbc0:WinSlcNom|U|ANA|1|1|1|0",
                   "Qvbcm0:TreeApp|U|ANA|0|0|0|1"},
         .opens = {{"ANA", "Rxbc0:ACHs", "1110"}}},
        {.name = "the only holder of full rights keeps the definition, the tree, the list of periods and a transfer"
                 " of the tree that starts it",
         .stored = anaAll + ", " + anaDefines + anaAllOf("Qvbc0:WinSlcNom") + anaConsultsTheTree +
                   ", ('NOMINA', 'Rxbc0:ACHs', 'U', 'ANA', '0', '0', '0', '1')",
         .start = "QVBC0:WINSLCNOM@F",
         .procedure = "Qvbc0:WinSlcNom",
         .change = "row * Usuario ANA\n" + remove,
         .refused = false,
         .after = {"PWF045|U|ANA|1|1|1|0", "Qvbc0:WinSlcNom|U|ANA|1|1|1|0", "Qvbcm0:TreeApp|U|ANA|0|0|0|1",
                   "Rxbc0:ACHs|U|ANA|0|0|0|1"},
         .opens = {{"ANA", "Rxbc0:ACHs", "0001"}, {"ANA", window, "refused"}},
         .logged = {"SPR|3|ANA|NOMINA;*;U;ANA;1;1;1;0"}},
        {.name = "a session that spells the application in other letters lists its rights and adds to them",
         .stored = anaAll,
         .application = "Nomina",
         .change = "row * Usuario ANA\n" + firstForLuis,
         .refused = false,
         .after = {"*|U|ANA|1|1|1|0", window + "|U|LUIS|1|1|1|0"},
         .opens = {{"LUIS", window, "1110"}, {"LUIS", window, "1110", "", "nomina"}},
         .logged = {"SPR|1|ANA|NOMINA;Qvbc0:WinExtCHQT;U;LUIS;1;1;1;0"}},
        {.name = "the first right of another application",
         .application = "CONTAB",
         .change = firstForLuis,
         .refused = false,
         .after = {"*|U|ANA|1|1|1|0", window + "|U|LUIS|1|1|1|0"},
         .opens = {{"LUIS", window, "1110", "", "CONTAB"},
                   {"PEDRO", window, "refused", "", "CONTAB"},
                   {"PEDRO", "Rxbc0:ACHs", "1110"},
                   {"ANA", "PWF045", "1110"}},
         .logged = {"SPR|1|ANA|CONTAB;*;U;ANA;1;1;1;0", "SPR|1|ANA|CONTAB;Qvbc0:WinExtCHQT;U;LUIS;1;1;1;0"}},
        {.name = "a table's forms closed to all, which alone lead to its definition",
         .start = "QVBC0:NEN0053@F",
         .procedure = "Qvbc0:nen0053",
         .change = "press Tabla\npress Agregar\nset SFL:SFLSEGT 1\npress Aceptar\n",
         .refused = true,
         .opens = {{"LUIS", "Qvbc0:nen0053", "1110"}}},
        {.name = "the first right for somebody else, and the full one that its maker is granted",
         .change = firstForLuis,
         .refused = false,
         .after = {"*|U|ANA|1|1|1|0", window + "|U|LUIS|1|1|1|0"},
         .opens = {{"ANA", "PWF045", "1110"}, {"LUIS", window, "1110"}, {"PEDRO", window, "refused"}},
         .logged = {"SPR|1|ANA|NOMINA;*;U;ANA;1;1;1;0", "SPR|1|ANA|NOMINA;Qvbc0:WinExtCHQT;U;LUIS;1;1;1;0"}},
        {.name = "a clerk without a name stores the first right, for somebody else",
         .user = "",
         .change = firstForLuis,
         .refused = true,
         .opens = {{"", window, "1110"}}},
        {.name = "a clerk without a name stores the first right, for his group",
         .user = "",
         .group = "JEFE",
         .change = "press Agregar\nset SPR:PROCESO *\nset SPR:TIPO G\nset SPR:TITULAR JEFE\npress Aceptar\n",
         .refused = false,
         .after = {"*|G|JEFE|1|1|1|0"},
         .opens = {{"", "PWF045", "1110", "JEFE"}, {"", window, "refused"}},
         .logged = {"SPR|1||NOMINA;*;G;JEFE;1;1;1;0"}},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        sql("DELETE FROM SPR; DELETE FROM SCC; DELETE FROM SFL; DELETE FROM CAMBIOS");
        if (!trial.stored.empty()) {
            sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES " +
                trial.stored);
        }
        const std::string clerk = "global GLO:USUARIO " + trial.user + "\nglobal PWF:USUARIO " + trial.user +
                                  "\nglobal PWF:GRUPO " + trial.group + "\nglobal PWF:APLICACION " +
                                  trial.application + "\nstart " + trial.start + "\n";
        const Seen seen = drive(clerk + "key Alt+F12\nanswer Yes\n" + trial.change);
        Lines messages = {"QVBC0 VERSION \tDefine Seguridad en QVBC0| para el Procedimiento :| ? " +
                          trial.procedure};
        if (trial.change.ends_with(remove)) {
            messages.push_back("Seguridad de " + trial.procedure + "\t¿Borra el registro seleccionado?");
        }
        if (trial.refused) messages.emplace_back("Revise\tCon ese cambio usted ya no podría definir la seguridad.");
        EXPECT_EQ(seen.messages(), messages);
        EXPECT_EQ(
            query("SELECT PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY FROM SPR ORDER BY TIPO, TITULAR"),
            trial.after);
        EXPECT_EQ(query("SELECT LLAVE, ACCION, USUARIO, IMAGEN FROM CAMBIOS ORDER BY ACCION, IMAGEN"),
                  trial.logged);
        EXPECT_THAT(query("SELECT TABLA FROM SFL"), IsEmpty());
        // Its maker still opens the window whose definition he edited, and defines it from there.
        EXPECT_THAT(drive(clerk + "key Alt+F12\nanswer Yes\n").lines("window"),
                    Contains(HasSubstr("Seguridad de")));
        for (const Opening& opening : trial.opens) {
            EXPECT_EQ(rights(opening.user, opening.group, opening.procedure, opening.application), opening.rights)
                << opening.user << " " << opening.group << " on " << opening.procedure << " in "
                << opening.application;
        }
    }
}

const std::string openRights = "start QVBC0:WINEXTCHQT@F\nkey Alt+F12\nanswer Yes\n";
const std::string rightsOpened = "window\tSeguridad de Qvbc0:WinExtCHQT";
const std::string changedMeanwhile = "Revise\tOtro usuario cambió o borró el registro. Vuelva a abrir la ventana.";
const std::string lockedOut = "Revise\tCon ese cambio usted ya no podría definir la seguridad.";
const std::string notAllowed =
    "Revise\tNo tiene permiso para ese cambio de la seguridad. Vuelva a abrir la ventana.";

// A clerk's window lists the rights as they were when it opened, and its buttons offer what he might do then;
// meanwhile ANA changes them in hers. His change of a right that she changed is refused, and what he may still
// change, and whether he may change it at all, is judged by the rights as she left them.
TEST_F(SecurityTest, AChangeInAWindowOpenedBeforeAnotherClerksIsJudgedByTheRightsAsStored) {
    const std::string consultOnly =
        "set SPR:A_ADI 0\nset SPR:A_MOD 0\nset SPR:A_BOR 0\nset SPR:A_VERONLY 1\npress Aceptar\n";
    const std::string asked = "Seguridad de Qvbc0:WinExtCHQT\t¿Borra el registro seleccionado?";
    const std::string anaAll = "('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0')";
    const std::string luisAll = "('NOMINA', '*', 'U', 'LUIS', '1', '1', '1', '0')";
    const std::string luisConsultOnly = "pick * Usuario LUIS\n" + consultOnly;
    const std::string removeAna = "row * Usuario ANA\npress Borrar\nanswer Yes\n";
    const std::string bobAll = "('NOMINA', '*', 'U', 'BOB', '1', '1', '1', '0')";
    // No window of his opens now, so he reaches the definition no longer.
    const std::string luisToTheDefinition = "pick * Usuario LUIS\nset SPR:PROCESO PWF045\npress Aceptar\n";
    const Lines luisNarrowed = {"SPR|2|ANA|NOMINA;PWF045;U;LUIS;1;1;1;0", "SPR|9|ANA|NOMINA;*;U;LUIS;1;1;1;0"};
    struct Trial {
        std::string name;
        std::string stored = {};  // SPR's rows before
        std::string clerk;
        std::string anasChange;
        std::string hisChange;
        Lines hisMessages;  // after the question whether to define the rights
        Lines after;
        Lines logged;
        bool controlsOpen = false;  // his list of the window's controls, open since before her change
    };
    const std::vector<Trial> trials = {
        {.name = "he grants another right to a clerk to whom she has just granted one",
         .stored = anaAll + ", ('NOMINA', '*', 'U', 'BOB', '1', '1', '1', '0'),"
                            " ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'LUIS', '0', '0', '0', '1')",
         .clerk = "BOB",
         .anasChange = "pick Qvbc0:WinExtCHQT Usuario LUIS\nset SPR:A_ADI 1\npress Aceptar\n",
         .hisChange = "pick Qvbc0:WinExtCHQT Usuario LUIS\nset SPR:A_BOR 1\npress Aceptar\n",
         .hisMessages = {changedMeanwhile},
         .after = {"*|ANA|1|1|1|0", "*|BOB|1|1|1|0", "Qvbc0:WinExtCHQT|LUIS|1|0|0|1"},
         .logged = {"SPR|2|ANA|NOMINA;Qvbc0:WinExtCHQT;U;LUIS;1;0;0;1",
                    "SPR|9|ANA|NOMINA;Qvbc0:WinExtCHQT;U;LUIS;0;0;0;1"}},
        {.name = "made consult only, he makes himself full again and takes away hers",
         .stored = anaAll + ", " + luisAll,
         .clerk = "LUIS",
         .anasChange = luisConsultOnly,
         .hisChange = "pick * Usuario LUIS\nset SPR:A_VERONLY 0\npress Aceptar\npress Cancelar\n" + removeAna,
         .hisMessages = {changedMeanwhile, asked, notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|LUIS|0|0|0|1"},
         .logged = {"SPR|2|ANA|NOMINA;*;U;LUIS;0;0;0;1", "SPR|9|ANA|NOMINA;*;U;LUIS;1;1;1;0"}},
        {.name = "made consult only, he grants himself the definition and takes away hers",
         .stored = anaAll + ", " + luisAll,
         .clerk = "LUIS",
         .anasChange = luisConsultOnly,
         .hisChange =
             "press Agregar\nset SPR:PROCESO PWF045\nset SPR:TITULAR LUIS\npress Aceptar\npress Cancelar\n" +
             removeAna,
         .hisMessages = {notAllowed, asked, notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|LUIS|0|0|0|1"},
         .logged = {"SPR|2|ANA|NOMINA;*;U;LUIS;0;0;0;1", "SPR|9|ANA|NOMINA;*;U;LUIS;1;1;1;0"}},
        {.name = "made consult only, he rewrites a right that nobody touched into the definition for himself",
         .stored = anaAll + ", " + luisAll + ", ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'PEDRO', '0', '0', '0', '1')",
         .clerk = "LUIS",
         .anasChange = luisConsultOnly,
         .hisChange = "pick Qvbc0:WinExtCHQT Usuario PEDRO\nset SPR:PROCESO PWF045\nset SPR:TITULAR LUIS\n"
                      "set SPR:A_ADI 1\nset SPR:A_MOD 1\nset SPR:A_BOR 1\nset SPR:A_VERONLY 0\npress Aceptar\n"
                      "press Cancelar\n" +
                      removeAna,
         .hisMessages = {notAllowed, asked, notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|LUIS|0|0|0|1", "Qvbc0:WinExtCHQT|PEDRO|0|0|0|1"},
         .logged = {"SPR|2|ANA|NOMINA;*;U;LUIS;0;0;0;1", "SPR|9|ANA|NOMINA;*;U;LUIS;1;1;1;0"}},
        {.name = "made consult only, he takes away the rights of a third clerk who may define them",
         .stored = anaAll + ", " + luisAll + ", ('NOMINA', '*', 'U', 'BOB', '1', '1', '1', '0')",
         .clerk = "LUIS",
         .anasChange = luisConsultOnly,
         .hisChange = "row * Usuario BOB\npress Borrar\nanswer Yes\n",
         .hisMessages = {asked, notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|BOB|1|1|1|0", "*|LUIS|0|0|0|1"},
         .logged = {"SPR|2|ANA|NOMINA;*;U;LUIS;0;0;0;1", "SPR|9|ANA|NOMINA;*;U;LUIS;1;1;1;0"}},
        {.name = "made consult only, he restricts a control of the window",
         .stored = anaAll + ", " + luisAll,
         .clerk = "LUIS",
         .anasChange = luisConsultOnly,
         .hisChange = "press Controles\npress Agregar\nset SCC:CONTROL ?Button5\npress Aceptar\npress Cancelar\n",
         .hisMessages = {notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|LUIS|0|0|0|1"},
         .logged = {"SPR|2|ANA|NOMINA;*;U;LUIS;0;0;0;1", "SPR|9|ANA|NOMINA;*;U;LUIS;1;1;1;0"}},
        {.name = "his rights taken away, he grants himself everything again and takes away hers",
         .stored = anaAll + ", " + luisAll,
         .clerk = "LUIS",
         .anasChange = "row * Usuario LUIS\npress Borrar\nanswer Yes\n",
         .hisChange =
             "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR LUIS\npress Aceptar\npress Cancelar\n" + removeAna,
         .hisMessages = {notAllowed, asked, notAllowed},
         .after = {"*|ANA|1|1|1|0"},
         .logged = {"SPR|3|ANA|NOMINA;*;U;LUIS;1;1;1;0"}},
        {.name =
             "his rights narrowed to the definition, which opens from no window, he grants himself everything and"
             " takes away a third clerk's",
         .stored = anaAll + ", " + luisAll + ", " + bobAll,
         .clerk = "LUIS",
         .anasChange = luisToTheDefinition,
         .hisChange = "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR LUIS\npress Aceptar\npress Cancelar\n"
                      "row * Usuario BOB\npress Borrar\nanswer Yes\n",
         .hisMessages = {notAllowed, asked, notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|BOB|1|1|1|0", "PWF045|LUIS|1|1|1|0"},
         .logged = luisNarrowed},
        {.name = "his rights narrowed to the definition, he restricts a control in the list that he had open",
         .stored = anaAll + ", " + luisAll + ", " + bobAll,
         .clerk = "LUIS",
         .anasChange = luisToTheDefinition,
         .hisChange = "press Agregar\nset SCC:CONTROL ?Button5\npress Aceptar\npress Cancelar\n",
         .hisMessages = {notAllowed},
         .after = {"*|ANA|1|1|1|0", "*|BOB|1|1|1|0", "PWF045|LUIS|1|1|1|0"},
         .logged = luisNarrowed,
         .controlsOpen = true},
        {.name = "opened while no right was stored, he grants himself everything once she has stored the first",
         .clerk = "PEDRO",
         .anasChange = "press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\n",
         .hisChange = "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR PEDRO\npress Aceptar\npress Cancelar\n",
         .hisMessages = {notAllowed},
         .after = {"*|ANA|1|1|1|0", "Qvbc0:WinExtCHQT|LUIS|1|1|1|0"},
         .logged = {"SPR|1|ANA|NOMINA;*;U;ANA;1;1;1;0", "SPR|1|ANA|NOMINA;Qvbc0:WinExtCHQT;U;LUIS;1;1;1;0"}},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        sql("DELETE FROM SPR; DELETE FROM SCC; DELETE FROM CAMBIOS");
        if (!trial.stored.empty()) {
            sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES " +
                trial.stored);
        }
        OtherProgram his(home(), database(), trial.clerk);
        if (trial.controlsOpen) {
            his.typeAndAwait(openRights + "press Controles\n", "window\tControles de Qvbc0:WinExtCHQT");
        } else {
            his.typeAndAwait(openRights, rightsOpened);
        }
        drive(openRights + trial.anasChange);
        his.type(trial.hisChange);

        const Seen seen = his.end();
        EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
        Lines messages = seen.messages();
        ASSERT_FALSE(messages.empty());
        messages.erase(messages.begin());
        EXPECT_EQ(messages, trial.hisMessages);
        EXPECT_EQ(query("SELECT PROCESO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY FROM SPR ORDER BY TITULAR"),
                  trial.after);
        EXPECT_EQ(query("SELECT LLAVE, ACCION, USUARIO, IMAGEN FROM CAMBIOS ORDER BY ACCION, IMAGEN"),
                  trial.logged);
        EXPECT_THAT(query("SELECT CONTROL FROM SCC"), IsEmpty());
    }
}

// ANA and BOB may both define the rights, and each takes away the other's at the same moment. One of them is left,
// and the other is told that he may no longer make that change.
TEST_F(SecurityTest, TwoClerksWhoTakeAwayEachOthersRightsAtOnceLeaveOneOfThem) {
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
        " ('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0'), ('NOMINA', '*', 'U', 'BOB', '1', '1', '1', '0')");
    OtherProgram ana(home(), database(), "ANA");
    OtherProgram bob(home(), database(), "BOB");
    const std::string asked = "message\tSeguridad de Qvbc0:WinExtCHQT\t¿Borra";
    ana.typeAndAwait(openRights + "row * Usuario BOB\npress Borrar\n", asked);
    bob.typeAndAwait(openRights + "row * Usuario ANA\npress Borrar\n", asked);
    // On the server another program holds the rights for a moment, so that both answer while it does.
    const std::string rights = "hashtextextended(current_schema() || ' ' || 'PWF045', 0)";
    if (onServer()) query("SELECT pg_advisory_lock(" + rights + ")");
    ana.type("answer Yes\n");
    bob.type("answer Yes\n");
    if (onServer()) {
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(query("SELECT TITULAR FROM SPR ORDER BY TITULAR"), Lines({"ANA", "BOB"}));
        query("SELECT pg_advisory_unlock(" + rights + ")");
    }

    const Lines anaSaw = ana.end().messages();
    const Lines bobSaw = bob.end().messages();
    const Lines left = query("SELECT TITULAR FROM SPR");
    ASSERT_EQ(left.size(), 1U);
    // The other's right was gone when his turn came.
    EXPECT_EQ(anaSaw.back() == notAllowed, left.front() == "BOB");
    EXPECT_EQ(bobSaw.back() == notAllowed, left.front() == "ANA");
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

// Another program stored a restriction of the window under other capitals of its procedure, which the suite applies
// all the same. The definition lists it, takes no second one for the same control beside it, and removes it.
TEST_F(SecurityTest, TheDefinitionListsAControlRestrictionWhateverCapitalsSpellItsProcedure) {
    sql("INSERT INTO SCC (APLICACION, PROCESO, CONTROL, GRUPO, SCCNOEJEC, SCCVER) VALUES"
        " ('NOMINA', 'QVBC0:WINEXTCHQT', '?Button5', '', '1', 'D')");
    const std::string window = "start QVBC0:WINEXTCHQT@F\ndump\n";
    EXPECT_EQ(drive(window).state("?Button5"), "disabled");

    const Seen seen =
        drive(defineRights +
              "press Controles\npress Agregar\nset SCC:CONTROL ?Button5\npress Aceptar\npress Cancelar\n"
              "row ?Button5\npress Borrar\nanswer Yes\n");
    EXPECT_THAT(seen.messages(), Contains("Revise\tYa existe un registro con esa llave."));
    EXPECT_THAT(query("SELECT PROCESO FROM SCC"), IsEmpty());
    EXPECT_EQ(query("SELECT LLAVE, ACCION, IMAGEN FROM CAMBIOS"),
              Lines({"SCC|3|NOMINA;QVBC0:WINEXTCHQT;?Button5;;1;D"}));
    EXPECT_EQ(drive(window).state("?Button5"), "");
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

// Another program stored rights or restrictions that the suite applies to this window under other spellings than
// its own: the application of a right, the table in other letters, a field, a control or a group in other capitals,
// the procedure or the application spelt otherwise. Each list of the definition shows them, and a clerk whose list
// was open since before takes no second row beside them for the same right, control, field or table, by a new row
// or by a change; his list then shows him the row that the refusal speaks of.
TEST_F(SecurityTest, EachListOfTheDefinitionTakesTheRowsThatTheSuiteAppliesHoweverTheyAreSpelt) {
    struct List {
        std::string button;  // in the definition; none for the rights
        std::string start;   // the window whose definition it is
        std::string title;
        std::string rows;  // a query of its table
    };
    const List rights{"", "QVBC0:WINEXTCHQT@F", "Seguridad de Qvbc0:WinExtCHQT",
                      "SELECT APLICACION, PROCESO, TITULAR FROM SPR ORDER BY APLICACION"};
    const List controls{"Controles", "QVBC0:WINEXTCHQT@F", "Controles de Qvbc0:WinExtCHQT",
                        "SELECT APLICACION, PROCESO, CONTROL, GRUPO, SCCVER FROM SCC ORDER BY SCCVER"};
    const List fields{"Campos", "QVBC0:NEN0053@F", "Campos de ENL", "SELECT TABLA, CAMPO, GRUPO, SFCNV FROM SFC"};
    const List table{"Tabla", "QVBC0:NEN0053@F", "Seguridad de la Tabla ENL", "SELECT TABLA, LLAVE FROM SFL"};
    const std::string control = "INSERT INTO SCC (APLICACION, PROCESO, CONTROL, GRUPO, SCCNOEJEC, SCCVER) VALUES ";
    const std::string field = "INSERT INTO SFC (TABLA, CAMPO, GRUPO, SFCNV) VALUES ";
    const std::string addButton5 = "press Agregar\nset SCC:CONTROL ?Button5\npress Aceptar\n";
    struct Trial {
        std::string name;
        List list;
        std::string before;     // rows stored before he opens it
        std::string meanwhile;  // rows that another program stores while it is open
        std::string change;
    };
    const std::vector<Trial> trials = {
        {"a right of the application spelt in other letters", rights, "",
         "INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
         " ('nomina', 'Qvbc0:WinExtCHQT', 'U', 'LUIS', '0', '0', '0', '1')",
         "press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\n"},
        {"a field restricted in a table spelt in other letters", fields, "",
         field + "('enl', '?ENL:ARH_BIC', '', '1')", "press Agregar\nset SFC:SFCNV 1\npress Aceptar\n"},
        {"a field in other capitals, restricted for a group in other capitals", fields, "",
         field + "('ENL', '?enl:arh_bic', 'aux', '1')", "press Agregar\nset SFC:GRUPO AUX\npress Aceptar\n"},
        {"the table's row, spelt in other letters", table, "",
         "INSERT INTO SFL (TABLA, LLAVE, SFLSEGC, SFLSEGU, SFLSEGT) VALUES ('enl', '', '1', '1', '0')",
         "press Agregar\npress Aceptar\n"},
        {"a control restricted under another spelling of the procedure than another control", controls,
         control + "('NOMINA', 'QVBC0:WINEXTCHQT', '?Button6', '', '1', 'D')",
         control + "('NOMINA', 'qvbc0:winextchqt', '?Button5', '', '1', 'O')", addButton5},
        {"a control restricted under another spelling of the application than its rights", controls, "",
         control + "('nomina', 'Qvbc0:WinExtCHQT', '?Button5', '', '1', 'D')", addButton5},
        {"a control in other capitals", controls, "",
         control + "('NOMINA', 'Qvbc0:WinExtCHQT', '?BUTTON5', '', '1', 'D')", addButton5},
        {"a control made by a change into one restricted for a group in other capitals", controls,
         control + "('NOMINA', 'Qvbc0:WinExtCHQT', '?Button6', 'AUX', '1', 'D')",
         control + "('NOMINA', 'Qvbc0:WinExtCHQT', '?Button5', 'aux', '1', 'O')",
         "pick ?Button6\nset SCC:CONTROL ?Button5\npress Aceptar\n"},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        sql("DELETE FROM SPR; DELETE FROM SCC; DELETE FROM SFC; DELETE FROM SFL; DELETE FROM CAMBIOS;"
            " INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
            " ('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0')");
        if (!trial.before.empty()) sql(trial.before);
        const std::string list = cat("start ", trial.list.start, "\nkey Alt+F12\nanswer Yes\n",
                                     trial.list.button.empty() ? "" : cat("press ", trial.list.button, "\n"));
        OtherProgram his(home(), database(), "ANA");
        his.typeAndAwait(list, "window\t" + trial.list.title);
        sql(trial.meanwhile);
        const std::string& rows = trial.list.rows;
        const Lines stored = query(rows);
        const Lines opened = drive(list + "dump\n").rows();
        EXPECT_EQ(opened.size(), stored.size());
        his.type(trial.change + "press Cancelar\ndump\n");

        const Seen seen = his.end();
        EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
        EXPECT_EQ(seen.messages().back(), "Revise\tYa existe un registro con esa llave.");
        EXPECT_EQ(seen.rows(), opened);
        EXPECT_EQ(query(rows), stored);
        EXPECT_THAT(query("SELECT LLAVE FROM CAMBIOS"), IsEmpty());
    }
}

// A clerk's list of the definition is open while another program stores a row in letters that no row had when it
// opened: the application, the procedure or the table spelt otherwise. His next change reads the list again, and it
// shows every row that a list opened then shows, that one too.
TEST_F(SecurityTest, AnOpenListOfTheDefinitionReadsAgainTheSpellingsOfWhatIsStored) {
    struct Trial {
        std::string name;
        std::string start;   // the window whose definition it is
        std::string button;  // the list's, in the definition; none for the rights
        std::string title;
        std::string table;      // that it lists
        std::string meanwhile;  // what another program stores while it is open
        std::string change;     // his, which another row makes
    };
    const std::string control = "INSERT INTO SCC (APLICACION, PROCESO, CONTROL, GRUPO, SCCNOEJEC, SCCVER) VALUES ";
    const std::string addControl = "press Agregar\npress Aceptar\n";
    const std::vector<Trial> trials = {
        {"a right of the application spelt in other letters", "QVBC0:WINEXTCHQT@F", "",
         "Seguridad de Qvbc0:WinExtCHQT", "SPR",
         "INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
         " ('nomina', 'Rxbc0:ACHs', 'U', 'PEDRO', '0', '0', '0', '1')",
         "press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\n"},
        {"a control restricted under the procedure spelt in other letters", "QVBC0:WINEXTCHQT@F", "Controles",
         "Controles de Qvbc0:WinExtCHQT", "SCC",
         control + "('NOMINA', 'qvbc0:winextchqt', '?Button5', '', '1', 'D')", addControl},
        {"a control restricted under the application spelt in other letters", "QVBC0:WINEXTCHQT@F", "Controles",
         "Controles de Qvbc0:WinExtCHQT", "SCC",
         control + "('nomina', 'Qvbc0:WinExtCHQT', '?Button5', '', '1', 'D')", addControl},
        {"a field restricted in the table spelt in other letters", "QVBC0:NEN0053@F", "Campos", "Campos de ENL",
         "SFC", "INSERT INTO SFC (TABLA, CAMPO, GRUPO, SFCNV) VALUES ('enl', '?ENL:ARH_BIC', '', '1')",
         "press Agregar\nset SFC:GRUPO AUX\nset SFC:SFCNV 1\npress Aceptar\n"},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        sql("DELETE FROM SPR; DELETE FROM SCC; DELETE FROM SFC; DELETE FROM SFL; DELETE FROM CAMBIOS;"
            " INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
            " ('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0')");
        const std::string list = cat("start ", trial.start, "\nkey Alt+F12\nanswer Yes\n",
                                     trial.button.empty() ? "" : cat("press ", trial.button, "\n"));
        OtherProgram his(home(), database(), "ANA");
        his.typeAndAwait(list, "window\t" + trial.title);
        sql(trial.meanwhile);
        his.type(trial.change + "dump\n");

        const Seen seen = his.end();
        EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
        EXPECT_EQ(seen.messages().size(), 1U) << seen.output;
        const Lines opened = drive(list + "dump\n").rows();
        EXPECT_EQ(Lines{std::to_string(opened.size())}, query("SELECT COUNT(*) FROM " + trial.table));
        EXPECT_EQ(seen.rows(), opened);
    }
}

// ANA picks PEDRO's right while another program stores one for LUIS, which her list shows above his once it reads
// its rows again, after her change or its refusal. The highlight stays on the row that she picked, under whatever
// holder she gave it, or on none once it is gone, and her next removal takes what she picked or nothing.
TEST_F(SecurityTest, AListReadAgainKeepsTheRowThatTheClerkPicked) {
    const std::string right =
        "INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES";
    const std::string remove = "press Borrar\nanswer Yes\n";
    struct Trial {
        std::string name;
        std::string change;
        Lines after;  // the holders
    };
    const std::vector<Trial> trials = {
        {"her right for LUIS, which is refused as one that is stored",
         "press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\npress Cancelar\n" + remove,
         {"ANA", "BOB", "LUIS"}},
        {"she changes his right",
         "press Cambiar\nset SPR:A_ADI 1\npress Aceptar\n" + remove,
         {"ANA", "BOB", "LUIS"}},
        {"she gives his right to PABLO",
         "press Cambiar\nset SPR:TITULAR PABLO\npress Aceptar\n" + remove,
         {"ANA", "BOB", "LUIS"}},
        {"she removes his right", remove, {"ANA", "BOB", "LUIS"}},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        sql("DELETE FROM SPR; DELETE FROM CAMBIOS; " + right +
            " ('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0'),"
            " ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'BOB', '0', '0', '0', '1'),"
            " ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'PEDRO', '0', '0', '0', '1')");
        OtherProgram ana(home(), database(), "ANA");
        ana.typeAndAwait(openRights + "row Qvbc0:WinExtCHQT Usuario PEDRO\ndump\n", "list\t?Lista");
        sql(right + " ('NOMINA', 'Qvbc0:WinExtCHQT', 'U', 'LUIS', '0', '0', '0', '1')");
        ana.type(trial.change + "dump\n");

        const Seen seen = ana.end();
        EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
        EXPECT_EQ(query("SELECT TITULAR FROM SPR ORDER BY TITULAR"), trial.after);
        // Nothing is highlighted once the row that she picked is gone.
        EXPECT_EQ(seen.state("?Delete"), "disabled");
        EXPECT_EQ(seen.state("?Change"), "disabled");
    }
}

// A holder that shows nothing, as a no-break space or a space of no width pasted from elsewhere, is none: the
// definition refuses it as it refuses a blank one, and a right that another program stored for one leaves nobody
// who may define the rights.
TEST_F(SecurityTest, AHolderThatShowsNothingIsNone) {
    const std::string noBreak = "\u00A0";
    const std::string noWidth = "\u200B";
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
        " ('NOMINA', '*', 'U', 'ANA', '1', '1', '1', '0'), ('NOMINA', '*', 'U', 'LUIS', '0', '0', '1', '0'),"
        " ('NOMINA', '*', 'U', '" +
        noBreak +
        "', '1', '1', '1', '0'),"
        " ('NOMINA', '*', 'U', '" +
        noWidth + "', '1', '1', '1', '0')");
    const Seen luis =
        drive("global PWF:USUARIO LUIS\n" + openRights + "row * Usuario ANA\npress Borrar\nanswer Yes\n");
    EXPECT_EQ(luis.messages().back(), lockedOut);

    const Seen ana =
        drive(openRights + "press Agregar\nset SPR:TITULAR " + noBreak + "\npress Aceptar\nset SPR:TITULAR " +
              noWidth + "\npress Aceptar\nset SPR:TITULAR " + noBreak + noWidth + " \npress Aceptar\n");
    const std::string blank = "Revise\tFalta el dato Usuario o Grupo.";
    EXPECT_THAT(ana.messages(), ElementsAre(testing::_, blank, blank, blank));
    EXPECT_THAT(query("SELECT TITULAR FROM SPR"), testing::UnorderedElementsAre("ANA", "LUIS", noBreak, noWidth));
}

// A group typed with blanks or a tab around it, in the list of controls or of fields, is the group that a clerk's
// settings give: its clerks are restricted, and others not.
TEST_F(SecurityTest, AGroupTypedWithBlanksOrATabAroundItIsTheGroupOfTheSettings) {
    struct Trial {
        std::string start;
        std::string change;  // up to the group, typed next
        std::string typed;
        std::string rows;  // a query of the group stored
        std::string control;
        std::string restricted;  // its state for a clerk of that group
    };
    const std::string control = "press Controles\npress Agregar\nset SCC:CONTROL ?Button5\nset SCC:GRUPO ";
    const std::string field = "press Campos\npress Agregar\nset SFC:SFCNV 1\nset SFC:GRUPO ";
    const std::vector<Trial> trials = {
        {"QVBC0:WINEXTCHQT@F", control, " AUX", "SELECT GRUPO FROM SCC", "?Button5", "disabled"},
        {"QVBC0:WINEXTCHQT@F", control, "\tAUX", "SELECT GRUPO FROM SCC", "?Button5", "disabled"},
        {"QVBC0:WINEXTCHQT@F", control, "AUX\t", "SELECT GRUPO FROM SCC", "?Button5", "disabled"},
        {"QVBC0:NEN0053@F", field, "\tAUX", "SELECT GRUPO FROM SFC", "?ENL:ARH_BIC", "hidden"},
        {"QVBC0:NEN0053@F", field, " AUX", "SELECT GRUPO FROM SFC", "?ENL:ARH_BIC", "hidden"},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.rows + " '" + trial.typed + "'");
        sql("DELETE FROM SPR; DELETE FROM SCC; DELETE FROM SFC; DELETE FROM CAMBIOS");
        drive(cat("start ", trial.start, "\nkey Alt+F12\nanswer Yes\n", trial.change, trial.typed,
                  "\npress Aceptar\n"));
        EXPECT_EQ(query(trial.rows), Lines{"AUX"});
        const std::string window = cat("start ", trial.start, "\ndump\n");
        EXPECT_EQ(drive("global PWF:GRUPO AUX\n" + window).state(trial.control), trial.restricted);
        EXPECT_EQ(drive("global PWF:GRUPO JEFE\n" + window).state(trial.control), "");
    }
}

// A settings file in UTF-8 may give a clerk's name after a control character, as a text pasted from elsewhere
// brings. He is signed in by the name that the definition stores when it is typed so.
TEST_F(SecurityTest, AClerksNameAfterAControlCharacterIsReadAsTheDefinitionStoresIt) {
    const std::string name = "\u0085BOB";
    drive(defineRights + "press Agregar\nset SPR:PROCESO *\nset SPR:TITULAR " + name + "\npress Aceptar\n");
    EXPECT_EQ(query("SELECT TITULAR FROM SPR ORDER BY TITULAR"), Lines({"ANA", "BOB"}));

    const IniFile settings("QVBC.INI", "[GLO]\nUSUARIO=" + name + "\n");
    EXPECT_EQ(settings.get("GLO", "USUARIO"), "BOB");
    EXPECT_EQ(rights(settings.get("GLO", "USUARIO"), "", "Rxbc0:ACHs"), "1110");
}

// While another clerk's change of the rights goes on, a change waits for it in a window that says so, and is made
// once the other ends: on the server as on a SQLite file.
TEST_F(SecurityTest, AChangeThatWaitsForAnotherClerksChangeSaysSo) {
    OtherProgram ana(home(), database(), "ANA");
    ana.typeAndAwait(openRights, rightsOpened);
    // On a SQLite file the other change holds the write lock, on the server the rights.
    const std::unique_ptr<Connection> other = host::connect(database());
    other->begin();
    ASSERT_TRUE(other->tryLock("PWF045"));
    ana.typeAndAwait("press Agregar\nset SPR:TITULAR LUIS\npress Aceptar\n", "window\tCambio en espera");
    other->commit();

    const Seen seen = ana.end();
    EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
    EXPECT_EQ(seen.messages().size(), 1U) << seen.output;
    EXPECT_EQ(query("SELECT TITULAR FROM SPR ORDER BY TITULAR"), Lines({"ANA", "LUIS"}));
}

}  // namespace
}  // namespace qvbc::test
