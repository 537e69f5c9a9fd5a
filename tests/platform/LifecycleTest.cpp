/*
 * Pins down which hooks a behaviour receives, in what order and in which frame, as objects are
 * created, switched, destroyed, moved between scenes and copied. Recorder components write each
 * hook as "object.hook" into a vector owned by the fixture, reached through a global pointer. A
 * test acts, steps frames and compares what Take hands over with the exact expected list. Because
 * Take also empties the vector, each comparison covers just the time since the previous one, and a
 * bare Take discards the hooks of the setup.
 */
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Null outside a LifecycleTest; Recorder checks it before each note. It points into the running
// fixture and owns nothing.
std::vector<std::string>* journal = nullptr;

/// Writes every hook it receives into the journal, tagged with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    // Silences this recorder from the moment it is set; hooks that run inside AddComponent come
    // before that.
    bool quiet = false;

private:
    void Note(const char* hook) const {
        if (journal != nullptr && !quiet) {
            journal->push_back(name() + "." + hook);
        }
    }
};

class DisablesItselfInAwake final : public Recorder {
public:
    void Awake() override {
        // Noted first, so the journal shows that Awake ran even though the component then switches
        // itself off.
        Recorder::Awake();
        SetEnabled(false);
    }
};

// Registered during static initialisation, in the order written here, so Recorder is known before
// the class that names it as its base.
const auto registration = RegisterClass<Recorder, Behaviour>("Tests.Recorder");
const auto registration2 = RegisterClass<DisablesItselfInAwake, Recorder>("Tests.DisablesItselfInAwake");

class LifecycleTest : public testing_support::EngineFixture {
protected:
    LifecycleTest() { journal = &hooks; }
    // Cleared before the vector is destroyed and the base fixture is torn down, so a hook that
    // runs that late finds null and not a dead vector.
    ~LifecycleTest() override { journal = nullptr; }

    // Hands over the hooks noted so far and leaves the vector empty.
    std::vector<std::string> Take() { return std::exchange(hooks, {}); }

