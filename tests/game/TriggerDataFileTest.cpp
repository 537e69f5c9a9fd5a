/*
 * Loads an object template from a JSON file, copies it twice and pulls the rope of one copy, to
 * show that references read from data lead to objects within the same copy. The fixture writes the
 * file and sets the content path before the test body runs, because the load by name depends on
 * both.
 */
#include "game/InteractablePrefab.h"
#include "game/TriggerInteraction.h"
#include "platform/files/Paths.h"
#include "platform/object/Instantiate.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Tamboro::ZibboGloomfen::InteractablePrefab;
using Tamboro::ZibboGloomfen::TriggerInteraction;

// A rope that, pulled, rings the bell half a second later; the bell hides its clapper.
constexpr const char* bellTemplate = R"({
  "type": "Template",
  "root": {
    "id": 1, "name": "Belfry",
    "children": [
      { "id": 2, "name": "Rope", "components": [{ "id": 3, "type": "Tamboro.ZibboGloomfen.TriggerInteraction",
        "fields": { "interactions": [{ "idTriggerType": "pull", "selections": [
          { "typeCondition": "Timed", "min": 0.5, "from": { "ref": 5 }, "triggerSelected": ["ring"] },
          { "typeCondition": 3, "min": 0, "from": { "ref": 5 }, "triggerSelected": ["ring"] }] }] } }] },
      { "id": 4, "name": "Bell", "components": [{ "id": 5, "type": "Tamboro.ZibboGloomfen.TriggerInteraction",
        "fields": { "interactions": [{ "idTriggerType": "ring",
          "triggers": [{ "item": { "ref": 6 }, "trigger": "disable" }] }] } }],
        "children": [{ "id": 6, "name": "Clapper" }] }
    ]
  }
})";

class TriggerDataFileTest : public testing_support::EngineFixture {
protected:
    TriggerDataFileTest() {
        std::filesystem::create_directories(content.path() / "templates");
        std::ofstream(content.path() / "templates" / "Belfry.json") << bellTemplate;
        platform::Paths::SetContentPath(content.path());
        // The source hands out the address of a member, so the destructor must replace it before
        // the registry goes.
        InteractablePrefab::SetSource([this] { return std::vector<InteractablePrefab*>{&registry}; });
    }
    ~TriggerDataFileTest() override { InteractablePrefab::SetSource({}); }

    testing_support::TempFolder content;
    InteractablePrefab registry;
};

TEST_F(TriggerDataFileTest, SelectionsReadFromATemplateFireInsideEachCopy) {
    auto* belfry = platform::Resources::Load<platform::SceneObject>("templates/Belfry");
    ASSERT_NE(belfry, nullptr);
    platform::SceneObject* copy = platform::Instantiate(*belfry);
    platform::SceneObject* other = platform::Instantiate(*belfry);
    platform::SceneObject* clapper = copy->children()[1]->children()[0].get();
    // The pull starts both of the rope's records. The one with condition 3 and min 0 must stay
    // quiet, or the clapper would already be hidden at the first check.
    copy->children()[0]->GetComponent<TriggerInteraction>()->FireEvent("pull");
    // The timed record is due at 0.5 s: 0.45 s is just before it, and the further 0.1 s passes it.
    StepSeconds(0.45f);
    EXPECT_TRUE(clapper->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(clapper->activeSelf());
    // The second copy was never pulled, so its own clapper must still be active.
    EXPECT_TRUE(other->children()[1]->children()[0]->activeSelf());
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
