// A game started again in the same process (a new engine after the last one ended) finds the
// registry, the singletons and the data families as a fresh program does.
#include "core/AutoLoad.h"
#include "core/ManagedEnvironment.h"
#include "core/Singleton.h"
#include "platform/files/Paths.h"
#include "support/EngineFixture.h"

namespace {

using Tamboro::Tools::AutoLoad;
using Tamboro::Tools::ManagedEnvironment;

class Tally : public Tamboro::Tools::Singleton<Tally> {
public:
    int count = 0;
    static inline int closed = 0;

protected:
    void Deinit() override { ++closed; }
};

class EngineRestartTest : public testing_support::EngineFixture {};

TEST_F(EngineRestartTest, AFamilyFoundEmptyIsLookedForAgainByTheNextEngine) {
    // Content with no data folder: the family is known to be empty, with no asset to outlive.
    platform::Paths::SetContentPath(GLOOMFEN_SOURCE_DIR "/tests/support");
    EXPECT_TRUE(AutoLoad::GetDatas().empty());
    platform::Paths::SetContentPath({});
    RestartEngine();
    EXPECT_FALSE(AutoLoad::GetDatas().empty());
}

TEST_F(EngineRestartTest, PlainSingletonsAndEnvironmentsEndWithTheirEngine) {
    {
        ManagedEnvironment& registry = ManagedEnvironment::Instance();
        ASSERT_TRUE(registry.SwitchEnvironment(registry.CreateNewEnvironment("Level")));
    }
    Tally::Instance()->count = 3;
    const int closed = Tally::closed;
    RestartEngine();
    EXPECT_EQ(Tally::closed, closed + 1);
    const ManagedEnvironment& fresh = ManagedEnvironment::Instance();
    EXPECT_EQ(fresh.currentEnvironment(), ManagedEnvironment::ROOT_NAME);
    EXPECT_FALSE(fresh.HasEnvironment("Level"));
    EXPECT_EQ(Tally::Instance()->count, 0);
}

} // namespace
