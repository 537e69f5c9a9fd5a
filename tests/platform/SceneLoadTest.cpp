/*
 * Loads scenes from JSON files through the scene manager and checks the objects, references, event
 * calls and error messages that result. A load returns a handle object at once, a worker parses
 * the file, and a later frame builds the scene and wakes its objects. The helpers step frames
 * until that has happened and then look up the scene by its handle. Other tests follow the hook
 * order, the replacing and adding of scenes, and the order in which overlapping loads finish.
 */
#include "DataTestClasses.h"
#include "platform/files/Paths.h"
#include "platform/object/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>
#include <thread>

using namespace platform;
using data_tests::HookLog;
using data_tests::Kitchen;

namespace {

class SceneLoadTest : public testing_support::EngineFixture {
protected:
    SceneLoadTest() {
        Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR);
        // The hook log is shared between tests, so lines left by an earlier one would spoil the
        // exact comparison of hook order.
        HookLog().clear();
    }

    SceneManager& scenes() { return engine().sceneManager(); }

    /// Steps frames until the load is built; the file is parsed on a worker meanwhile.
    void StepUntilDone(const std::shared_ptr<SceneLoad>& load) {
        // A failed ASSERT returns from this helper alone, not from the test that called it. Load
        // therefore checks the pointer again before using it.
        ASSERT_NE(load, nullptr);
        for (int frame = 0; frame < 1000 && !load->isDone(); ++frame) {
            // Stepped frames can run much faster than real time, so the pause gives the worker a
            // chance to finish before the 1000 frames are used up.
            if (scenes().hasPendingLoads()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            StepFrames(1);
        }
        ASSERT_TRUE(load->isDone());
    }

    // Returns null when the manager refuses the load, so tests assert on the result before using
    // it.
    Scene* Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        const std::shared_ptr<SceneLoad> load = scenes().LoadSceneAsync(name, mode);
        StepUntilDone(load);
        return load ? scenes().GetSceneByHandle(load->sceneHandle()) : nullptr;
    }

    // Looks at root objects only and returns the first match, or null. Children have to be reached
    // through their parent.
    static SceneObject* Root(Scene& scene, std::string_view name) {
        for (SceneObject* root : scene.GetRootGameObjects()) {
            if (root->name() == name) {
                return root;
            }
        }
        return nullptr;
    }
};

