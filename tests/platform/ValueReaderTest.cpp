/*
 * Checks how JSON text becomes the fields of a component, through a helper that parses the text,
 * fills a Kitchen and returns the number of errors. References by local id are answered by a small
 * context that knows two objects made by the fixture, and references to resources are looked up in
 * the test content folder. The tests cover good values of each kind, the message and path of bad
 * ones, and what happens to fields the JSON leaves alone.
 */
#include "DataTestClasses.h"
#include "platform/data/JsonFile.h"
#include "platform/files/Paths.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace platform;
using data_tests::Kitchen;

namespace {

/// Reads a kitchen's fields from JSON text, with local ids 1 (an object) and 2 (a kitchen).
class ValueReaderTest : public testing_support::EngineFixture {
protected:
    // Stands in for a loaded file's table of ids. It holds a reference to the fixture and lives
    // for one Read call, so it cannot outlast the objects it hands out.
    class Context final : public ReadContext {
    public:
        explicit Context(ValueReaderTest& test) : ReadContext("memory.json"), _test(test) {}
        Object* FindLocal(long long id) override {
            // The cast gives both branches of the conditional a common type, since SceneObject and
            // Kitchen pointers do not convert to each other. Any id but 1 and 2 gives null, which
            // the reader reports as a dangling reference.
            return id == 1 ? static_cast<Object*>(_test.object) : id == 2 ? _test.kitchen : nullptr;
        }

    private:
        ValueReaderTest& _test;
    };

    // The content path is set before a test reads, because names such as data/recipes/Chili are
    // resolved against it.
    ValueReaderTest() {
        Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR);
        object = CreateObject("lamp post");
        kitchen = object->AddComponent<Kitchen>();
    }

    // Fills the given kitchen in place, so what it held before the call can show through. Each
    // call has a new context, and the returned count covers this text alone.
    int Read(Kitchen& into, const std::string& text) {
        ParsedJson parsed = ParseJson(text, "memory.json");
        EXPECT_TRUE(parsed.value) << parsed.error;
        Context context(*this);
        ReadRecord(std::type_index(typeid(Kitchen)), static_cast<Object*>(&into), *parsed.value, context);
        return context.errorCount();
    }

    SceneObject* object = nullptr;
    Kitchen* kitchen = nullptr;
};

