/*
 * Swaps the start and stop entries of the sibling modules for recorders and checks that the
 * runtime reaches each of them once, all starts before all stops, in the order of the list of
 * siblings. The recorders capture nothing, so they find their names and leave their results in
 * globals, which the test has to clear before it installs them. A separate test checks that a
 * stored parameter sets the date picture.
 */
#include <array>

#include "support/in_process.h"

namespace qvbc::test {
namespace {

const Lines siblings{"KD55", "QVNOM", "QVLQ",  "QVCOMUN", "HUXO0", "QVCO2",
                     "ZEP",  "QVCSG", "QV1CV", "QVC03",   "HUXO2"};
const std::string init = ":INIT@F10ERRORCLASS8INICLASS";
const std::string kill = ":KILL@F";

Lines called;
Lines names;
std::vector<ErrorManager*> lent;

template <std::size_t... Index>
constexpr auto recorders(std::index_sequence<Index...> /*indexes*/) {
    // Each Index yields a function of its own, which knows its sibling only by that position in
    // names.
    return std::array<EntryPoint, sizeof...(Index)>{[](Session&, const Call& call) {
        called.push_back(names.at(Index));
        if (called.back().ends_with(init)) lent.push_back(call.errors);
        return 0;
    }...};
}

struct KeptFailures : ErrorManager {
    void report(Session& /*session*/, const std::exception& /*failure*/, std::string_view procedure) override {
        procedures.emplace_back(procedure);
    }
    Lines procedures;
};

using LifecycleTest = InProcessTest;

TEST_F(LifecycleTest, InitAndKillReachEachSiblingOnceAndInOrder) {
    static constexpr auto entries = recorders(std::make_index_sequence<22>());
    called = names = {};
    lent.clear();
    for (Export& sibling : machine.siblings) {
        const std::string name = sibling.name;
        if (!name.ends_with(init) && !name.ends_with(kill)) continue;
        // The size before the push is the position the name is about to get, so entry and name
        // stay paired. Eleven siblings with two entries each use up the 22 recorders.
        sibling.entry = entries.at(names.size());
        names.push_back(name);
    }
    sql("DROP TABLE ENL");

    KeptFailures first;
    KeptFailures second;
    runtime().initialise(&first, nullptr);
    // The repeat must start nothing again and must not replace the first error manager, which
    // alone gets the failure that the dropped table causes.
    runtime().initialise(&second, nullptr);
    start("QVBCM0:TREEAPP@F");
    start("QVBC0" + kill);
    runtime().shutDown();

    Lines expected;
    for (const std::string& entry : {init, kill}) {
        for (const std::string& sibling : siblings) expected.push_back(sibling + entry);
    }
    EXPECT_EQ(called, expected);
    EXPECT_THAT(lent, testing::Each(&first));
    EXPECT_THAT(first.procedures, ElementsAre("Qvbcm0:TreeApp"));
}

TEST_F(LifecycleTest, TheDatePictureStartsAsTheStoredOne) {
    setParameter("SYS:FORMATFECHA", "@D10");
    runtime().initialise(nullptr, nullptr);
    inSession([](Session& session) { EXPECT_EQ(session.glo().FORMATFECHA, "@D10"); });
}

}  // namespace
}  // namespace qvbc::test