TEST_F(SceneLoadTest, AKitchenSceneLoadsWiredTogether) {
    Scene* scene = Load("Kitchen");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0) << (log().lines().empty() ? "" : log().lines()[0].text);
    EXPECT_EQ(scene->name(), "Kitchen");
    EXPECT_EQ(scene->path(), "scenes/Kitchen.json");
    EXPECT_EQ(scene->buildIndex(), 0);
    SceneObject* pantry = Root(*scene, "Pantry");
    SceneObject* shelf = Root(*scene, "Shelf");
    SceneObject* bell = Root(*scene, "Bell");
    ASSERT_TRUE(pantry && shelf && bell);

    EXPECT_EQ(pantry->transform().localPosition(), glm::vec3(1, 2, 3));
    // The rotation takes the x axis to the y axis, a quarter turn about z. It is compared with a
    // tolerance because rotating a vector by a quaternion rounds.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pantry->transform().localRotation() * glm::vec3(1, 0, 0),
                                           glm::vec3(0, 1, 0), 1e-5f)));
    EXPECT_EQ(pantry->transform().localScale(), glm::vec3(2));
    EXPECT_EQ(pantry->layer(), 5);
    auto* kitchen = pantry->GetComponent<Kitchen>();
    auto* shelfKitchen = shelf->GetComponent<Kitchen>();
    ASSERT_TRUE(kitchen && shelfKitchen);
    EXPECT_TRUE(kitchen->flag);
    EXPECT_EQ(kitchen->colour, Color(0, 0.5f, 1, 1));
    EXPECT_EQ(kitchen->steps.size(), 2u);
    EXPECT_EQ(kitchen->scores.at("ghosts"), 8);
    EXPECT_FLOAT_EQ(kitchen->curve.Evaluate(0.5f), 0.5f);
    // Defaults stay where the file says nothing.
    EXPECT_EQ(kitchen->count, 7);
    EXPECT_EQ(kitchen->label, "default");
    // References: forward to an object, to a component, an object standing for its transform, assets.
    EXPECT_EQ(kitchen->target.get(), shelf);
    EXPECT_EQ(kitchen->other.get(), shelfKitchen);
    EXPECT_EQ(kitchen->anchor.get(), &shelf->transform());
    // The scene shares the store's instance and gets no copy of its own, so a change to the asset
    // would show in every user of it.
    EXPECT_EQ(kitchen->recipe.get(), Resources::Load<data_tests::Recipe>("data/recipes/Chili"));
    // The field points at the template itself, a detached tree. Copies of it come only from
    // Instantiate or from instances placed in a scene.
    EXPECT_EQ(kitchen->prefab.get(), Resources::Load<SceneObject>("templates/Stove"));
    ASSERT_EQ(kitchen->listeners.size(), 3u);
    EXPECT_EQ(kitchen->listeners[0].get(), shelfKitchen);
    EXPECT_EQ(kitchen->listeners[1].get(), bell->GetComponent<Kitchen>());
    // The disabled state comes from the file, which is why this component later wakes without
    // being enabled, started or updated.
    EXPECT_FALSE(shelfKitchen->enabled());

    // Template instances: the inner reference lands on the copy, overrides only where given.
    SceneObject* bigStove = Root(*scene, "Big Stove");
    SceneObject* plainStove = Root(*scene, "Stove");
    ASSERT_TRUE(bigStove && plainStove);
    EXPECT_EQ(bigStove->transform().localPosition(), glm::vec3(5, 0, 0));
    auto* bigKitchen = bigStove->GetComponent<Kitchen>();
    auto* plainKitchen = plainStove->GetComponent<Kitchen>();
    ASSERT_TRUE(bigKitchen && plainKitchen);
    // The count comes from the override and the label from the template, so an override leaves the
    // fields it does not name alone.
    EXPECT_EQ(bigKitchen->count, 9);
    EXPECT_EQ(bigKitchen->label, "stove");
    EXPECT_EQ(bigKitchen->other.get(), shelfKitchen);
    // The template's reference to its own child must be redirected to the copied child. Otherwise
    // every instance would act on the template's burner.
    EXPECT_EQ(bigKitchen->target.get(), bigStove->children()[0].get());
    EXPECT_EQ(bigStove->children()[0]->name(), "Hot Burner");
    // A reference into an instance: the instance's id, then the id in the template's file.
    EXPECT_EQ(kitchen->listeners[2].get(), bigStove->children()[0]->GetComponent<Kitchen>());
    EXPECT_EQ(plainKitchen->count, 1);
    EXPECT_EQ(plainKitchen->target.get(), plainStove->children()[0].get());
    EXPECT_EQ(plainStove->children()[0]->name(), "Burner");
    // Instantiating the template later gives the same wiring on a fresh copy.
    SceneObject* third = Instantiate(*kitchen->prefab.get());
    EXPECT_EQ(third->GetComponent<Kitchen>()->target.get(), third->children()[0].get());
}

TEST_F(SceneLoadTest, ObjectsWakeInFileOrderAndStartBeforeTheirFirstUpdate) {
    const std::shared_ptr<SceneLoad> load = scenes().LoadSceneAsync("Kitchen");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone());
    Scene* scene = scenes().GetSceneByHandle(load->sceneHandle());
    ASSERT_NE(scene, nullptr);
    // The scene can be found by its handle as soon as the load is requested, but it is still empty
    // and no hook has run yet.
    EXPECT_FALSE(scene->isLoaded());
    EXPECT_TRUE(HookLog().empty());
    // Headless, the next frame always builds it: runs repeat.
    StepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(scene->isLoaded());
    // Awake and OnEnable run as a pair for one object before the next object wakes. Every Start
    // follows the last Awake, and every Update follows the last Start, all within the one frame.
    // Shelf's component is disabled, so Awake is its only entry.
    const std::vector<std::string> expected = {
        "Awake Pantry",    "OnEnable Pantry",    "Awake Shelf",       "Awake Bell",          "OnEnable Bell",
        "Awake Big Stove", "OnEnable Big Stove", "Awake Hot Burner",  "OnEnable Hot Burner", "Awake Stove",
        "OnEnable Stove",  "Awake Burner",       "OnEnable Burner",   "Start Pantry",        "Start Bell",
        "Start Big Stove", "Start Hot Burner",   "Start Stove",       "Start Burner",        "Update Pantry",
        "Update Bell",     "Update Big Stove",   "Update Hot Burner", "Update Stove",        "Update Burner"};
    EXPECT_EQ(HookLog(), expected);
}