// Several kinds are given in more than one spelling: vectors as lists or by named parts, and curve
// keys as pairs or objects.
TEST_F(ValueReaderTest, ReadsEveryKindOfValue) {
    Kitchen k;
    const int errors = Read(k, R"({
        "flag": true, "count": -3, "speed": 2, "precise": 0.125, "small": 200, "big": 9000000000, "label": "pantry",
        "mood": "Giggly", "v2": [1, 2], "v3": {"x": 1, "z": 3}, "v4": [1, 2, 3, 4],
        "rotation": [0, 90, 0], "colour": "#FF000080", "area": {"x": 1, "y": 2, "width": 3, "height": 4},
        "curve": [[0, 0], {"time": 1, "value": 2, "mode": "Linear"}, [2, 4]],
        "weights": [0.5, 1], "scores": {"ann": 3, "bo": 5},
        "step": {"threshold": 50, "values": [1, 2]},
        "steps": [{"label": "a"}, {"threshold": 100}],
        "shared": {"label": "held"},
        "target": {"ref": 1}, "other": {"ref": 2}, "anchor": {"ref": 1},
        "recipe": {"resource": "data/recipes/Chili"}, "listeners": [{"ref": 2}, null]
    })");
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, -3);
    EXPECT_EQ(k.speed, 2.0f);
    EXPECT_EQ(k.precise, 0.125);
    // 200 would not fit a signed byte, and the next value, nine thousand million, would not fit 32
    // bits.
    EXPECT_EQ(k.small, 200);
    EXPECT_EQ(k.big, 9000000000u);
    EXPECT_EQ(k.label, "pantry");
    EXPECT_EQ(k.mood, data_tests::Mood::Giggly);
    EXPECT_EQ(k.v2, glm::vec2(1, 2));
    // The JSON names x and z alone, and y comes out as 0.
    EXPECT_EQ(k.v3, glm::vec3(1, 0, 3));
    EXPECT_EQ(k.v4, glm::vec4(1, 2, 3, 4));
    // The three numbers are Euler angles in degrees: 90 about Y turns +Z to +X. Trigonometry
    // rounds, hence the margin.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(k.rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-5f)));
    // The last pair of hex digits is alpha: 80 is 128, out of 255.
    EXPECT_EQ(k.colour, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(k.area, (Rect{1, 2, 3, 4}));
    // Halfway between the keys at times 1 and 2, whose values are 2 and 4, so a straight line
    // gives 3.
    EXPECT_FLOAT_EQ(k.curve.Evaluate(1.5f), 3.0f);
    EXPECT_EQ(k.curve.keys()[1].mode, TangentMode::Linear);
    EXPECT_EQ(k.weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(k.scores, (std::map<std::string, int>{{"ann", 3}, {"bo", 5}}));
    EXPECT_EQ(k.step.threshold, 50);
    EXPECT_EQ(k.step.values, (std::vector<int>{1, 2}));
    ASSERT_EQ(k.steps.size(), 2u);
    EXPECT_EQ(k.steps[0].label, "a");
    EXPECT_EQ(k.steps[1].threshold, 100);
    ASSERT_NE(k.shared, nullptr);
    EXPECT_EQ(k.shared->label, "held");
    EXPECT_EQ(k.target.get(), object);
    EXPECT_EQ(k.other.get(), kitchen);
    // Local id 1 is the object, but this field holds a transform, so the reference resolves to
    // that object's transform.
    EXPECT_EQ(k.anchor.get(), &object->transform());
    const data_tests::Recipe* recipe = k.recipe.get();
    ASSERT_NE(recipe, nullptr);
    // The name comes from the recipe's own data, not from the last part of its path.
    EXPECT_EQ(recipe->name(), "Hot Chili");
    ASSERT_EQ(k.listeners.size(), 2u);
    EXPECT_EQ(k.listeners[0].get(), kitchen);
    // A null in the list is a valid empty reference: it keeps its place and counts as no error.
    EXPECT_EQ(k.listeners[1].get(), nullptr);
}

// Messages give the source name, then the path to the value with list indices counted from 0, as
// in /steps/1/treshold for the second step.
TEST_F(ValueReaderTest, EachBadValueIsOneErrorAtItsPathAndTheRestIsRead) {
    // The message is searched for inside the log, so it may be just the start of the full text, as
    // for the colour.
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"count": "seven"})", "memory.json at /count: expected a whole number, got a string"},
        {R"({"count": 2.5})", "memory.json at /count: expected a whole number, got a number"},
        {R"({"small": 300})", "memory.json at /small: 300 is out of range [0, 255]"},
        {R"({"flag": 1})", "memory.json at /flag: expected true or false, got a whole number"},
        {R"({"mood": "Grumpy"})",
         "memory.json at /mood: unknown value 'Grumpy' of Tests.Data.Mood (Calm, Giggly)"},
        {R"({"v3": [1, 2]})", "memory.json at /v3: expected 3 numbers, got 2"},
        {R"({"colour": "red"})", "memory.json at /colour: a colour is"},
        {R"({"steps": [{"threshold": 1}, {"treshold": 2}]})",
         "memory.json at /steps/1/treshold: unknown field 'treshold' of Tests.Data.Step"},
        {R"({"colur": [1, 1, 1]})", "memory.json at /colur: unknown field 'colur' of Tests.Data.Kitchen"},
        {R"({"target": {"ref": 9}})",
         "memory.json at /target/ref: dangling reference: no object or component has local id 9"},
        {R"({"other": {"resource": "data/recipes/Soup"}, "count": 1})",
         "memory.json at /other: resource 'data/recipes/Soup' is not a Tests.Data.Kitchen and has no "
         "component that is"},
        {R"({"recipe": {"resource": "data/recipes/Nothing"}})",
         "memory.json at /recipe/resource: dangling reference: resource 'data/recipes/Nothing' is not in the "
         "content folder"},
        {R"({"curve": [{"time": 0, "mode": "Bouncy"}]})",
         "memory.json at /curve/0/mode: unknown tangent mode 'Bouncy'"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message left by an earlier one cannot satisfy this one.
        // The kitchen is new for the same reason.
        log().Clear();
        Kitchen k;
        EXPECT_EQ(Read(k, c.json), 1) << c.json;
        EXPECT_TRUE(log().Contains(c.message)) << c.json << "\n"
                                               << (log().lines().empty() ? "" : log().lines().back().text);
    }
    // The bad value leaves the default, the good ones beside it are read.
    Kitchen k;
    // The two errors are the text given for count and the number given for the first label.
    // Neither stops the reading of speed or of the second step.
    EXPECT_EQ(Read(k, R"({"count": "seven", "speed": 3, "steps": [{"label": 4}, {"label": "b"}]})"), 2);
    // 7 is the value a new Kitchen starts with.
    EXPECT_EQ(k.count, 7);
    EXPECT_EQ(k.speed, 3.0f);
    ASSERT_EQ(k.steps.size(), 2u);
    // The step with the bad label is still added, with that field at its default, so the list has
    // both entries.
    EXPECT_EQ(k.steps[0].label, "");
    EXPECT_EQ(k.steps[1].label, "b");
}

// A nested record is filled field by field rather than replaced, so a label set before the read
// survives JSON that names just the threshold.
TEST_F(ValueReaderTest, EnumerationsByNumberAndRecordsMergeOverWhatIsThere) {
    Kitchen k;
    k.step.label = "kept";
    // The number is the enumerator's value, not its place in the list: Giggly is the second name
    // and is read from 4.
    EXPECT_EQ(Read(k, R"({"mood": 4, "step": {"threshold": 3}})"), 0);
    EXPECT_EQ(k.mood, data_tests::Mood::Giggly);
    EXPECT_EQ(k.step.threshold, 3);
    EXPECT_EQ(k.step.label, "kept");
}

} // namespace
