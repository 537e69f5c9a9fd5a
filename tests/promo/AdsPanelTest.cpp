/*
 * Runs the menu and its ads against a local HTTP server and checks what a tap on the stamp, on the
 * panel or on a store link leads to. The fixture copies the promo folder to the server, points the
 * downloader at it and loads the menu; tests that need the panel then wait on isReady themselves.
 * Requests that need a grown-up go through one shared gate, which AnswerTheGate feeds with digits.
 * After a refusal the gate has to be hidden and given time to close before the next request.
 */
#include "gate/ParentalCheckManager.h"
#include "platform/device/LocalClock.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/ads/AdsDownloader.h"
#include "promo/ads/AdsLink.h"
#include "promo/ads/AdsStamp.h"
#include "promo/ads/StampAds.h"
#include "promo/ads/VideoPlayerToRawImage.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace Tamboro::Ads;
namespace fs = std::filesystem;

// The menu as the player meets it, against a real ads server.
class AdsPanelTest : public testing_support::EngineFixture {
protected:
    // The date and the server link are set before the scene loads, so nothing in the menu starts
    // with the real date or another address. Against the pinned 2025, the years typed later stand
    // for steady ages: 1984 is 41 years back, 2024 only one.
    AdsPanelTest() {
        platform::LocalClock::SetTestTime(platform::LocalDateTime::Of(2025, 5, 20));
        fs::copy(GLOOMFEN_PROMO_DIR, server.root(), fs::copy_options::recursive);
        AdsDownloader::SetLinkForRun(server.Url());
        engine().sceneManager().LoadSceneAsync("Menu");
        StepFrames(2);
        stamp = FindStamp();
    }
    // The link and the clock are set through static calls, so without this they would carry over
    // into the next test.
    ~AdsPanelTest() override {
        engine().SetDrawer(nullptr);
        AdsDownloader::SetLinkForRun(std::nullopt);
        platform::LocalClock::SetTestTime(std::nullopt);
    }

    // Keeps the last stamp it meets, and returns null when the scene has none.
    AdsStamp* FindStamp() {
        AdsStamp* found = nullptr;
        world().ForEachObject([&](platform::SceneObject& object) {
            if (auto* component = object.GetComponent<AdsStamp>()) {
                found = component;
            }
        });
        return found;
    }

    // The first frame lets the gate requested just before come up. A failed ASSERT leaves only
    // this helper, so the calling test still runs on. The closing wait gives the gate time to act
    // on the answer.
    void AnswerTheGate(std::initializer_list<int> digits) {
        StepFrames(1);
        auto* gate = Tamboro::Tools::ParentalCheckManager::Instance();
        ASSERT_NE(gate, nullptr);
        for (const int digit : digits) {
            gate->AddAnswer(digit);
        }
        StepSeconds(0.8f);
    }

    // The surface and the renderer are locals, so the drawer is set for a single frame and cleared
    // before they go away. The picture is written out for a person to look at; nothing compares
    // it.
    void Snap(const std::string& name) {
        platform::sdl::OffscreenSurface surface(1280, 720);
        platform::WorldRenderer renderer(surface.backend());
        engine().SetDrawer(&renderer);
        StepFrames(1);
        engine().SetDrawer(nullptr);
        const auto png = surface.ReadPixels()->EncodePng();
        std::ofstream(fs::path(GLOOMFEN_TEST_OUTPUT_DIR) / name, std::ios::binary) << *png;
    }

    testing_support::HttpServer server;
    AdsStamp* stamp = nullptr;
};

TEST_F(AdsPanelTest, TheStampShowsOnceReadyAndOpensThePanelBehindTheGate) {
    ASSERT_NE(stamp, nullptr);
    platform::Image* image = stamp->_stampImage.get();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->enabled());
    // Before the panel is ready a tap does nothing: no gate.
    stamp->DisplayAdsPanel();
    StepFrames(1);
    EXPECT_TRUE(Tamboro::Tools::PopUpBase::ShownPopUps().empty());

    AdsDownloader* panel = AdsDownloader::Instance();
    ASSERT_TRUE(StepUntil([&] { return panel->isReady(); }));
    StepFrames(2);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite.get(), panel->stampSprite());

    // A wrong year keeps the panel shut; a right one opens it and its video plays with sound.
    stamp->DisplayAdsPanel();
    AnswerTheGate({2, 0, 2, 4});
    EXPECT_FALSE(panel->shown());
    // Both are hidden and given 0.6 seconds, so that the second year is typed into a fresh request
    // and not added to the refused one.
    panel->ManualHide();
    auto* gate = Tamboro::Tools::ParentalCheckManager::Instance();
    gate->ManualHide();
    StepSeconds(0.6f);
    stamp->DisplayAdsPanel();
    AnswerTheGate({1, 9, 8, 4});
    ASSERT_TRUE(panel->shown());
    platform::VideoPlayer* player = panel->adsVideoPlayer.get();
    ASSERT_NE(player, nullptr);
    // A frame number past 10 shows that the video really advances, which isPlaying alone would
    // not.
    ASSERT_TRUE(StepUntil([&] { return player->isPlaying() && player->frame() > 10; }));
    platform::AudioSource* sound = player->audioSource.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    Snap("ads-panel.png");

    // The play and pause button pauses it and plays it again.
    platform::RawImage* screen = panel->videoScreen.get();
    ASSERT_NE(screen, nullptr);
    auto* surface = screen->GetComponent<VideoPlayerToRawImage>();
    ASSERT_NE(surface, nullptr);
    // Play works as a toggle: on a running video it pauses, and the next call resumes.
    surface->Play();
    EXPECT_FALSE(player->isPlaying());
    surface->Play();
    EXPECT_TRUE(player->isPlaying());

    panel->ManualHide();
    StepSeconds(0.6f);
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(player->isPlaying());
}

