// A won pair in the first level, from the project's own content: stars burst around both spots,
// and the pooled copies of the burst are reused, not made again.
#include "audio/PooledFxManager.h"
#include "game/level/AutoplayBot.h"
#include "game/level/BackgroundLoader.h"
#include "game/level/FirstLevelBoot.h"
#include "game/level/Ghost.h"
#include "game/level/LevelManager.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Tamboro::ZibboGloomfen {
namespace {

class WonPairEffectsTest : public testing_support::EngineFixture {
protected:
    WonPairEffectsTest() : surface(1280, 720), renderer(surface.backend()) {}
    ~WonPairEffectsTest() override { engine().SetDrawer(nullptr); }

    void Boot() { BootFirstLevel(*this, manager); }

    glm::vec2 OnScreen(const ObjectGhost& spot) const {
        const glm::vec3 at = platform::Camera::main()->WorldToScreenPoint(spot.transform().position());
        return {at.x, at.y};
    }

    void Tap(const ObjectGhost& spot) {
        Click(OnScreen(spot));
        StepFrames(2);
    }

    /// Taps the first spot still to win (the first tap deals), then finds its partner.
    std::pair<ObjectGhost*, ObjectGhost*> NextPair() {
        std::vector<ObjectGhost*> open;
        for (const auto& spot : manager->objectGhosts()) {
            ObjectGhost* live = spot.get();
            if (live != nullptr && !live->won()) {
                open.push_back(live);
            }
        }
        if (open.empty()) {
            return {nullptr, nullptr};
        }
        ObjectGhost* first = open.front();
        Tap(*first);
        const Ghost* wanted = first->GetGhost();
        for (ObjectGhost* spot : open) {
            const Ghost* ghost = spot->GetGhost();
            if (spot != first && ghost != nullptr && wanted != nullptr &&
                ghost->Identifier() == wanted->Identifier()) {
                return {first, spot};
            }
        }
        return {first, nullptr};
    }

    /// Pixels around the spot's ghost that the effects' particles tint warm (every colour of the
    /// burst is mostly red), between a frame with them and the same frame without; screen pixels
    /// from the bottom left, as the picture is read.
    int Burst(const platform::Picture& with, const platform::Picture& without,
              const ObjectGhost& spot) const {
        const glm::vec3 ghost =
            platform::Camera::main()->WorldToScreenPoint(spot.transform().position() + spot.hotspot);
        int found = 0;
        for (int y = static_cast<int>(ghost.y) - 110; y < static_cast<int>(ghost.y) + 110; ++y) {
            for (int x = static_cast<int>(ghost.x) - 110; x < static_cast<int>(ghost.x) + 110; ++x) {
                if (x < 0 || y < 0 || x >= with.width() || y >= with.height()) {
                    continue;
                }
                const platform::Color a = with.GetPixel(x, y);
                const platform::Color b = without.GetPixel(x, y);
                const bool changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
                found += changed && a.r > 0.8f ? 1 : 0;
            }
        }
        return found;
    }

    platform::sdl::OffscreenSurface surface;
    platform::WorldRenderer renderer;
    LevelManager* manager = nullptr;
};

TEST_F(WonPairEffectsTest, StarsBurstAroundBothSpotsOfAWonPair) {
    Boot();
    auto [first, second] = NextPair();
    ASSERT_NE(second, nullptr);
    Tap(*second);
    for (int frame = 0; frame < 300 && manager->WinGhost() < 2; ++frame) {
        StepFrames(1);
    }
    ASSERT_EQ(manager->WinGhost(), 2);
    StepFrames(5);
    // The same moment drawn with the effects and without them.
    platform::Time::SetTimeScale(0.0f);
    engine().SetDrawer(&renderer);
    StepFrames(1);
    const auto with = surface.ReadPixels();
    const Tools::PooledFxManager* effects = Tools::PooledFxManager::Instance();
    ASSERT_NE(effects, nullptr);
    for (platform::ParticleSystem* system :
         effects->sceneObject().GetComponentsInChildren<platform::ParticleSystem>()) {
        system->SetEnabled(false);
    }
    StepFrames(1);
    const auto without = surface.ReadPixels();
    ASSERT_TRUE(with != nullptr && without != nullptr);
    EXPECT_GT(Burst(*with, *without, *first), 60) << "stars around the first spot";
    EXPECT_GT(Burst(*with, *without, *second), 60) << "stars around the second spot";
}

TEST_F(WonPairEffectsTest, EveryPairWonReusesTheBurstsOfTheFirst) {
    Boot();
    int madeAfterFirst = -1;
    while (manager->WinGhost() < manager->TotalGhosts()) {
        auto [first, second] = NextPair();
        ASSERT_NE(second, nullptr);
        Tap(*second);
        const int won = manager->WinGhost();
        for (int frame = 0; frame < 300 && manager->WinGhost() == won; ++frame) {
            StepFrames(1);
        }
        ASSERT_GT(manager->WinGhost(), won);
        // Long enough for every burst to end and go back to its pool.
        StepSeconds(1.5f);
        const Tools::PooledFxManager* effects = Tools::PooledFxManager::Instance();
        ASSERT_NE(effects, nullptr);
        if (madeAfterFirst < 0) {
            madeAfterFirst = effects->copiesMade();
            EXPECT_EQ(madeAfterFirst, 2) << "one burst for each spot of the pair";
        }
        EXPECT_EQ(effects->copiesMade(), madeAfterFirst);
    }
}

// The whole game as the bot plays it: once the first level is won, no level makes a copy of an
// effect template again; the confetti of the end scene is the one copy added.
TEST_F(WonPairEffectsTest, TheWholeGameReusesTheEffectsCopiesOfItsFirstLevel) {
    ASSERT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr);
    platform::SceneObject* player = CreateObject("Autoplay");
    platform::DontDestroyOnLoad(*player);
    const AutoplayBot* bot = player->AddComponent<AutoplayBot>();
    int afterFirst = -1;
    bool confetti = false;
    for (int frame = 0; frame < 30000 && !bot->finished(); ++frame) {
        StepFrames(1);
        const Tools::PooledFxManager* effects = platform::FindObjectOfType<Tools::PooledFxManager>();
        if (afterFirst < 0 && bot->levelsWon() == 1 && effects != nullptr) {
            afterFirst = effects->copiesMade();
        }
        confetti = confetti || (effects != nullptr && effects->pool().contains("Confetti"));
    }
    ASSERT_TRUE(bot->finished());
    EXPECT_EQ(bot->levelsWon(), 7);
    EXPECT_GT(afterFirst, 0);
    const Tools::PooledFxManager* effects = platform::FindObjectOfType<Tools::PooledFxManager>();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(confetti) << "the end scene threw its confetti";
    EXPECT_EQ(effects->copiesMade(), afterFirst + 1);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
