// The way through the game: the menu, the level map, the levels behind the transition, the end.
#include "game/level/AutoplayBot.h"
#include "game/level/BackgroundLoader.h"
#include "game/level/ButtonStoryStatus.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuLaunchGame.h"
#include "game/level/RefusedLevels.h"
#include "game/level/ZibboSelection.h"
#include "game/save/SaveManager.h"
#include "gate/RateMeStore.h"
#include "gate/RateMe_Linker.h"
#include "input/Exit.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/LocalClock.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <algorithm>
#include <functional>

namespace Tamboro::ZibboGloomfen {
namespace {

// Steps the engine through the menu, the map, the levels and the end scene, then checks the active
// scene, the map's buttons, the save and the log. Most tests write level statuses or preferences
// first and show the map afterwards, so that the starting scene works from them. A change of scene
// runs behind the transition: a test asks for it, steps frames until the cover lifts, and only
// then looks at what is there. Buttons and managers belong to their scene and are looked up again
// after a change, while the save and flags such as ButtonStoryStatus::GameAdded() carry over.
constexpr const char* Map = "0_Menu_LevelSelection";

// No scene is shown by the fixture itself, so a test can prepare the save, the preferences or the
// clock before its first scene starts.
class LevelFlowTest : public testing_support::EngineFixture {
protected:
    // Loads a scene directly, with no transition to wait out; the two frames let it come up before
    // anything is read from it. A failed assertion here ends only this helper, and the calling
    // test goes on.
    void Show(const char* scene) {
        ASSERT_NE(engine().sceneManager().LoadSceneAsync(scene), nullptr);
        StepFrames(2);
    }

    // The map's buttons in the order of the level list.
    std::vector<ButtonStoryStatus*> Buttons() {
        // The order in which objects are found is not relied on. After the sort, index 0 is the
        // button of Level1, index 1 that of Level2, and so on, which the tests count on.
        std::vector<ButtonStoryStatus*> buttons = platform::FindObjectsOfType<ButtonStoryStatus>();
        std::sort(buttons.begin(), buttons.end(),
                  [](ButtonStoryStatus* a, ButtonStoryStatus* b) { return Place(*a) < Place(*b); });
        return buttons;
    }

    // A button without its LoadLevel gets -2 and so sorts ahead of one whose loadFrom is -1 or
    // more. It reads a static value only, so the sort's order stays consistent.
    static int Place(const ButtonStoryStatus& button) {
        const LoadLevel* load = button._loadLevel.get();
        return load != nullptr ? load->loadFrom : -2;
    }
    // A button without a LoadLevel answers Nothing, the same as a locked level does.
    static LoadLevel::Action ToDo(const ButtonStoryStatus& button) {
        const LoadLevel* load = button._loadLevel.get();
        return load != nullptr ? load->toDo : LoadLevel::Action::Nothing;
    }

    // Looks through the direct children only and stops at the first with that name. It reads the
    // child's own switch, whatever its parents' state, and a part that does not exist counts as
    // not shown.
    bool Shown(const ButtonStoryStatus& button, const char* part) {
        for (const auto& child : button.sceneObject().children()) {
            if (child->name() == part) {
                return child->activeSelf();
            }
        }
        return false;
    }

    // With no transition in existence the screen counts as uncovered.
    bool Covered() {
        const Tools::Transition* transition = Tools::Transition::Instance();
        return transition != nullptr && transition->loading();
    }

    // Gives up after 1200 frames, 20 seconds at 60 frames a second, without failing; the caller's
    // check of the scene does that. It returns at once if the cover is not down yet, so a caller
    // steps a frame first where the load needs one to begin.
    void WaitUncovered() {
        for (int frame = 0; frame < 1200 && Covered(); ++frame) {
            StepFrames(1);
        }
    }

    // Looked up at each call, so no reference to the manager is held across RestartEngine.
    SaveManager& save() { return *SaveManager::Instance(); }

