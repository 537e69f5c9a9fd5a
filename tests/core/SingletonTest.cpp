/*
 * Checks that a plain singleton is made on first lookup, initialised once, registered in the
 * active environment, and deinitialised when that environment closes.
 */
#include "core/Singleton.h"

#include "core/ManagedEnvironment.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class Board : public Tamboro::Tools::Singleton<Board> {
public:
    int inits = 0;
    // Static, so it can be read after the close without touching the instance.
    static inline int deinits = 0;
    Board* seenInInit = nullptr;

protected:
    void Init() override {
        ++inits;
        seenInInit = Instance();
    }
    void Deinit() override { ++deinits; }
};

TEST(SingletonTest, MadeOnceRegisteredAndClosedWithItsEnvironment) {
    testing_support::LogCapture quiet;
    auto& registry = Tamboro::Tools::ManagedEnvironment::Instance();
    const std::string name = registry.CreateNewEnvironment("Singletons");
    // Switching first puts the singleton into this environment, so closing it reaches the object.
    ASSERT_TRUE(registry.SwitchEnvironment(name));

    Board* board = Board::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->inits, 1);
    EXPECT_EQ(board->seenInInit, board);
    EXPECT_EQ(Board::Instance(), board);
    EXPECT_EQ(registry.Get(typeid(Board)), board);

    // Taken as a baseline, because the static count is never reset.
    const int deinits = Board::deinits;
    EXPECT_TRUE(registry.CloseEnvironment(name));
    EXPECT_EQ(Board::deinits, deinits + 1);
    EXPECT_EQ(registry.currentEnvironment(), Tamboro::Tools::ManagedEnvironment::ROOT_NAME);
}

} // namespace
