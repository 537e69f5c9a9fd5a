/*
 * Implements the kitchen's lifecycle hooks and registers the test data types under the names that
 * data files use. The hooks append to one shared log, so a test can read the order in which
 * several kitchens were woken, enabled, started and updated. The registrations are constants
 * initialized before main runs, and each maps a name to a member or method. Members left out of
 * them are invisible to the registry.
 */
#include "DataTestClasses.h"

#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

namespace data_tests {

using namespace platform;

// The list is created on first use and lives as long as the process, so entries from one test
// remain for the next unless it clears them through the returned reference.
std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// Entries have the form hook, space, object name: a kitchen on an object called "Pantry" gives
// "Awake Pantry". Tests that compare whole lines depend on this form.
void Kitchen::Awake() {
    HookLog().push_back("Awake " + name());
}

void Kitchen::OnEnable() {
    HookLog().push_back("OnEnable " + name());
}

void Kitchen::Start() {
    HookLog().push_back("Start " + name());
}

void Kitchen::Update() {
    // Only the first update is logged, which keeps the log short however many frames run; the
    // counter still goes up on every call.
    if (updates++ == 0) {
        HookLog().push_back("Update " + name());
    }
}

void Kitchen::Vanish() {
    // Destroys the whole object, not just this component, so the other components on it go as
    // well.
    platform::Destroy(&sceneObject());
}

namespace {

// The "Tests.Data" prefix keeps this enum apart from the "Tests.Mood" that ClassRegistryTest
// registers.
const auto moodRegistration =
    RegisterEnum<Mood>("Tests.Data.Mood", {{"Calm", Mood::Calm}, {"Giggly", Mood::Giggly}});
// A record has no base class; it is a plain value that Kitchen holds directly, in a list and
// through a shared pointer.
const auto stepRegistration = RegisterRecord<Step>("Tests.Data.Step")
                                  .Field("threshold", &Step::threshold)
                                  .Field("label", &Step::label)
                                  .Field("values", &Step::values);
// The next field refers to another Recipe, so recipes can form a chain.
const auto recipeRegistration = RegisterClass<Recipe, DataAsset>("Tests.Data.Recipe")
                                    .Field("servings", &Recipe::servings)
                                    .Field("items", &Recipe::items)
                                    .Field("next", &Recipe::next);
// Adds heat alone, as the fields of Recipe come through the named base.
const auto spicyRegistration =
    RegisterClass<SpicyRecipe, Recipe>("Tests.Data.SpicyRecipe").Field("heat", &SpicyRecipe::heat);
// A new Kitchen member must be added here before data can set it; calls and updates are left out
// because they only record what happened. The operations cover no argument (Ring, Vanish), a
// number (Add), text (SetLabel), an object (Feed) and an enum (SetMood).
const auto kitchenRegistration = RegisterClass<Kitchen, Behaviour>("Tests.Data.Kitchen")
                                     .Field("flag", &Kitchen::flag)
                                     .Field("count", &Kitchen::count)
                                     .Field("speed", &Kitchen::speed)
                                     .Field("precise", &Kitchen::precise)
                                     .Field("small", &Kitchen::small)
                                     .Field("big", &Kitchen::big)
                                     .Field("label", &Kitchen::label)
                                     .Field("mood", &Kitchen::mood)
                                     .Field("v2", &Kitchen::v2)
                                     .Field("v3", &Kitchen::v3)
                                     .Field("v4", &Kitchen::v4)
                                     .Field("rotation", &Kitchen::rotation)
                                     .Field("colour", &Kitchen::colour)
                                     .Field("area", &Kitchen::area)
                                     .Field("curve", &Kitchen::curve)
                                     .Field("weights", &Kitchen::weights)
                                     .Field("scores", &Kitchen::scores)
                                     .Field("step", &Kitchen::step)
                                     .Field("steps", &Kitchen::steps)
                                     .Field("shared", &Kitchen::shared)
                                     .Field("target", &Kitchen::target)
                                     .Field("other", &Kitchen::other)
                                     .Field("anchor", &Kitchen::anchor)
                                     .Field("recipe", &Kitchen::recipe)
                                     .Field("prefab", &Kitchen::prefab)
                                     .Field("listeners", &Kitchen::listeners)
                                     .Field("onReady", &Kitchen::onReady)
                                     .Operation("Ring", &Kitchen::Ring)
                                     .Operation("Add", &Kitchen::Add)
                                     .Operation("SetLabel", &Kitchen::SetLabel)
                                     .Operation("Feed", &Kitchen::Feed)
                                     .Operation("SetMood", &Kitchen::SetMood)
                                     .Operation("Vanish", &Kitchen::Vanish);

} // namespace
} // namespace data_tests
