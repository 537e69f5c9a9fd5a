// What a child sees besides the spots themselves: the idle hint and the row of moons.
#include "game/level/BackgroundLoader.h"
#include "game/level/FirstLevelBoot.h"
#include "game/level/IdleHint.h"
#include "game/level/LevelManager.h"
#include "game/level/PairProgress.h"
#include "game/level/TapDemo.h"
#include "game/save/SaveManager.h"
#include "game/visual/TextBacking.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/TextLabel.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <cmath>

namespace Tamboro::ZibboGloomfen {
namespace {

// Boots the first level afresh for each test and checks what surrounds the spots: the idle hint,
// the row of moons, the demonstrating hand, the cheer's cloud and the scenery that answers a tap.
// Spots are mostly revealed by calling TriggerGhost, while presses near the screen's corner stand
// for a child touching nothing in particular. Waits are built from the helpers' own timings where
// they have them, so a changed delay in the content does not break the tests. SetUp fills
// `manager`, which Spots and everything built on it need.
class LevelHelpersTest : public testing_support::EngineFixture {
protected:
    // No drawer is passed, so nothing is drawn in these tests, neither during the boot nor after
    // it.
    void SetUp() override { BootFirstLevel(*this, manager); }

    // Leaves out references whose spot no longer exists and keeps the manager's order, so an index
    // means the same spot from call to call while all of them live.
    std::vector<ObjectGhost*> Spots() const {
        std::vector<ObjectGhost*> spots;
        for (const auto& spot : manager->objectGhosts()) {
            if (ObjectGhost* live = spot.get()) {
                spots.push_back(live);
            }
        }
        return spots;
    }
    // Any clip playing on the spot counts as wiggling; a spot without a ClipPlayer counts as
    // still.
    static bool Wiggling(const ObjectGhost& spot) {
        const auto* player = spot.sceneObject().GetComponent<platform::ClipPlayer>();
        return player != nullptr && player->isPlaying();
    }
    int CountWiggling() const {
        int count = 0;
        for (const ObjectGhost* spot : Spots()) {
            count += Wiggling(*spot) ? 1 : 0;
        }
        return count;
    }
    // Reveals a spot and its partner and waits until the pair is judged.
    void WinOnePair() {
        const auto spots = Spots();
        ObjectGhost* first = nullptr;
        for (ObjectGhost* spot : spots) {
            if (!spot->triggered()) {
                first = spot;
                break;
            }
        }
        ASSERT_NE(first, nullptr);
        first->TriggerGhost();
        const Ghost* mine = first->GetGhost();
        ASSERT_NE(mine, nullptr);
        for (ObjectGhost* spot : spots) {
            // A spot has its ghost before it is revealed, so the partner is found by its
            // identifier without opening wrong spots.
            const Ghost* theirs = spot->GetGhost();
            if (spot != first && !spot->triggered() && theirs != nullptr &&
                theirs->Identifier() == mine->Identifier()) {
                spot->TriggerGhost();
                break;
            }
        }
        StepSeconds(4.0f);
    }

    LevelManager* manager = nullptr;
};

TEST_F(LevelHelpersTest, SpotsNotYetRevealedWiggleAfterSecondsWithoutATapAndAPressStartsTheWaitAgain) {
    const IdleHint* hint = platform::FindObjectOfType<IdleHint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->hintsGiven(), 0) << "no hint while the level was covered";
    const int before = hint->hintsGiven();
    MouseDown(0, {5.0f, 5.0f});
    MouseUp(0, {5.0f, 5.0f});
    // Revealed by a direct call and not by a tap, so the press before it is the only one that
    // starts the wait.
    Spots()[0]->TriggerGhost();
    StepSeconds(hint->delay - 1.0f);
    EXPECT_EQ(hint->hintsGiven(), before) << "too soon";
    // The wait is now 0.2 seconds past the delay: time for one hint, not for two.
    StepSeconds(1.2f);
    EXPECT_EQ(hint->hintsGiven(), before + 1);
    EXPECT_FALSE(Wiggling(*Spots()[0])) << "the revealed spot stays still";
    // Of the six spots of this level, five wiggle.
    EXPECT_EQ(CountWiggling(), static_cast<int>(Spots().size()) - 1);

