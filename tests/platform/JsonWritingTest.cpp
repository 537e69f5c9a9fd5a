/*
 * Checks that objects and plain records survive the way to JSON and back, and that faulty text is
 * reported without spoiling what can still be read. The fixture holds one scene object with a
 * kitchen, and its Ids class serves both directions: writing asks it for the number of a target,
 * reading asks it for the target of a number. The first test writes a kitchen, reads the result
 * into a second one and writes that again, so the two JSON values can be compared whole. The
 * second goes through JsonUtility with texts alone.
 */
#include "DataTestClasses.h"
#include "platform/data/JsonFile.h"
#include "platform/data/JsonUtility.h"
#include "platform/files/Paths.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace platform;
using data_tests::Kitchen;
using Record = data_tests::Step;

namespace {

/// One object with a kitchen, written and read with the local ids 1 (the object) and 2 (the kitchen).
class JsonWritingTest : public testing_support::EngineFixture {
protected:
    JsonWritingTest() {
        Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR);
        object = CreateObject("lamp post");
        kitchen = object->AddComponent<Kitchen>();
    }

    class Ids final : public ReadContext, public WriteContext {
    public:
        explicit Ids(JsonWritingTest& test) : ReadContext("written.json"), _test(test) {}
        // Must stay the inverse of LocalIdOf: 1 is the object and 2 the kitchen. Any other id
        // gives null. The cast gives both branches the common type Object*.
        Object* FindLocal(long long id) override {
            return id == 1 ? static_cast<Object*>(_test.object) : id == 2 ? _test.kitchen : nullptr;
        }
        // Compares addresses, so an equal but separate kitchen has no id.
        std::optional<long long> LocalIdOf(const Object& target) override {
            if (&target == _test.object) {
                return 1;
            }
            if (&target == _test.kitchen) {
                return 2;
            }
            return std::nullopt;
        }

    private:
        JsonWritingTest& _test;
    };

    // Makes a fresh Ids for each call, so nothing noted by one write carries over into the next.
    // The record is named by its type and passed as its Object base, the same pair ReadRecord is
    // given.
    nlohmann::json Write(const Kitchen& from) {
        Ids ids(*this);
        nlohmann::json out;
        WriteRecord(out, std::type_index(typeid(Kitchen)), static_cast<const Object*>(&from), ids);
        return out;
    }

    SceneObject* object = nullptr;
    Kitchen* kitchen = nullptr;
};

TEST_F(JsonWritingTest, WhatIsWrittenReadsBackToTheSameValues) {
    Kitchen k;
    k.flag = true;
    k.count = -4;
    k.speed = 0.1f;
    // 250 fits an unsigned byte but not a signed one.
    k.small = 250;
    k.label = "pantry";
    k.mood = data_tests::Mood::Giggly;
    k.v3 = {1, 2, 3};
    k.rotation = EulerToQuaternion({10, 20, 30});
    k.colour = Color(0.25f, 0.5f, 0.75f, 1.0f);
    k.area = Rect{1, 2, 3, 4};
    k.curve = AnimationCurve::EaseInOut(0, 0, 2, 1);
    k.weights = {0.5f, 2.0f};
    k.scores = {{"a", 1}};
    k.steps = {Record{10, "ten", {1}}, Record{}};
    k.shared = std::make_shared<Record>(Record{5, "shared", {}});
    k.target = object;
    k.other = kitchen;
    k.recipe = Resources::Load<data_tests::Recipe>("data/recipes/Soup");
    // The null entry checks that an empty reference keeps its place in a list.
    k.listeners = {kitchen, nullptr};
    k.onReady.calls().push_back(
        SceneEventCall{kitchen, "Add", {EventArgument::Kind::Int, false, 3, 0, {}, {}}});

    const nlohmann::json written = Write(k);
    // Widening 0.1f to double would give 0.10000000149..., so the writer must choose the short
    // decimal for this to hold.
    EXPECT_EQ(written["speed"], 0.1);
    EXPECT_EQ(written["mood"], "Giggly");
    EXPECT_EQ(written["target"], (nlohmann::json{{"ref", 1}}));
    // The resource was loaded without an extension, but its written path carries one.
    EXPECT_EQ(written["recipe"], (nlohmann::json{{"resource", "data/recipes/Soup.json"}}));

    Kitchen back;
    Ids ids(*this);
    ReadRecord(std::type_index(typeid(Kitchen)), static_cast<Object*>(&back), written, ids);
    EXPECT_EQ(ids.errorCount(), 0);
    // Rotations pass through Euler angles, exact only to float rounding.
    nlohmann::json again = Write(back);
    nlohmann::json expected = written;
    EXPECT_LT(glm::angle(back.rotation * glm::inverse(k.rotation)), 1e-4f);
    // The rotation was compared by angle above; erased from both sides, it cannot fail the exact
    // comparison of the rest.
    again.erase("rotation");
    expected.erase("rotation");
    EXPECT_EQ(again, expected);
    EXPECT_EQ(back.count, -4);
    EXPECT_EQ(back.small, 250);
    EXPECT_EQ(back.curve, k.curve);
    // The same pointer, not just equal content: reading the path must give the resource already
    // loaded.
    EXPECT_EQ(back.recipe.get(), k.recipe.get());
    EXPECT_EQ(back.other.get(), kitchen);
    ASSERT_EQ(back.onReady.calls().size(), 1u);
    EXPECT_EQ(back.onReady.calls()[0].argument.intValue, 3);
    // The call's target is the fixture's kitchen, found again through id 2, so the effect shows
    // there and not in the copy, whose own count is -4.
    back.onReady.Invoke();
    EXPECT_EQ(kitchen->count, 10);
}

TEST_F(JsonWritingTest, RecordsFromTextsFromOutside) {
    // Members without a field are passed over; a bad value is reported and the others read.
    Record step;
    EXPECT_TRUE(
        JsonUtility::FromJsonOverwrite(R"({"threshold": 3, "extra": [1, 2]})", step, "manifest.json"));
    EXPECT_EQ(step.threshold, 3);
    EXPECT_FALSE(
        JsonUtility::FromJsonOverwrite(R"({"threshold": "x", "label": "kept"})", step, "manifest.json"));
    EXPECT_TRUE(log().Contains("manifest.json at /threshold: expected a whole number, got a string"));
    // The bad threshold leaves the 3 from the earlier text in place, while the label after it is
    // still taken.
    EXPECT_EQ(step.threshold, 3);
    EXPECT_EQ(step.label, "kept");
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite("{ broken", step, "manifest.json"));
    EXPECT_TRUE(log().Contains("manifest.json: not valid JSON"));
    EXPECT_EQ(JsonUtility::FromJson<Record>("nope"), std::nullopt);

    const std::string text = JsonUtility::ToJson(Record{7, "seven", {1, 2}});
    // Keys come out in alphabetical order, although the record's values are given with the
    // threshold first.
    EXPECT_EQ(text, R"({"label":"seven","threshold":7,"values":[1,2]})");
    const std::optional<Record> back = JsonUtility::FromJson<Record>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->threshold, 7);
    EXPECT_EQ(back->values, (std::vector<int>{1, 2}));
}

} // namespace
