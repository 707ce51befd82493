/*
 * Drives the menu of bank transfers, partly by acting on its window in process and partly through
 * scripts whose output is read back. A row's level carries its state in the sign: a closed branch
 * is negative, a leaf or an open branch positive. The tests tie this to what a pick does, which is
 * to start a procedure from a leaf and none from a branch. They also cover hiding and recall,
 * rights, the search and a failure at opening.
 */
#include "support/in_process.h"

namespace qvbc::test {
namespace {

using Kind = UserAction::Kind;

const std::string title = "Transferencias Bancarias";
const std::string openTree = "start QVBCM0:TREEAPP@F\n";

// Rows by their place in the tree, from 0.
constexpr std::size_t santander = 9;
constexpr std::size_t cootrafa = 33;
constexpr std::size_t bancolombia = 53;
constexpr std::size_t pichincha = 61;
constexpr std::size_t fixedRows = 85;

class MenuTreeTest : public InProcessTest {
protected:
    const ListView& tree() { return control(title, "?LIST1").list; }
};

TEST_F(MenuTreeTest, OpensCollapsedOrElseOnTheProcedureThatRanLast) {
    runtime().setGlobal("PWF:PROCESO", "Rxbc0:WinTpSLC");
    start("QVBCM0:TREEAPP@F");
    EXPECT_THAT(notifications, ElementsAre("1 0"));
    // Without restrictions four help rows follow the fixed ones.
    ASSERT_EQ(tree().rows->size(), fixedRows + 4);
    EXPECT_EQ(tree().current, 0U);
    EXPECT_THAT((std::vector{tree().levels->at(0), tree().levels->at(santander), tree().levels->at(pichincha)}),
                ElementsAre(-1, -3, 3));
    act(title, Kind::Close, "");

    // The stored name is matched to a row whatever its case, and the branches are opened so that
    // the row can be seen: no level is negative any more.
    runtime().setGlobal("PWF:PROCESO", "RXBC0:achs");
    start("QVBCM0:TREEAPP@F");
    EXPECT_EQ(tree().current, bancolombia);
    EXPECT_THAT(*tree().levels, testing::Each(testing::Gt(0)));
}

TEST_F(MenuTreeTest, HidesWhileAProcedureRunsUntilTheShellCallsItBack) {
    runtime().setGlobal("PWF:OCULTAARBOL", "1");
    const int treeThread = start("QVBCM0:TREEAPP@F");
    act(title, Kind::Pick, "?LIST1", santander);
    EXPECT_FALSE(window(title).hidden);

    act(title, Kind::Pick, "?LIST1", cootrafa);
    EXPECT_TRUE(window(title).hidden);
    EXPECT_THAT(notifications, ElementsAre("1 0", cat("2 ", treeThread + 1)));
    EXPECT_TRUE(runtime().running(treeThread + 1));
    // The signal brings back the tree while the started procedure is still running on the next
    // thread.
    act(title, Kind::Signal, "", 99999);
    EXPECT_FALSE(window(title).hidden);

    act(title, Kind::Press, "?Button4");
    act(title, Kind::Signal, "", 0x400);
    EXPECT_TRUE(window(title).hidden);
    // Signal 0x400 alone left the tree hidden; it takes this global as well to show it, and then
    // the window comes back docked.
    runtime().setGlobal("GLO:TreeRecall", "1");
    act(title, Kind::Signal, "", 0x400);
    EXPECT_FALSE(window(title).hidden);
    EXPECT_TRUE(window(title).docked);
}

TEST_F(MenuTreeTest, EveryLeafStartsAProcedureAndNoBranchDoes) {
    runtime().setGlobal("PWF:OCULTAARBOL", "1");
    start("QVBCM0:TREEAPP@F");
    // Copied before the first pick, because opening a branch turns its level positive and it would
    // then pass for a leaf.
    const std::vector<int> levels = *tree().levels;
    for (std::size_t row = 0; row < fixedRows; ++row) {
        notifications.clear();
        act(title, Kind::Pick, "?LIST1", row);
        EXPECT_EQ(notifications.size(), levels[row] > 0 ? 1U : 0U) << "row " << row;
        // A picked leaf hides the tree with this setting, so it is called back before the next row
        // is picked.
        act(title, Kind::Signal, "", 99999);
    }
}

TEST_F(MenuTreeTest, RestrictedHelpRowsAreLeftOutOneByOne) {
    // Once SPR has rows, a procedure without one of its own does not open, so the tree needs a
    // right as well as the help.
    sql("INSERT INTO SCC (APLICACION, PROCESO, CONTROL) VALUES ('NOMINA', 'Qvbcm:TreeApp', '?Ayuda');"
        "INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR) VALUES ('NOMINA', 'Qvbcm0:TreeApp', 'U', 'ANA'),"
        " ('NOMINA', 'Zep:GenAyuda', 'U', 'ANA')");
    start("QVBCM0:TREEAPP@F");
    ASSERT_EQ(tree().rows->size(), fixedRows + 1);
    EXPECT_THAT(tree().rows->back()->cells(), ElementsAre("Generar Ayuda sobre..."));
}

TEST_F(MenuTreeTest, TheSearchGoesOnFromTheHighlightedRowAndAsksBeforeItStartsOver) {
    const Seen found = drive(openTree + "set LOC:FIND bogotá\ndump\n");
    EXPECT_EQ(found.value("?LOC:FIND"), "Banco de Bogotá");

    // Citibank lies above the row where uconal was found, so the search reaches the end first and
    // goes round only after the Yes.
    const Seen again = drive(openTree + "set LOC:FIND uconal\nset LOC:FIND citi\nanswer Yes\ndump\n");
    EXPECT_THAT(again.messages(),
                ElementsAre("Search results\t'citi' not found.||Continue search from beginning?"));
    EXPECT_EQ(again.value("?LOC:FIND"), "Citibank");

    // An exact search wants the whole text: citi finds nothing and asks, while citibank matches in
    // spite of its small c. That is why one message is expected and not two.
    const Seen exact =
        drive(openTree + "set LOC:EXACT 1\nset LOC:FIND citi\nanswer No\nset LOC:FIND citibank\ndump\n");
    EXPECT_EQ(exact.messages().size(), 1U);
    EXPECT_EQ(exact.value("?LOC:FIND"), "Citibank");
}

TEST_F(MenuTreeTest, TheFlatListLeadsToTheRowInTheTree) {
    start("QVBCM0:TREEAPP@F");
    act(title, Kind::Pick, "?LIST2", bancolombia);
    EXPECT_EQ(tree().current, bancolombia);
    EXPECT_EQ(tree().levels->at(bancolombia - 1), 3);
}

TEST_F(MenuTreeTest, OpensAfterTheLinkParametersAreRefused) {
    sql("DROP TABLE ENL");
    const Seen seen = drive(openTree);
    EXPECT_THAT(seen.lines("stop"), ElementsAre(testing::StartsWith("SELECT  * FROM ENL ERROR ")));
    EXPECT_THAT(seen.lines("window"), ElementsAre(title));
}

}  // namespace
}  // namespace qvbc::test