    // Down and up each get a frame of their own, so the game can see both changes and two presses
    // in a row stay two presses.
    void Press(platform::Key key) {
        KeyDown(key);
        StepFrames(1);
        KeyUp(key);
        StepFrames(1);
    }
};

TEST_F(LevelFlowTest, TheFirstMapGivesEveryLevelItsStatusAndOnlyTheFirstStartsTheGame) {
    Show(Map);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(save().GetLevelStatus("Level1"), EActStatus::AVAILABLE);
    for (const char* locked : {"Level2", "Level3", "Level4", "Level5", "Level6", "Level7"}) {
        EXPECT_EQ(save().GetLevelStatus(locked), EActStatus::LOCKED) << locked;
    }
    // One line for each of the seven levels, because a new save holds no status yet. The restart
    // test below expects none of these lines once the statuses are saved.
    EXPECT_EQ(log().Count(platform::LogLevel::Message, "Init Level "), 7);
    EXPECT_TRUE(log().Contains("Init Level Level 2 to LOCKED"));
    EXPECT_EQ(ToDo(*buttons[0]), LoadLevel::Action::Game);
    EXPECT_TRUE(Shown(*buttons[0], "Glow"));
    EXPECT_TRUE(Shown(*buttons[0], "Last Played"));
    // Starts at 1, as Level1 is the one level open on a new save.
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(ToDo(*buttons[i]), LoadLevel::Action::Nothing);
        EXPECT_TRUE(Shown(*buttons[i], "Lock"));
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(LevelFlowTest, AWonLevelStillStartsTheGameTheNextAloneAndALockedOneNothing) {
    save().SetLevelStatus("Level1", EActStatus::WIN);
    save().SetLevelStatus("Level2", EActStatus::AVAILABLE);
    Show(Map);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_TRUE(Shown(*buttons[0], "Star"));
    EXPECT_EQ(ToDo(*buttons[0]), LoadLevel::Action::Game);
    // Level2 gets Action::Level, which plays it alone, while Level1 keeps Action::Game, the run
    // through all levels, even though it is won.
    EXPECT_EQ(ToDo(*buttons[1]), LoadLevel::Action::Level);

    buttons[2]->OnPress(nullptr);
    // Three seconds give a load that should not happen the time to show itself, as a cover or as
    // another scene.
    StepSeconds(3.0f);
    EXPECT_FALSE(Covered()) << "a locked level loads nothing";
    EXPECT_EQ(world().activeScene().name(), Map);

    buttons[1]->OnPress(nullptr);
    // The cover is already down when OnPress returns, so the wait below can start without stepping
    // a frame first.
    EXPECT_TRUE(Covered());
    WaitUncovered();
    EXPECT_EQ(world().activeScene().name(), "Level2");
    EXPECT_FALSE(BackgroundLoader::fullGame()) << "one level alone is no run through the game";
    const LevelManager* manager = platform::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->initialised());
    // Levels are counted from zero here: Level2 is 1.
    EXPECT_EQ(manager->actualLevel(), 1);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(LevelFlowTest, ALevelAfterAWonOneIsOpenWhateverTheSaveSaysAndARefusedOneStaysLocked) {
    // As an older game left it, killed between the win and the opening of the next level.
    save().SetLevelStatus("Level1", EActStatus::WIN);
    // One save holds several cases: Level2 is locked behind a won level and has to open, Level4 is
    // won already and has to stay so, and Level5 follows a won level but is refused.
    save().SetLevelStatus("Level2", EActStatus::LOCKED);
    save().SetLevelStatus("Level3", EActStatus::WIN);
    // The refusal has to be known before the map is shown, since the buttons settle their action
    // as the map comes up.
    RefusedLevels::Refuse("Level5", "a test level");
    save().SetLevelStatus("Level4", EActStatus::WIN);
    save().SetLevelStatus("Level5", EActStatus::AVAILABLE);
    Show(Map);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(ToDo(*buttons[1]), LoadLevel::Action::Level);
    EXPECT_EQ(save().GetLevelStatus("Level2"), EActStatus::AVAILABLE) << "and written so";
    EXPECT_EQ(save().GetLevelStatus("Level4"), EActStatus::WIN);
    EXPECT_EQ(ToDo(*buttons[4]), LoadLevel::Action::Nothing) << "refused in this run";
    EXPECT_TRUE(Shown(*buttons[4], "Lock"));
    EXPECT_EQ(save().GetLevelStatus("Level5"), EActStatus::AVAILABLE) << "the save is not changed for it";
    // Level6 stays shut because the level before it, Level5, is only AVAILABLE and not won.
    EXPECT_EQ(ToDo(*buttons[5]), LoadLevel::Action::Nothing);
    // Exactly one level is opened by the map: Level4 needed no opening and Level5 was refused.
    EXPECT_EQ(log().Count(platform::LogLevel::Message, "Level Level2 opens"), 1);
}

TEST_F(LevelFlowTest, ALevelFromOutsideThatBreaksTheDealingRulesLeadsBackToTheMapLocked) {
    // The first level's scene, listed with one ghost kind for its pairs, as a bundle might.
    const LevelData* shipped = platform::Resources::Load<LevelData>("data/LevelData");
    ASSERT_NE(shipped, nullptr);
    // The loaded list is const, so the change is made to a copy. Only the copy's address goes to
    // LoadNextLevel, so it has to stay in scope until the waits below are over.
    LevelData broken = *shipped;
    // The first kind is copied into the braces before the old list is replaced, so reading from
    // the list being assigned works.
    broken.levels[1].selectionGhost = {broken.levels[1].selectionGhost.front()};
    // A won Level1 would by itself open Level2 on the map, so the lock checked at the end has to
    // come from the broken rules.
    save().SetLevelStatus("Level1", EActStatus::WIN);
    // Loading the next level from index 0 leads to levels[1], the entry changed above.
    BackgroundLoader::LoadNextLevel(&broken, 0, 0.0f);
    StepFrames(1);
    WaitUncovered();
    // The way back to the map can bring a cover of its own after the first has lifted. The two
    // frames let it come down; if there is none, the second wait ends at once.
    StepFrames(2);
    WaitUncovered();
    EXPECT_EQ(world().activeScene().name(), Map);
    EXPECT_EQ(log().Count(platform::LogLevel::Error,
                          "The level Level2 breaks the dealing rules (deals 1 ghost kinds"),
              1);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(ToDo(*buttons[1]), LoadLevel::Action::Nothing) << "the map leaves it locked";
    EXPECT_TRUE(Shown(*buttons[1], "Lock"));
}

TEST_F(LevelFlowTest, AWonLevelCountsOneFinishedGameWhenTheMapHasOpened) {
    Tools::RateMeStarter* counter = Tools::RateMeStarter::Instance();
    ASSERT_NE(counter, nullptr);
    const int before = counter->countGame();
    // Not attached to any scene, so the same object can ask for the map again and again while
    // scenes come and go.
    LoadLevel toMap;
    toMap.toDo = LoadLevel::Action::Selection;
    // Sets by hand the flag that says a finished game is still to be counted, so no level has to
    // be played for it.
    ButtonStoryStatus::GameAdded() = true;
    toMap.OnClickEvent();
    StepFrames(1);
    // Without a cover the loop below would not run once and its check would prove nothing.
    ASSERT_TRUE(Covered());
    // Written out instead of calling WaitUncovered, because the count has to be checked in every
    // covered frame.
    for (int frame = 0; frame < 1200 && Covered(); ++frame) {
        EXPECT_EQ(counter->countGame(), before) << "not before the map has opened";
        StepFrames(1);
    }
    EXPECT_EQ(world().activeScene().name(), Map);
    // The map's animations play out first, so a rating prompt never covers them.
    EXPECT_EQ(counter->countGame(), before) << "not while the map has just opened";
    const float calm = Buttons().front()->calmBeforeCounting;
    StepSeconds(calm * 0.5f);
    EXPECT_EQ(counter->countGame(), before);
    // Half the calm time has passed already, so this makes one and a half times the wait and takes
    // the map safely past the moment of counting.
    StepSeconds(calm);
    EXPECT_EQ(counter->countGame(), before + 1);
    EXPECT_FALSE(ButtonStoryStatus::GameAdded());

    toMap.OnClickEvent();
    StepFrames(1);
    WaitUncovered();
    // Twice the calm time would be enough for a second count if the flag had not been cleared by
    // the first.
    StepSeconds(calm * 2.0f);
    EXPECT_EQ(counter->countGame(), before + 1) << "the map shown again is no new game";

    // Left before the map is calm, the game is counted on the next map.
    ButtonStoryStatus::GameAdded() = true;
    toMap.OnClickEvent();
    StepFrames(1);
    WaitUncovered();
    // The map is left in the moment it is uncovered, before its calm time is over. The flag has to
    // survive that, and the next map then counts the one game once, giving before + 2.
    toMap.OnClickEvent();
    StepFrames(1);
    WaitUncovered();
    EXPECT_TRUE(ButtonStoryStatus::GameAdded());
    StepSeconds(calm * 2.0f);
    EXPECT_EQ(counter->countGame(), before + 2);
}

// A won level that makes the rating due brings the prompt only once the map is calm: over the map,
// with its row of stars to tap, and gone before the next level is entered.
TEST_F(LevelFlowTest, ARatingDueAfterAWonLevelAsksWithStarsOnceTheMapIsCalm) {
    // The fixed date comes first, because the day stored below is read from this clock.
    platform::LocalClock::SetTestTime(platform::LocalDateTime::Of(2025, 5, 20));
    auto& preferences = platform::Preferences::Current();
    // The third day of play, the fourth launch of it, two games won: the next won game is due.
    preferences.SetInt("countState", 2 * 10000 + 3 * 100 + 2);
    // The last day played is the clock's own day, so the launch counts as one more on the same day
    // and not as a new day.
    preferences.SetInt("lastDayPlayed", platform::LocalClock::Now().dayOfYear);
    ASSERT_NE(Tools::RateMeStarter::Instance(), nullptr);
    // Finds the first rating prompt among the pop-ups on show, passing over pop-ups of other
    // kinds. It searches anew at each call, so it also tells when the prompt has gone.
    const auto prompt = [] {
        for (Tools::PopUpBase* shown : Tools::PopUpBase::ShownPopUps()) {
            if (auto* store = dynamic_cast<Tools::RateMeStore*>(shown)) {
                return store;
            }
        }
        // The cast gives both returns the same type, which the lambda needs to deduce its own; a
        // bare nullptr would not compile.
        return static_cast<Tools::RateMeStore*>(nullptr);
    };
    ASSERT_EQ(prompt(), nullptr);

    LoadLevel toMap;
    toMap.toDo = LoadLevel::Action::Selection;
    ButtonStoryStatus::GameAdded() = true;
    toMap.OnClickEvent();
    StepFrames(1);
    for (int frame = 0; frame < 1200 && Covered(); ++frame) {
        EXPECT_EQ(prompt(), nullptr) << "not over the covered screen";
        StepFrames(1);
    }
    const float calm = Buttons().front()->calmBeforeCounting;
    StepSeconds(calm * 0.5f);
    EXPECT_EQ(prompt(), nullptr) << "not while the map's animations play";
    // Together with the half before, this makes twice the calm time, well past the point where the
    // prompt is due.
    StepSeconds(calm * 1.5f);
    Tools::RateMeStore* store = prompt();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(world().activeScene().name(), Map);
    const platform::SceneObject* panel = store->rateMePanel.get();
    EXPECT_TRUE(panel != nullptr && panel->activeInHierarchy()) << "the stars, not a question alone";
    ASSERT_EQ(store->stars.size(), 5u);
    for (const auto& star : store->stars) {
        const platform::SceneObject* shown = star.get();
        // Active in the hierarchy means that the star and all its parents are switched on, so a
        // hidden panel would fail this too.
        EXPECT_TRUE(shown != nullptr && shown->activeInHierarchy());
    }

    // The back key puts it away; the level the child then picks opens without it.
    Press(platform::Key::Escape);
    // Leaves the prompt time to close; `store` is not used from here on.
    StepSeconds(0.6f);
    EXPECT_EQ(prompt(), nullptr);
    Buttons().front()->OnPress(nullptr);
    StepFrames(1);
    WaitUncovered();
    EXPECT_EQ(world().activeScene().name(), "Level1");
    StepSeconds(calm * 2.0f);
    EXPECT_EQ(prompt(), nullptr) << "never over a level";
    // The test time is set for the whole process, so the real clock is put back for the tests that
    // follow.
    platform::LocalClock::SetTestTime(std::nullopt);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

// The back key leads out one scene at a time, level to map to menu, and never quits on the way.
TEST_F(LevelFlowTest, TheBackKeyGoesBackAScene) {
    Tools::Exit::Instance();
    BackgroundLoader::LoadGame(platform::Resources::Load<LevelData>("data/LevelData"), 0.0f);
    WaitUncovered();
    ASSERT_EQ(world().activeScene().name(), "Level1");
    // The first round goes from Level1 to the map, the second from the map to the menu. Each waits
    // for the cover to lift, so that the next press meets the scene it is meant for.
    for (const char* next : {Map, "Menu"}) {
        KeyDown(platform::Key::Escape);
        StepFrames(1);
        KeyUp(platform::Key::Escape);
        StepFrames(1);
        WaitUncovered();
        EXPECT_FALSE(engine().quitRequested()) << next;
        EXPECT_EQ(world().activeScene().name(), next);
    }
}

TEST_F(LevelFlowTest, ThePlayButtonStartsAWholeGameOrGoesBackToTheOneInProgress) {
    std::vector<std::string> pressed;
    MenuLaunchGame play;
    // The listeners keep a reference to `pressed`, which is declared before `play` and so outlives
    // it.
    play.onFullGame.AddListener([&] { pressed.push_back("full"); });
    play.onResumeGame.AddListener([&] { pressed.push_back("resume"); });
    play.OnClick();
    BackgroundLoader::LoadGame(platform::Resources::Load<LevelData>("data/LevelData"), 0.0f);
    play.OnClick();
    WaitUncovered();
    EXPECT_EQ(world().activeScene().name(), "Level1");
    play.OnClick();
    BackgroundLoader::EndGame();
    play.OnClick();
    // In order: no game yet, a game still loading behind the transition, the same game in Level1,
    // and after EndGame. Only the first and last start a new one.
    EXPECT_EQ(pressed, (std::vector<std::string>{"full", "resume", "resume", "full"}));
}

// From the menu, through the map and every level, to the end scene and back, as a child plays
// it; then the game starts again on the same data folder and the map remembers.
TEST_F(LevelFlowTest, TheBotPlaysTheWholeGameAndARestartKeepsEveryLevelWon) {
    Show("Menu");
    platform::SceneObject* player = CreateObject("Autoplay");
    // The bot has to outlive the menu: an ordinary object would go with its scene at the first
    // change.
    platform::DontDestroyOnLoad(*player);
    const AutoplayBot* bot = player->AddComponent<AutoplayBot>();
    // The limit is 500 seconds at 60 frames a second. A bot that gets stuck runs into it and fails
    // the assertion below instead of hanging the test.
    for (int frame = 0; frame < 30000 && !bot->finished(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(bot->finished());
    EXPECT_EQ(bot->levelsWon(), 7);
    EXPECT_EQ(world().activeScene().name(), "Menu");
    EXPECT_TRUE(log().Contains("the run through the game has ended"));
    EXPECT_TRUE(log().Contains("the save holds 7 of 7 levels won"));
    EXPECT_FALSE(BackgroundLoader::fullGame());
    // Counted from zero, so 6 is Level7, the last one won.
    EXPECT_EQ(ZibboSelection::lastplayed(), 6);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);

    // `player` and `bot` belong to the engine before the restart and are not touched after it.
    RestartEngine();
    // Clears the lines of the first run, so the count of "Init Level" at the end speaks for the
    // restarted game alone.
    log().Clear();
    Show(Map);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    for (ButtonStoryStatus* button : buttons) {
        EXPECT_EQ(button->GetStatus(), EActStatus::WIN) << button->levelName();
        EXPECT_TRUE(Shown(*button, "Star")) << button->levelName();
        // Compares two truths, so it checks both that the last button has the mark and that the
        // other six do not.
        EXPECT_EQ(Shown(*button, "Last Played"), button == buttons.back()) << button->levelName();
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Message, "Init Level "), 0);
}

// The keys alone play the game through: the bot's arrows and Enter from the menu to the end.
TEST_F(LevelFlowTest, TheWholeGamePlaysWithTheArrowsAndEnterAlone) {
    Show("Menu");
    platform::SceneObject* player = CreateObject("Autoplay");
    platform::DontDestroyOnLoad(*player);
    AutoplayBot* bot = player->AddComponent<AutoplayBot>();
    // Switched on before the next frame is stepped, so the bot plays by keys from its first move
    // in the menu.
    bot->keys = true;
    for (int frame = 0; frame < 30000 && !bot->finished(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(bot->finished());
    EXPECT_EQ(bot->levelsWon(), 7);
    EXPECT_TRUE(log().Contains("the save holds 7 of 7 levels won"));
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

// On the map the arrows ring the open levels only, the next to play first; Enter opens it.
TEST_F(LevelFlowTest, TheArrowsRingOnlyTheOpenLevelsAndEnterOpensTheRingedOne) {
    save().SetLevelStatus("Level1", EActStatus::WIN);
    save().SetLevelStatus("Level2", EActStatus::WIN);
    save().SetLevelStatus("Level3", EActStatus::AVAILABLE);
    Show(Map);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    const KeyboardPlay* keys = platform::FindObjectOfType<KeyboardPlay>();
    ASSERT_NE(keys, nullptr);
    platform::SceneObject* ring = keys->ring.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeSelf()) << "no ring before a key";
    // The first arrow only brings up the ring, on Level3, the open level not yet won; it does not
    // also move it a step to the right.
    Press(platform::Key::Right);
    EXPECT_EQ(keys->focused(), &buttons[2]->sceneObject()) << "the next level to play comes first";
    EXPECT_TRUE(ring->activeSelf());
    const glm::vec3 ringAt = ring->transform().position();
    const glm::vec3 buttonAt = buttons[2]->transform().position();
    EXPECT_NEAR(ringAt.x, buttonAt.x, 0.01f);
    EXPECT_NEAR(ringAt.y, buttonAt.y, 0.01f);
    // The presses go in all four directions and also push past both ends of the open levels. The
    // ring may land on any of the three, but not on a locked level or on nothing.
    for (const platform::Key key :
         {platform::Key::Right, platform::Key::Up, platform::Key::Left, platform::Key::Left,
          platform::Key::Down, platform::Key::Left, platform::Key::Right}) {
        Press(key);
        const platform::SceneObject* ringed = keys->focused();
        EXPECT_TRUE(ringed == &buttons[0]->sceneObject() || ringed == &buttons[1]->sceneObject() ||
                    ringed == &buttons[2]->sceneObject())
            << (ringed != nullptr ? ringed->name() : "nothing") << " is not open";
    }
    // Where the ring stands after those presses is left open, so it is steered to Level2 from
    // either side: right from Level1, left from Level3. A lost focus ends the loop too.
    while (keys->focused() != &buttons[1]->sceneObject() && keys->focused() != nullptr) {
        Press(keys->focused() == &buttons[0]->sceneObject() ? platform::Key::Right : platform::Key::Left);
    }
    Press(platform::Key::Return);
    EXPECT_TRUE(Covered());
    WaitUncovered();
    EXPECT_EQ(world().activeScene().name(), "Level2");

    // In the level the ring goes between the spots still to find; Enter reveals the ringed one.
    const LevelManager* manager = platform::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    // The level has a KeyboardPlay of its own; the map's `keys` and `ring` went with the map and
    // must not be used here.
    const KeyboardPlay* levelKeys = platform::FindObjectOfType<KeyboardPlay>();
    ASSERT_NE(levelKeys, nullptr);
    platform::SceneObject* levelRing = levelKeys->ring.get();
    ASSERT_NE(levelRing, nullptr);
    Press(platform::Key::Down);
    const platform::SceneObject* first = levelKeys->focused();
    ASSERT_NE(first, nullptr);
    Press(platform::Key::Return);
    // Two more frames let the reveal take hold and the ring move on before both are checked.
    StepFrames(2);
    const ObjectGhost* spot = first->GetComponent<ObjectGhost>();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->triggered());
    EXPECT_NE(levelKeys->focused(), first) << "the ring moves on from a revealed spot";
    EXPECT_NE(levelKeys->focused(), nullptr);
    MouseDown(0, {5.0f, 5.0f});
    StepFrames(1);
    MouseUp(0, {5.0f, 5.0f});
    StepFrames(1);
    EXPECT_FALSE(levelRing->activeSelf()) << "a finger's press puts the ring away";
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

// The menu and the map start the lullaby at a random bar; a level plays its own from the start,
// the levels taking turns between the lullaby and the waltz, and across every change of scene no
// more than one music sounds at a time.
TEST_F(LevelFlowTest, TheMenuAndTheMapStartTheMusicAtARandomBarAndOnlyOneMusicPlays) {
    // Returns the source whose playing clip has a name starting with "music_", or null. It fails
    // the test when it meets a second one, so calling it in each frame of a change also checks
    // that two musics do not overlap.
    const auto music = [this]() -> const platform::AudioSource* {
        const platform::AudioSource* found = nullptr;
        for (const platform::AudioSource* source : world().FindObjectsOfType<platform::AudioSource>()) {
            if (source->isPlaying() && source->clip && source->clip->name().starts_with("music_")) {
                EXPECT_EQ(found, nullptr) << "two musics at once";
                found = source;
            }
        }
        return found;
    };
    // Each music that starts: its source's name and where it was, in seconds, a frame after it began.
    std::vector<std::pair<std::string, double>> started;
    std::vector<std::string> pieces;
    const platform::AudioSource* last = nullptr;
    // Makes one change of scene and notes each music that starts during it. At least two frames
    // are stepped, because the cover may not be down in the first.
    const auto through = [&](const std::function<void()>& go) {
        go();
        for (int frame = 0; frame < 1200 && (frame < 2 || Covered()); ++frame) {
            StepFrames(1);
            const platform::AudioSource* now = music();
            const platform::AudioClip* clip = now != nullptr ? now->clip.get() : nullptr;
            // A music counts as started when its source is not the one of the frame before. A
            // silent frame sets `last` to null, so the same source starting again would be noted
            // too.
            if (clip != nullptr && now != last) {
                started.emplace_back(now->sceneObject().name(),
                                     static_cast<double>(now->timeSamples()) / clip->frequency());
                pieces.push_back(clip->name());
            }
            last = now;
        }
        StepSeconds(1.0f);
    };
    LoadLevel toMap;
    toMap.toDo = LoadLevel::Action::Selection;
    through([&] { ASSERT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr); });
    through([&] { toMap.OnClickEvent(); });
    // The buttons are looked up inside the call, when the map is on screen; those of an earlier
    // map are gone.
    through([&] { Buttons().front()->OnPress(nullptr); });
    save().SetLevelStatus("Level1", EActStatus::WIN);
    through([&] { toMap.OnClickEvent(); });
    through([&] { Buttons()[1]->OnPress(nullptr); });
    // Five changes give five starts: 0 the menu, 1 the map, 2 Level1, 3 the map again and 4
    // Level2.
    ASSERT_EQ(started.size(), 5u);
    EXPECT_EQ(pieces, (std::vector<std::string>{"music_loop", "music_loop", "music_loop", "music_loop",
                                                "music_waltz"}));
    for (std::size_t i : {0u, 1u, 3u}) {
        EXPECT_EQ(started[i].first, "MenuMusic") << i;
        EXPECT_GT(started[i].second, 1.0) << i << ": not from its first bar";
    }
    EXPECT_NE(started[0].second, started[1].second);
    EXPECT_EQ(started[2].first, "Music") << "the level plays its own";
    // The position is read up to a frame after the start, which is 1/60 of a second; the other
    // half frame is slack.
    EXPECT_LE(started[2].second, 1.5 / 60.0) << "from its start";
    EXPECT_NE(music(), nullptr);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

// The ring's level is kept in the preferences; what no build writes there rings the first level.
TEST_F(LevelFlowTest, TheRingOfTheLastLevelWonIsKeptAndOddKeptValuesArePassedOver) {
    // Gives the places of all marked buttons and not just the first, so a second mark or a missing
    // one fails the comparison.
    const auto ringed = [this] {
        std::vector<int> at;
        const auto buttons = Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (Shown(*buttons[i], "Last Played")) {
                at.push_back(static_cast<int>(i));
            }
        }
        return at;
    };
    ZibboSelection::Remember(3);
    // The restart makes the value come from the preferences and not from what the running game
    // still remembers.
    RestartEngine();
    Show(Map);
    EXPECT_EQ(ringed(), std::vector<int>{3});

    // One value below the range, one just past the last index, 6, and one of the wrong type.
    const std::vector<std::function<void(platform::Preferences&)>> odd{
        [](platform::Preferences& p) { p.SetInt(ZibboSelection::PreferenceKey, -1); },
        [](platform::Preferences& p) { p.SetInt(ZibboSelection::PreferenceKey, 7); },
        [](platform::Preferences& p) { p.SetString(ZibboSelection::PreferenceKey, "three"); },
    };
    for (const auto& keep : odd) {
        keep(platform::Preferences::Current());
        RestartEngine();
        // Cleared for each value, so that exactly one "passed over" line is expected every time.
        log().Clear();
        Show(Map);
        EXPECT_EQ(ringed(), std::vector<int>{0});
        EXPECT_EQ(log().Count(platform::LogLevel::Message, "passed over"), 1);
        EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    }
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