TEST_F(SceneLoadTest, EventListsCallOperationsInOrderAndSkipTargetsThatAreGone) {
    Scene* scene = Load("Kitchen");
    ASSERT_NE(scene, nullptr);
    auto* kitchen = Root(*scene, "Pantry")->GetComponent<Kitchen>();
    auto* shelf = Root(*scene, "Shelf")->GetComponent<Kitchen>();
    SceneObject* bell = Root(*scene, "Bell");
    SceneObject* jar = Root(*scene, "Pantry")->children()[0].get();
    ASSERT_EQ(kitchen->onReady.GetPersistentEventCount(), 6);
    EXPECT_FALSE(jar->activeSelf());

    kitchen->onReady.Invoke();
    // One of the wired calls adds 5, so repeated invocations show as 5, 10 and 15. A count that
    // stood still would mean the list stopped early or was not copied.
    EXPECT_EQ(shelf->count, 5);
    EXPECT_EQ(shelf->label, "wired");
    EXPECT_EQ(shelf->mood, data_tests::Mood::Giggly);
    EXPECT_EQ(shelf->recipe.get(), Resources::Load<data_tests::Recipe>("data/recipes/Soup"));
    EXPECT_TRUE(jar->activeSelf());
    EXPECT_EQ(bell->GetComponent<Kitchen>()->calls, std::vector<std::string>{"Ring"});

    Destroy(bell);
    StepFrames(1);
    log().Clear();
    // The bell's object is destroyed, but the list still holds a call aimed at it. That call is
    // skipped without an error and the others still run.
    kitchen->onReady.Invoke();
    EXPECT_EQ(shelf->count, 10);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);

    // A copy keeps the calls, not the listeners added in code.
    int heard = 0;
    // The listener refers to a local counter, so the event must not be invoked once this test has
    // returned.
    kitchen->onReady.AddListener([&heard] { ++heard; });
    SceneEvent copy = kitchen->onReady;
    copy.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(shelf->count, 15);
    kitchen->onReady.Invoke();
    EXPECT_EQ(heard, 1);
}

TEST_F(SceneLoadTest, BrokenDataIsReportedByFileAndPathAndTheRestLoads) {
    Scene* scene = Load("Broken");
    ASSERT_NE(scene, nullptr);
    // A message gives the file and the path of the faulty value inside it, with array positions
    // counted from zero. Neighbouring string literals are joined by the compiler, so several of
    // the entries span more than one line.
    const char* const messages[] = {
        "scenes/Broken.json at /objects/0/components/0/type: unknown type 'Tests.Data.NoSuchKitchen'",
        "scenes/Broken.json at /objects/0/components/1/fields/cont: unknown field 'cont' of "
        "Tests.Data.Kitchen",
        "scenes/Broken.json at /objects/0/components/1/fields/speed: expected a number, got a string",
        "scenes/Broken.json at /objects/0/components/1/fields/target/ref: dangling reference: no object or "
        "component has local id 99",
        "scenes/Broken.json at /objects/0/components/1/fields/listeners/0/ref: dangling reference: no object "
        "or "
        "component has local id 1/4",
        "scenes/Broken.json at /objects/0/components/1/fields/onReady/0/operation: unknown operation "
        "'Explode' of "
        "SceneObject 'Survivor'",
        "scenes/Broken.json at /objects/1/id: local id 1 is used twice in this file",
        "scenes/Broken.json at /objects/2/template: dangling reference: template 'templates/NoSuchTemplate' "
        "is "
        "not in the content folder",
        "scenes/Broken.json at /objects/3/colour: unknown member 'colour' of an object",
        "scenes/Broken.json at /objects/4/overrides/0/target: dangling reference: the template has no local "
        "id 42",
        "scenes/Broken.json at /objects/4/overrides/1/fields/count: expected a whole number, got a string",
    };
    for (const char* message : messages) {
        EXPECT_TRUE(log().Contains(message)) << message;
    }
    // One error per fault, plus the store's own line for the missing template.
    EXPECT_EQ(log().Count(LogLevel::Error), 12);
    SceneObject* survivor = Root(*scene, "Survivor");
    ASSERT_NE(survivor, nullptr);
    auto* kitchen = survivor->GetComponent<Kitchen>();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->label, "still read");
    // A value of the wrong type is reported and leaves the field as it was, while the label in the
    // same component is still read.
    EXPECT_EQ(kitchen->speed, 1.5f);
    EXPECT_NE(Root(*scene, "Twin"), nullptr);
    EXPECT_NE(Root(*scene, "Odd"), nullptr);
    // Objects 0 to 4 are named in the messages, and just the one whose template is missing cannot
    // be built. A repeated id or an unknown member does not cost the object its place in the
    // scene.
    ASSERT_EQ(scene->roots().size(), 4u);
    auto* stove = Root(*scene, "Stove")->GetComponent<Kitchen>();
    EXPECT_EQ(stove->label, "overridden");
    // The bad override is dropped and the template's count of 1 remains, although the label
    // override on the same component was applied.
    EXPECT_EQ(stove->count, 1);
}

