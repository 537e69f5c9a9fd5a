// The levels that arrive in bundles: the bonus level the build packs, served by a real web server.
#include "game/level/BonusLevels.h"

#include "game/level/AutoplayBot.h"
#include "game/level/ButtonStoryStatus.h"
#include "game/level/LevelData.h"
#include "game/save/SaveManager.h"
#include "platform/files/WholeFile.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"
#include "support/ZipWriter.h"

namespace Tamboro::ZibboGloomfen {
namespace {

namespace fs = std::filesystem;
using testing_support::HttpServer;

constexpr const char* Map = "0_Menu_LevelSelection";

// Each test has its own web server holding the two manifests and the bundle. BonusLevels is told
// its address before the map is shown, and the tests then step frames until the download shows on
// the map.
class BonusLevelsTest : public testing_support::EngineFixture {
protected:
    BonusLevelsTest() : server(std::make_unique<HttpServer>()) {
        // A file that cannot be read is served as an empty body, so its absence shows later as a
        // bonus level that never arrives.
        for (const char* file : {"main.manifest", "bonus.manifest", "bonus"}) {
            server->Serve(std::string("bundles/") + file,
                          platform::ReadFileWhole(fs::path(GLOOMFEN_BUNDLES_DIR) / file).value_or(""));
        }
        BonusLevels::SetServerForRun(server->Url());
    }
    // The address is static and would outlast the test. It is cleared while the server is still
    // up, because members are destroyed after this body has run.
    ~BonusLevelsTest() override { BonusLevels::SetServerForRun(""); }

    /// The place the map keeps for the bonus bundle; null when it has none.
    static platform::SceneObject* BonusPlace() {
        BonusLevels* levels = platform::FindObjectOfType<BonusLevels>();
        platform::Transform* place =
            levels != nullptr ? levels->sceneObject().transform().Find("Bonus bonus") : nullptr;
        return place != nullptr ? &place->sceneObject() : nullptr;
    }
    void ShowMap() {
        ASSERT_NE(engine().sceneManager().LoadSceneAsync(Map), nullptr);
        StepFrames(2);
    }
    // Answers null as long as the map has no button for Bonus1, which lets the tests use it as the
    // condition to wait for.
    ButtonStoryStatus* BonusButton() {
        for (ButtonStoryStatus* button : platform::FindObjectsOfType<ButtonStoryStatus>()) {
            if (button->levelName() == "Bonus1") {
                return button;
            }
        }
        return nullptr;
    }
    // -1 stands for a list that did not load, so it cannot be mistaken for an empty one.
    static int Levels() {
        const LevelData* list = platform::Resources::Load<LevelData>("data/LevelData");
        return list != nullptr ? static_cast<int>(list->levels.size()) : -1;
    }

    // Held by pointer so that a test can end the server early and go on offline.
    std::unique_ptr<HttpServer> server;
};

TEST_F(BonusLevelsTest, TheBonusLevelDownloadsWithARingThenPlaysAndOfflineItStillDoes) {
    // With the seven levels before it won, the bonus level is expected to be AVAILABLE as soon as
    // its button appears.
    for (int level = 1; level <= 7; ++level) {
        SaveManager::Instance()->SetLevelStatus("Level" + std::to_string(level), EActStatus::WIN);
    }
    ShowMap();
    ASSERT_TRUE(StepUntil([] { return BonusPlace() != nullptr; }))
        << "a place on the map as soon as the main manifest lists the bundle";
    // No frame is stepped between finding the place and counting its children, so the ring is seen
    // before the finished download can replace it.
    const platform::SceneObject* place = BonusPlace();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->children().size(), 12u) << "the ring, while the bundle downloads";
    ASSERT_TRUE(StepUntil([&] { return BonusButton() != nullptr; }));
    // Seven levels of the game and the one from the bundle.
    EXPECT_EQ(Levels(), 8);
    ButtonStoryStatus* bonus = BonusButton();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetStatus(), EActStatus::AVAILABLE);

    platform::SceneObject* player = CreateObject("Autoplay");
    // The bot goes on from the map into the level, and loading a scene would otherwise destroy it
    // with the map.
    platform::DontDestroyOnLoad(*player);
    player->AddComponent<AutoplayBot>();
    ASSERT_TRUE(
        StepUntil([&] { return SaveManager::Instance()->GetLevelStatus("Bonus1") == EActStatus::WIN; }, 60));
    EXPECT_TRUE(log().Contains("autoplay:"));
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0) << log().lines().front().text;

    // The server is gone before the new engine starts, so the level and its WIN can come only from
    // what the first run kept.
    server.reset();
    RestartEngine();
    log().Clear();
    ShowMap();
    ASSERT_TRUE(StepUntil([&] { return BonusButton() != nullptr; }));
    bonus = BonusButton();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetStatus(), EActStatus::WIN) << "from the cache, offline";
}

TEST_F(BonusLevelsTest, ABundleThatWillNotOpenLeavesTheMapAsItWas) {
    // This replaces the good bundle under the same path. The entry enters one folder and climbs
    // two, so it would land above the archive's root.
    server->Serve("bundles/bonus", testing_support::MakeZip({{"scenes/../../Bonus1.json", "{}"}}));
    ShowMap();
    ASSERT_TRUE(StepUntil([] { return BonusPlace() != nullptr; }));
    // The place comes first, because the manifest lists the bundle, and goes again when the bundle
    // fails to open. Waiting for both in turn shows that the download was really tried.
    ASSERT_TRUE(StepUntil([] { return BonusPlace() == nullptr; }));
    StepFrames(2);
    EXPECT_EQ(BonusButton(), nullptr);
    EXPECT_EQ(Levels(), 7);
    EXPECT_TRUE(log().Contains("leads out of the archive"));
}

TEST_F(BonusLevelsTest, WithoutAServerTheMapIsAsItWas) {
    BonusLevels::SetServerForRun("");
    ShowMap();
    StepFrames(30);
    EXPECT_EQ(BonusPlace(), nullptr);
    EXPECT_EQ(Levels(), 7);
    // The server is still running here, so a request made in spite of the empty address would have
    // been counted.
    EXPECT_EQ(server->RequestedPaths().size(), 0u);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
