/*
 * Checks singletons that live as components in the scene. A lookup can end in a copy placed
 * beforehand, in a clone of a template listed by an AutoLoad asset, or in a newly made object; the
 * result is registered under its class and initialised once. Duplicates and destroyed instances
 * are deinitialised, and the quit flag stops both search and creation. The small component classes
 * record their Init and Deinit calls so that the tests can tell these paths apart.
 */
#include "core/MonoSingleton.h"

#include "core/AssetSource.h"
#include "core/AutoLoad.h"
#include "core/ManagedEnvironment.h"
#include "core/Singleton.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

#include <stdexcept>

namespace {

using Tamboro::Tools::MonoSingleton;
using Tamboro::Tools::MonoSingletonBase;

class Manager : public MonoSingleton<Manager> {
public:
    int inits = 0;
    int deinits = 0;
    Manager* seenInInit = nullptr;
    bool destroyOnDeinit = false;
    // Points at a counter outside the component, so the count can be read after the component is
    // gone. The counter has to outlive it.
    int* deinitCounter = nullptr;

protected:
    void Init() override {
        ++inits;
        // A lookup nested inside a lookup: it can find this object only because registration comes
        // before Init.
        seenInInit = Instance();
    }
    void Deinit() override {
        ++deinits;
        if (deinitCounter != nullptr) {
            ++*deinitCounter;
        }
        if (destroyOnDeinit) {
            platform::Destroy(&sceneObject());
        }
    }
};

// Inherits Manager's singleton base, so Instance() still means Manager here; a lookup of this
// class has to go through GetInstance with the type named.
class SpecialManager : public Manager {};

class Unplaced : public MonoSingleton<Unplaced> {
public:
    // Static, so it counts across instances and is not reset between tests; callers compare it
    // with a value taken beforehand.
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }
};

class Templated : public MonoSingleton<Templated> {
public:
    int level = 0;
};

class Failing : public MonoSingleton<Failing> {
protected:
    void Init() override { throw std::runtime_error("init failed"); }
};

const auto registration = platform::RegisterClass<Manager, MonoSingletonBase>("CoreTests.Manager");
// Names Manager as its parent, matching the C++ inheritance, whereas the others hang directly
// under the common base.
const auto specialRegistration = platform::RegisterClass<SpecialManager, Manager>("CoreTests.SpecialManager");
const auto unplacedRegistration = platform::RegisterClass<Unplaced, MonoSingletonBase>("CoreTests.Unplaced");
// The level field is registered as well, because the template test expects its value to reach the
// clone.
const auto templatedRegistration =
    platform::RegisterClass<Templated, MonoSingletonBase>("CoreTests.Templated")
        .Field("level", &Templated::level);
const auto failingRegistration = platform::RegisterClass<Failing, MonoSingletonBase>("CoreTests.Failing");

class MonoSingletonTest : public testing_support::EngineFixture {};

TEST_F(MonoSingletonTest, PlacedCopyIsFoundKeepsItsNameAndIsSetUpOnce) {
    auto* placed = CreateObject("Placed Manager")->AddComponent<Manager>();
    // No frame has run yet, so it is this lookup that registers and initialises the component.
    Manager* instance = Manager::Instance();
    ASSERT_EQ(instance, placed);
    EXPECT_EQ(placed->sceneObject().name(), "Placed Manager");
    EXPECT_TRUE(placed->managedItem());
    EXPECT_EQ(placed->inits, 1);
    // Init asked for its own instance and saw itself: the lock re-enters on the same thread.
    EXPECT_EQ(placed->seenInInit, placed);

    // The component's own start falls in these frames; it must recognise itself as registered and
    // neither repeat Init nor treat itself as a duplicate.
    StepFrames(2);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(placed->deinits, 0);
    EXPECT_EQ(Manager::Instance(), placed);
}

TEST_F(MonoSingletonTest, PlacedCopyRegistersItselfWhenItStarts) {
    auto* placed = CreateObject("Placed")->AddComponent<Manager>();
    // No lookup comes first here: starting alone is enough to register and initialise the copy.
    StepFrames(1);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_TRUE(placed->managedItem());
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(placed->inits, 1);
}

TEST_F(MonoSingletonTest, WithoutCopyOrTemplateANewObjectIsMade) {
    const int before = Unplaced::inits;
    Unplaced* instance = Unplaced::Instance();
    ASSERT_NE(instance, nullptr);
    // A made object is named with the prefix and the bare class name, while a placed one keeps the
    // name it had.
    EXPECT_EQ(instance->sceneObject().name(), "[SINGLETON]Unplaced");
    EXPECT_EQ(Unplaced::inits, before + 1);
    EXPECT_EQ(Unplaced::Instance(), instance);
    EXPECT_EQ(Unplaced::inits, before + 1);
}

