// The lock that keeps two programs from doing the same work at once, over an engine that says who holds it.
#include <gtest/gtest.h>

#include "common/platform/database.h"

namespace qvbc {
namespace {

// Another program holds every lock for the first two asks.
class Engine final : public Connection {
public:
    explicit Engine(int refusals) : refusals_(refusals) {}

    std::unique_ptr<Cursor> query(const Sql& /*sql*/) override { return nullptr; }
    long execute(const Sql& /*sql*/) override { return 0; }
    void begin() override {}
    void commit() override {}
    void rollback() noexcept override {}
    bool tryLock(const std::string& /*name*/) override {
        ++asked;
        return refusals_-- <= 0;
    }

    int asked = 0;

private:
    int refusals_;
};

struct Locking : testing::Test {
    Engine* engine = nullptr;
    std::optional<Database> db{std::in_place, [this] {
                                   auto made = std::make_unique<Engine>(2);
                                   engine = made.get();
                                   return made;
                               }};
    int toldWaiting = 0;
    std::function<void()> waiting = [this] { ++toldWaiting; };
};

TEST_F(Locking, WaitsOnceToldAndHoldsItUntilTheTransactionEnds) {
    Database::Transaction run(*db);
    EXPECT_TRUE(db->lock("CHQT 07", std::chrono::seconds(5), waiting));
    EXPECT_EQ(toldWaiting, 1);
    EXPECT_EQ(engine->asked, 3);

    EXPECT_TRUE(db->lock("CHQT 07", std::chrono::seconds(5), waiting));  // already held
    EXPECT_EQ(engine->asked, 3);
    run.commit();

    Database::Transaction next(*db);
    EXPECT_TRUE(db->lock("CHQT 07", std::chrono::seconds(5), waiting));
    EXPECT_EQ(engine->asked, 4);
}

TEST_F(Locking, GivesUpAfterItsPatience) {
    Database::Transaction run(*db);
    EXPECT_FALSE(db->lock("CHQT 07", std::chrono::milliseconds(0), waiting));
    EXPECT_EQ(toldWaiting, 0);
}

TEST_F(Locking, OutsideATransactionThereIsNothingToHold) {
    EXPECT_TRUE(db->lock("CHQT 07", std::chrono::milliseconds(0), waiting));
    EXPECT_EQ(engine, nullptr);  // not even connected
}

}  // namespace
}  // namespace qvbc