    std::vector<std::string> hooks;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AddedToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next frame
    // and runs once, ahead of the first Update.
    CreateObject("a")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    StepFrames(2);
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesWhenFirstActivated) {
    SceneObject* object = CreateObject("a");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    object->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    // Awake belongs to the first activation only; switching off and on again repeats just
    // OnDisable and OnEnable. Start is still owed, as no frame has passed since waking.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivityCascadesThroughChildren) {
    SceneObject* parent = CreateObject("parent");
    SceneObject* child = CreateObject("child");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays on; it is inactive only through its parent.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    // Parent before child, and each object gets both its hooks before the next one's turn.
    EXPECT_EQ(Take(), (Lines{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    child->SetActive(false);
    // The child was switched off a line earlier and is not told a second time.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"child.OnDisable", "parent.OnDisable"}));
    parent->SetActive(true);
    // The child's own flag is still off, so waking the parent leaves it asleep.
    EXPECT_EQ(Take(), (Lines{"parent.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentDisablingItselfInAwakeGetsNeitherOnEnableNorStart) {
    auto* behaviour = CreateObject("a")->AddComponent<DisablesItselfInAwake>();
    StepFrames(2);
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    // Enabling later brings the missing OnEnable, and Start follows in the next frame as for a new
    // component.
    behaviour->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentNotYetOnAnObjectKeepsItsFlagsUntilAdded) {
    auto loose = std::make_unique<Recorder>();
    loose->SetEnabled(false);
    // Without an object there is nothing to run the routine on, so the handle reports it as not
    // running.
    EXPECT_FALSE(loose->StartRoutine(Routine{}).IsRunning());
    SceneObject* object = CreateObject("a");
    // Ownership moves to the object. A disabled component still gets Awake when added to an active
    // object, but OnEnable waits until it is enabled.
    auto* added = static_cast<Recorder*>(object->AddComponent(std::move(loose)));
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    added->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
    class Destroyer final : public Behaviour {
    public:
        SceneObject* victim = nullptr;
        void Update() override {
            if (victim != nullptr) {
                Destroy(victim);
                // Forgotten at once, so the next Update does not ask for the same object again.
                victim = nullptr;
            }
        }
    };
    // Created before the victim, so the destruction is asked for before the victim's own Update is
    // reached.
    SceneObject* destroyer = CreateObject("destroyer");
    auto* killer = destroyer->AddComponent<Destroyer>();
    SceneObject* victim = CreateObject("victim");
    SceneObject* child = CreateObject("child");
    child->transform().SetParent(&victim->transform());
    victim->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Ref<SceneObject> victimRef(victim);
    Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    // Lets the first frame pass, with its Awake, OnEnable and Start, so that the next one holds
    // only regular updates and the destruction.
    StepFrames(1);
    Take();
    killer->victim = victim;
    StepFrames(1);
    // Updated in the frame it was destroyed in, then gone at its end.
    EXPECT_EQ(Take(), (Lines{"victim.Update", "child.Update", "victim.LateUpdate", "child.LateUpdate",
                             "victim.OnDisable", "child.OnDisable", "victim.OnDestroy", "child.OnDestroy"}));
    // Both references notice that their targets are gone, the child's too, although Destroy named
    // only its parent.
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(childRecorder, nullptr);
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

// A behaviour that unloads its own scene from its Update, and one that adds components while it
// is destroyed: both must leave the frame's lists and memory intact.
class UnloadsItsScene final : public Behaviour {
public:
    void Update() override {
        if (unload) {
            // Reset before the unload, so a further Update would not ask again.
            unload = false;
            World::Current().UnloadScene(*sceneObject().scene());
            // Writes to this component after its scene was unloaded: its memory has to last until
            // the frame ends.
            ++updatesAfter;
        }
    }
    void OnDestroy() override {
        // Grows the object's list of components while the object is being destroyed, which would
        // upset a loop holding on to the old storage.
        for (int i = 0; i < 8; ++i) {
            sceneObject().AddComponent<Recorder>()->quiet = true;
        }
    }
    bool unload = false;
    int updatesAfter = 0;
};

TEST_F(LifecycleTest, AnUnloadFromInsideAnUpdateFreesNothingBeforeTheFrameEnds) {
    Scene& level = world().CreateScene("level");
    // Objects made from here on land in this scene, so both go when the unloader unloads it.
    world().SetActiveScene(level);
    auto* unloader = CreateObject("unloader")->AddComponent<UnloadsItsScene>();
    CreateObject("later")->AddComponent<Recorder>();
    StepFrames(1);
    Take();
    unloader->unload = true;
    StepFrames(1);
    // The later recorder loses its scene before its turn and gets no Update. Nor is there any line
    // from the eight recorders added during destruction.
    EXPECT_EQ(Take(), (Lines{"later.OnDisable", "later.OnDestroy"}));
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* object = CreateObject("a");
    auto* recorder = object->AddComponent<Recorder>();
    StepFrames(1);
    Take();
    Destroy(recorder);
    // Still found right after Destroy: the component stays on its object and is updated until the
    // end of the frame.
    EXPECT_NE(object->GetComponent<Recorder>(), nullptr);
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ShutdownRunsQuitHooksThenDestroysEverything) {
    CreateObject("a")->AddComponent<Recorder>();
    StepFrames(1);
    Take();
    engine().Shutdown();
    // The quit hook comes while the component is still enabled; OnDisable and OnDestroy follow.
    EXPECT_EQ(Take(), (Lines{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadingTheirScene) {
    Scene& level = world().CreateScene("level");
    world().SetActiveScene(level);
    SceneObject* kept = CreateObject("kept");
    kept->AddComponent<Recorder>();
    SceneObject* dropped = CreateObject("dropped");
    dropped->AddComponent<Recorder>();
    // Moves the object out of the level into the world's own scene for kept objects, as the last
    // check confirms.
    DontDestroyOnLoad(*kept);
    Take();
    Ref<SceneObject> keptRef(kept);
    Ref<SceneObject> droppedRef(dropped);
    world().UnloadScene(level);
    // The hooks run during UnloadScene itself, without a frame; only the freeing of memory waits
    // for the frame's end.
    EXPECT_EQ(Take(), (Lines{"dropped.OnDisable", "dropped.OnDestroy"}));
    StepFrames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef) << "freed at the end of the frame";
    EXPECT_EQ(kept->scene(), &world().dontDestroyOnLoadScene());
}

class Linked final : public Behaviour {
public:
    Ref<SceneObject> target;
    Ref<Linked> peer;
    Ref<Transform> outside;
};
const auto linkedRegistration = RegisterClass<Linked, Behaviour>("Tests.Linked");

class FindsPeerInAwake final : public Behaviour {
public:
    // Looks for a Linked anywhere in the world. The answer depends on whether the other tree is
    // already active.
    void Awake() override { foundInAwake = FindObjectOfType<Linked>() != nullptr; }
    bool foundInAwake = false;
};

TEST_F(LifecycleTest, TreesAttachedTogetherAreActiveBeforeAnyOfThemWakes) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(SceneObject::CreateDetached("first"));
    // The pointer stays good when the vector grows or is moved from, since the tree is held by a
    // unique_ptr and does not itself move.
    auto* finder = roots.back()->AddComponent<FindsPeerInAwake>();
    roots.push_back(SceneObject::CreateDetached("second"));
    roots.back()->AddComponent<Linked>();
    // The finder is in the first tree and what it seeks in the second. Waking each tree as it is
    // attached would leave the finder empty-handed.
    world().Attach(std::move(roots), world().activeScene());
    EXPECT_TRUE(finder->foundInAwake);
}

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheTree) {
    SceneObject* outside = CreateObject("outside");
    SceneObject* original = CreateObject("original");
    SceneObject* child = CreateObject("child");
    child->transform().SetParent(&original->transform());
    original->transform().SetLocalPosition({1, 2, 3});
    // The links cover each case: root to child object, root to child component, child back to
    // root, and root to something outside the tree.
    auto* rootLink = original->AddComponent<Linked>();
    auto* childLink = child->AddComponent<Linked>();
    rootLink->target = child;
    rootLink->peer = childLink;
    rootLink->outside = &outside->transform();
    childLink->peer = rootLink;

    SceneObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->children().size(), 1u);
    SceneObject* copyChild = copy->children()[0].get();
    auto* copyLink = copy->GetComponent<Linked>();
    auto* copyChildLink = copyChild->GetComponent<Linked>();
    // References within the tree must lead to the copy's own parts, while the outside one still
    // leads to the same transform as before.
    EXPECT_EQ(copyLink->target.get(), copyChild);
    EXPECT_EQ(copyLink->peer.get(), copyChildLink);
    EXPECT_EQ(copyChildLink->peer.get(), copyLink);
    EXPECT_EQ(copyLink->outside.get(), &outside->transform());
    // The original must keep its own links; remapping may touch the copy alone.
    EXPECT_EQ(rootLink->peer.get(), childLink);
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NE(copy->instanceId(), original->instanceId());
}

TEST_F(LifecycleTest, InstantiatedInactiveTemplateWakesWhenActivated) {
    auto templateTree = SceneObject::CreateDetached("ghost");
    // The tree is detached from the world, so the component gets no hooks when added, although its
    // object is not yet switched off.
    templateTree->AddComponent<Recorder>();
    templateTree->SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    // The copy takes over the inactive flag, so it enters the world without waking. It also keeps
    // the name unchanged, as the "ghost" in the expected hooks shows.
    SceneObject* copy = Instantiate(*templateTree);
    EXPECT_TRUE(Take().empty());
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"ghost.Awake", "ghost.OnEnable"}));
}

} // namespace