TEST_F(MonoSingletonTest, LateDuplicateIsDeinitialisedAndTheRegisteredOneStays) {
    Manager* first = Manager::Instance();
    // Lets the first instance start before the second exists, so the second is clearly the late
    // one.
    StepFrames(1);
    auto* second = CreateObject("Second")->AddComponent<Manager>();
    second->destroyOnDeinit = true;
    int secondDeinits = 0;
    second->deinitCounter = &secondDeinits;
    StepFrames(1);
    // Once as a duplicate at its start, once more as it is destroyed.
    EXPECT_EQ(secondDeinits, 2);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->deinits, 0);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(world().FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(MonoSingletonTest, DestroyedInstanceIsDeinitialisedAndReplacedOnTheNextLookup) {
    Manager* first = Manager::Instance();
    // Read while the object is alive. Identifiers are compared later because a new object could
    // reuse the old address.
    const int firstId = first->instanceId();
    int deinits = 0;
    first->deinitCounter = &deinits;
    platform::Destroy(&first->sceneObject());
    // Destroy is deferred to the end of the frame, so until then a lookup still returns the old
    // instance rather than making another.
    EXPECT_EQ(Manager::Instance(), first) << "still there until the end of the frame";
    StepFrames(1);
    EXPECT_EQ(deinits, 1);
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_EQ(second->inits, 1);
}

TEST_F(MonoSingletonTest, EachSubclassHasItsOwnInstanceUnderItsClass) {
    // The explicit type decides both which class is looked up and which one is created.
    auto* special = MonoSingleton<Manager>::GetInstance<SpecialManager>();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->sceneObject().name(), "[SINGLETON]SpecialManager");
    Manager* plain = Manager::Instance();
    EXPECT_NE(static_cast<Manager*>(special), plain) << "a subclass copy is no Manager entry";
    // When the subclass copy starts, it must not be taken for a duplicate of the plain Manager, so
    // no Deinit is expected.
    StepFrames(1);
    EXPECT_EQ(special->inits, 1);
    EXPECT_EQ(special->deinits, 0);
}

TEST_F(MonoSingletonTest, EntryOfAnotherTypeReadsNull) {
    auto* special = CreateObject("Special")->AddComponent<SpecialManager>();
    // Plants an object of the wrong class under Unplaced's key. The lookup then answers null
    // instead of casting it or making a fresh Unplaced.
    Tamboro::Tools::ManagedEnvironment::Instance().Set(typeid(Unplaced), special);
    EXPECT_EQ(Unplaced::Instance(), nullptr);
    // Empties the entry again, since the registry is shared with the other tests.
    Tamboro::Tools::ManagedEnvironment::Instance().Set(typeid(Unplaced), nullptr);
}

TEST_F(MonoSingletonTest, AfterTheQuitFlagNothingIsSearchedOrCreated) {
    auto* placed = CreateObject("Placed")->AddComponent<Manager>();
    MonoSingletonBase::SetQuit();
    EXPECT_TRUE(MonoSingletonBase::quit());
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The placed copy was not even adopted, which shows that the search itself was skipped.
    EXPECT_FALSE(placed->managedItem());
    EXPECT_EQ(Unplaced::Instance(), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<Unplaced>().size(), 0u);
}

TEST_F(MonoSingletonTest, QuittingSetsTheFlagOnlyForThatEngine) {
    Manager* instance = Manager::Instance();
    ASSERT_NE(instance, nullptr);
    engine().Shutdown();
    EXPECT_TRUE(MonoSingletonBase::quit());
    RestartEngine();
    EXPECT_FALSE(MonoSingletonBase::quit());
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, ExceptionOfALookupReachesTheCallerAndTheLockIsFree) {
    EXPECT_THROW(Failing::Instance(), std::runtime_error);
    // Registered before Init threw; the next lookup finds it without running Init again.
    EXPECT_NE(Failing::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, TemplateListedInAnAutoLoadAssetIsCopiedAtTheOrigin) {
    auto templateObject = platform::SceneObject::CreateDetached("Templated Manager");
    // A position away from zero, so that the clone's reset to the origin can be seen.
    templateObject->transform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    auto* templated = templateObject->AddComponent<Templated>();
    templated->level = 7;
    auto child = platform::SceneObject::CreateDetached("Child");
    // The child shows whether the clone takes the whole hierarchy or just the root object.
    templateObject->AdoptChild(std::move(child));

    // An asset with no entries is served first, so the lookup has to go on to the next one.
    Tamboro::Tools::AutoLoad empty;
    Tamboro::Tools::AutoLoad listing;
    listing.resources.emplace_back(templated);
    Tamboro::Tools::AssetSource::Set({}, [&](const std::string& folder) -> std::vector<platform::DataAsset*> {
        if (folder == "AutoLoad") {
            return {&empty, &listing};
        }
        return {};
    });

    Templated* instance = Templated::Instance();
    // The source refers to local assets, so it is removed before the assertion below can leave the
    // test early.
    Tamboro::Tools::AssetSource::Set({}, {});
    ASSERT_NE(instance, nullptr);
    // The template itself is never handed out as the instance.
    EXPECT_NE(instance, templated);
    EXPECT_EQ(instance->level, 7);
    EXPECT_EQ(instance->sceneObject().name(), "[SINGLETON]Templated");
    EXPECT_EQ(instance->sceneObject().children().size(), 1u);
    EXPECT_EQ(instance->transform().position(), glm::vec3(0.0f));
    EXPECT_TRUE(instance->managedItem());
    EXPECT_EQ(Templated::Instance(), instance);
}

} // namespace