    StepSeconds(hint->interval + 0.1f);
    EXPECT_EQ(hint->hintsGiven(), before + 2) << "again, sooner";
    MouseDown(0, {5.0f, 5.0f});
    MouseUp(0, {5.0f, 5.0f});
    StepSeconds(hint->delay - 1.0f);
    EXPECT_EQ(hint->hintsGiven(), before + 2) << "a press starts the wait again";
}

TEST_F(LevelHelpersTest, TheRowHasAMoonForEachPairAndFillsOneForEveryPairWon) {
    const PairProgress* row = platform::FindObjectOfType<PairProgress>();
    ASSERT_NE(row, nullptr);
    StepFrames(1);
    // Six ghosts make three moons.
    EXPECT_EQ(row->slots(), manager->TotalGhosts() / 2);
    EXPECT_EQ(row->filled(), 0);
    WinOnePair();
    // WinGhost counts ghosts, not pairs: one pair won makes 2, but fills one moon.
    EXPECT_EQ(manager->WinGhost(), 2);
    EXPECT_EQ(row->filled(), 1);
    WinOnePair();
    EXPECT_EQ(row->filled(), 2);
}

// The moon fills as the pair's ghosts start their win, before the level counts the pair.
TEST_F(LevelHelpersTest, AMoonFillsAsTheFoundPairStartsItsWin) {
    const PairProgress* row = platform::FindObjectOfType<PairProgress>();
    ASSERT_NE(row, nullptr);
    const auto spots = Spots();
    ObjectGhost* first = spots[0];
    first->TriggerGhost();
    const Ghost* mine = first->GetGhost();
    ASSERT_NE(mine, nullptr);
    for (ObjectGhost* spot : spots) {
        const Ghost* theirs = spot->GetGhost();
        if (spot != first && theirs != nullptr && theirs->Identifier() == mine->Identifier()) {
            spot->TriggerGhost();
        }
    }
    // Stops in the very frame in which the win begins, since a longer wait would let the level
    // count the pair and hide the order being tested. The limit is 300 frames.
    for (int frame = 0; frame < 300 && !mine->Winning(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(mine->Winning());
    // Gives the row one frame to notice the win.
    StepFrames(1);
    EXPECT_EQ(manager->WinGhost(), 0) << "the win is still playing";
    EXPECT_EQ(row->filled(), 1);
}

// Until the level is won, a hand shows a tap on two spots, revealing nothing; a press sends it away.
TEST_F(LevelHelpersTest, AHandShowsTwoTapsUntilTheLevelIsWonAndAPressSendsItAway) {
    const TapDemo* demo = platform::FindObjectOfType<TapDemo>();
    ASSERT_NE(demo, nullptr);
    platform::SceneObject* hand = demo->hand.get();
    ASSERT_NE(hand, nullptr);
    // The delay is over and the hand is halfway to its first spot.
    StepSeconds(demo->delay + demo->travel * 0.5f);
    EXPECT_TRUE(hand->activeSelf());
    // Two moves and two presses are done by now, plus the half move from before, so the hand is
    // already on its way out and the next `travel` sees it gone.
    StepSeconds(2.0f * demo->travel + 2.0f * demo->press);
    EXPECT_EQ(demo->tapsShown(), 2);
    EXPECT_GE(CountWiggling(), 1) << "the spot it tapped answers";
    StepSeconds(demo->travel);
    EXPECT_TRUE(demo->done());
    EXPECT_FALSE(hand->activeSelf());
    for (const ObjectGhost* spot : Spots()) {
        EXPECT_FALSE(spot->triggered()) << spot->name();
    }

    // Played again: a press at once sends it away; once the level is won it does not come.
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "not won");
        if (won) {
            SaveManager::Instance()->SetLevelStatus("Level1", EActStatus::WIN);
        }
        BackgroundLoader::LoadGame(platform::Resources::Load<LevelData>("data/LevelData"), 0.0f);
        for (int frame = 0; frame < 900 && Tools::Transition::Instance()->loading(); ++frame) {
            StepFrames(1);
        }
        // The level was loaded again, so `demo` and `hand` belong to the scene before and are
        // looked up anew.
        const TapDemo* again = platform::FindObjectOfType<TapDemo>();
        ASSERT_NE(again, nullptr);
        platform::SceneObject* againHand = again->hand.get();
        ASSERT_NE(againHand, nullptr);
        StepSeconds(again->delay + 0.3f);
        EXPECT_EQ(againHand->activeSelf(), !won);
        MouseDown(0, {5.0f, 5.0f});
        MouseUp(0, {5.0f, 5.0f});
        StepFrames(2);
        EXPECT_TRUE(again->done());
        EXPECT_FALSE(againHand->activeSelf());
    }
}

// "Well done!" sits on a night cloud stretched to its words, so it reads over any scenery.
TEST_F(LevelHelpersTest, TheCheerSitsOnACloudAsWideAsItsWords) {
    platform::SceneObject* cheer = nullptr;
    // The argument asks for inactive objects as well, since the cheer may be switched off until
    // the level is won.
    for (TextBacking* found : platform::FindObjectsOfType<TextBacking>(true)) {
        cheer = found->name() == "Well Done" ? &found->sceneObject() : cheer;
    }
    ASSERT_NE(cheer, nullptr);
    cheer->SetActive(true);
    // The backing needs frames with the cheer switched on to fit the cloud to its words.
    StepFrames(2);
    const auto* words = cheer->GetComponent<platform::TextLabel>();
    const TextBacking* backing = cheer->GetComponent<TextBacking>();
    ASSERT_NE(words, nullptr);
    ASSERT_NE(backing, nullptr);
    const platform::SpriteRenderer* cloud = backing->backing.get();
    ASSERT_NE(cloud, nullptr);
    const platform::Sprite* sprite = cloud->sprite.get();
    ASSERT_NE(sprite, nullptr);
    // The words fill the cloud's solid body, not its bumps and rounded ends.
    const glm::vec2 shown =
        cloud->sprite->size() * backing->area * glm::vec2(cloud->transform().localScale());
    const glm::vec2 wanted = words->size() + 2.0f * backing->padding;
    // The body's middle lies off the cloud's position by the distance from pivot to `centre`, both
    // as shares of the picture. With both at 0.5 there is no shift.
    const glm::vec2 body =
        glm::vec2(cloud->transform().position()) +
        (backing->centre - sprite->pivot) * sprite->size() * glm::vec2(cloud->transform().localScale());
    EXPECT_NEAR(body.x, cheer->transform().position().x, 0.01f) << "the words on the cloud's body";
    EXPECT_NEAR(body.y, cheer->transform().position().y, 0.01f) << "the words on the cloud's body";
    EXPECT_GE(shown.x, wanted.x - 0.01f);
    EXPECT_GE(shown.y, wanted.y - 0.01f);
    // One scale serves both directions, so only the tighter one fits exactly. A body of 2 by 1 for
    // words of 4 by 1 is scaled by 2 to 4 by 2, with room left in height.
    EXPECT_TRUE(std::abs(shown.x - wanted.x) < 0.01f || std::abs(shown.y - wanted.y) < 0.01f) << "no larger";
    EXPECT_FLOAT_EQ(cloud->transform().localScale().x, cloud->transform().localScale().y) << "its shape kept";
    EXPECT_LE(words->size().x, words->width) << "the words wrap inside their box";
    EXPECT_LT(cloud->sortingOrder, words->sortingOrder) << "behind the words";
}

// Scenery that hides nothing still answers a tap: a wobble and a soft sound.
TEST_F(LevelHelpersTest, ATapOnSceneryThatHidesNothingWobblesAndSoundsSoftly) {
    platform::SceneObject* stump = nullptr;
    for (platform::SceneObject* root : world().activeScene().GetRootGameObjects()) {
        stump = root->name() == "Stump" ? root : stump;
    }
    ASSERT_NE(stump, nullptr);
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = camera->WorldToScreenPoint(stump->transform().position());
    MouseDown(0, {at.x, at.y});
    MouseUp(0, {at.x, at.y});
    // Few enough frames to catch the wobble before it has settled.
    StepFrames(4);
    EXPECT_NE(stump->transform().localScale(), glm::vec3(1.0f)) << "a springy wobble";
    bool sounded = false;
    for (const platform::AudioSource* source : world().FindObjectsOfType<platform::AudioSource>()) {
        // A source may have no clip, so that is checked before its name is read.
        sounded = sounded || (source->isPlaying() && source->clip && source->clip->name() == "decor_tap");
    }
    EXPECT_TRUE(sounded);
    for (const ObjectGhost* spot : Spots()) {
        EXPECT_FALSE(spot->triggered()) << spot->name() << " was revealed by a tap on scenery";
    }
    StepSeconds(1.0f);
    // Compared exactly: the wobble has to end on a scale of 1, or repeated taps could leave the
    // stump a little off.
    EXPECT_EQ(stump->transform().localScale(), glm::vec3(1.0f)) << "and settles";
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