// The panel's corner stamp opens the frame of the maker's store page; its button asks the gate.
TEST_F(AdsPanelTest, TheCornerStampOpensTheStorePageBehindTheGate) {
    AdsDownloader* panel = AdsDownloader::Instance();
    ASSERT_TRUE(StepUntil([&] { return panel->isReady(); }));
    // Display is called directly and skips the stamp's gate, so the gate answered below can only
    // be the one of the store button.
    panel->Display();
    StepSeconds(0.5f);
    auto* corner = panel->sceneObject().GetComponentInChildren<StampAds>();
    ASSERT_NE(corner, nullptr);
    platform::SceneObject* frame = corner->mainFrame.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->activeSelf());
    corner->GetComponent<platform::Button>()->Press();
    StepFrames(1);
    ASSERT_TRUE(frame->activeSelf());
    Snap("ads-more-games.png");
    auto* store = frame->GetComponentInChildren<AdsLink>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->url, store->urlGoogle);
    // An address that gets through the gate ends as a log message here, so the count of messages
    // is the count of openings.
    const auto opened = [&] { return log().Count(platform::LogLevel::Message, "not opened: " + store->url); };
    store->GetComponent<platform::Button>()->Press();
    AnswerTheGate({2, 0, 2, 4});
    EXPECT_EQ(opened(), 0);
    Tamboro::Tools::ParentalCheckManager::Instance()->ManualHide();
    StepSeconds(0.6f);
    store->GetComponent<platform::Button>()->Press();
    AnswerTheGate({1, 9, 8, 4});
    EXPECT_EQ(opened(), 1);
}

TEST_F(AdsPanelTest, AStampMadeOnceThePanelIsReadyShowsAtOnceAndFetchesNothing) {
    AdsDownloader* panel = AdsDownloader::Instance();
    ASSERT_TRUE(StepUntil([&] { return panel->isReady(); }));
    // Taken once the panel is ready, so a higher count later could only come from the second
    // stamp.
    const std::size_t requests = server.RequestedPaths().size();
    auto* another = CreateObject("Another Stamp");
    auto* image = another->AddComponent<platform::Image>();
    another->AddComponent<AdsStamp>();
    StepFrames(1);
    EXPECT_TRUE(image->enabled());
    StepFrames(5);
    EXPECT_EQ(server.RequestedPaths().size(), requests);
}

TEST_F(AdsPanelTest, AStoreLinkOpensOnlyOnARightAnswerAndNeverWithoutAGate) {
    platform::SceneObject* store = CreateObject("Store");
    // The object stays inactive until urlGoogle is set, because the link fills url from it on
    // waking.
    store->SetActive(false);
    auto* link = store->AddComponent<AdsLink>();
    link->urlGoogle = "https://play.google.com/store/apps/details?id=com.tamboro.owlpost";
    store->SetActive(true);
    EXPECT_EQ(link->url, link->urlGoogle);
    const auto opened = [&] { return log().Count(platform::LogLevel::Message, "not opened:"); };
    link->RequestOpen();
    AnswerTheGate({2, 0, 2, 4});
    EXPECT_EQ(opened(), 0);
    Tamboro::Tools::ParentalCheckManager::Instance()->ManualHide();
    StepSeconds(0.6f);
    link->RequestOpen();
    AnswerTheGate({1, 9, 8, 4});
    EXPECT_EQ(opened(), 1);

    // With no gate to ask, the link must log an error and stay shut; the count remains at the one
    // opening from before.
    link->parentalControl = nullptr;
    link->OnTouch();
    EXPECT_EQ(opened(), 1) << "no gate, no store page";
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "no parental gate to ask"), 1);
}

} // namespace