TEST_F(SceneLoadTest, AFileThatIsNotJsonLoadsAnEmptySceneWithAnError) {
    Scene* scene = Load("NotJson");
    ASSERT_NE(scene, nullptr);
    // The load still completes, so code waiting for it is not left hanging by an unreadable file.
    EXPECT_TRUE(scene->isLoaded());
    EXPECT_TRUE(scene->roots().empty());
    EXPECT_TRUE(log().Contains("scenes/NotJson.json: not valid JSON"));
}

TEST_F(SceneLoadTest, SingleReplacesAdditiveAddsAndUnloadsAreAnnounced) {
    std::vector<std::string> unloaded;
    // The returned number is the key for removing the listener. The callback writes to a local
    // vector, so it has to be removed before this test ends.
    const int listener =
        scenes().AddSceneUnloaded([&](const UnloadedScene& gone) { unloaded.push_back(gone.name); });
    SceneObject* kept = CreateObject("kept");
    // Moves the object out of reach of Single loads, two of which follow before it is checked
    // again.
    DontDestroyOnLoad(*kept);

    Scene* kitchen = Load("Kitchen");
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Untitled"});
    EXPECT_EQ(&scenes().GetActiveScene(), kitchen);

    Scene* second = Load("Second", LoadSceneMode::Additive);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetSceneAt(0), kitchen);
    EXPECT_EQ(scenes().GetSceneAt(1), second);
    // An additive load does not take over as the active scene; that needs the explicit call below.
    EXPECT_EQ(&scenes().GetActiveScene(), kitchen);
    EXPECT_TRUE(scenes().SetActiveScene(*second));
    EXPECT_EQ(&scenes().GetActiveScene(), second);

    // Index 3 is Plain in the build list. The default mode is Single, so both open scenes are
    // unloaded, in the order they were loaded.
    const std::shared_ptr<SceneLoad> byIndex = scenes().LoadSceneAsync(3);
    StepUntilDone(byIndex);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "Kitchen", "Second"}));
    ASSERT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Plain");
    EXPECT_TRUE(kept->activeInHierarchy());

    scenes().RemoveSceneUnloaded(listener);
    EXPECT_EQ(scenes().GetScenePathByBuildIndex(2), "scenes/Broken.json");
    // An index outside the list of five gives an empty path here and a null load below, not a
    // failure of the program.
    EXPECT_EQ(scenes().GetScenePathByBuildIndex(9), "");
    EXPECT_EQ(scenes().sceneCountInBuildSettings(), 5);
    EXPECT_EQ(scenes().LoadSceneAsync("Attic"), nullptr);
    EXPECT_TRUE(log().Contains("scene 'Attic' is not in the build list"));
    EXPECT_EQ(scenes().LoadSceneAsync(7), nullptr);
    // A scene may also be named by its path without the extension.
    EXPECT_NE(scenes().LoadScene("scenes/Second"), nullptr);
}

TEST_F(SceneLoadTest, LoadsFinishInTheOrderAskedFor) {
    // As in a window: frames go on while the worker parses.
    scenes().SetWaitForParsing(false);
    const std::shared_ptr<SceneLoad> first = scenes().LoadSceneAsync("Kitchen");
    const std::shared_ptr<SceneLoad> second = scenes().LoadSceneAsync("Plain", LoadSceneMode::Additive);
    // Waiting for the second load alone is enough: if loads finish in order, the first must be
    // done by then.
    StepUntilDone(second);
    EXPECT_TRUE(first->isDone());
    // The order also decides the result. Kitchen replaces what was open and Plain is added to it;
    // built the other way round, Kitchen's Single load would have removed Plain and left one
    // scene.
    ASSERT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetSceneAt(0)->name(), "Kitchen");
    EXPECT_EQ(scenes().GetSceneAt(1)->name(), "Plain");
    EXPECT_EQ(scenes().GetActiveScene().name(), "Kitchen");
}

} // namespace
