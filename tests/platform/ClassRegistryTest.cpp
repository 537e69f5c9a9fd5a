/*
 * Registers a small family of test classes, an enum and a record, then looks them up by name and
 * uses them through the registry alone. The registration constants run during static
 * initialization, so the entries exist before a test asks for them. One test follows the base
 * chain and writes fields through untyped addresses; the other invokes operations with arguments
 * of different kinds and checks both the answer and the effect on the object.
 */
#include "platform/reflection/ClassRegistry.h"

#include "platform/object/Behaviour.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The values have a gap, so a lookup that returned an entry's position instead of its value would
// be noticed.
enum class Mood { Calm = 1, Giggly = 4 };

struct Spot {
    int index = 0;
};

// Its setters are registered as operations, each leaving a trace in a member that the test can
// read.
class Lamp : public Behaviour {
public:
    float brightness = 0.5f;
    std::string label;
    Mood mood = Mood::Calm;
    // Not registered as a field, like leader below, so neither shows up in AllFields.
    int switched = 0;
    void Toggle() { ++switched; }
    void SetBrightness(float value) { brightness = value; }
    void SetLabel(const std::string& value) { label = value; }
    void SetMood(Mood value) { mood = value; }
    void Follow(Lamp* other) { leader = other; }
    Lamp* leader = nullptr;
};

class StreetLamp final : public Lamp {
public:
    bool tall = true;
};

const auto moodRegistration =
    RegisterEnum<Mood>("Tests.Mood", {{"Calm", Mood::Calm}, {"Giggly", Mood::Giggly}});
const auto spotRegistration = RegisterRecord<Spot>("Tests.Spot").Field("index", &Spot::index);
// Names Behaviour as the base, which is what lets IsA climb from a lamp to Behaviour.
const auto lampRegistration = RegisterClass<Lamp, Behaviour>("Tests.Lamp")
                                  .Field("brightness", &Lamp::brightness)
                                  .Field("label", &Lamp::label)
                                  .Field("mood", &Lamp::mood)
                                  .Operation("Toggle", &Lamp::Toggle)
                                  .Operation("SetBrightness", &Lamp::SetBrightness)
                                  .Operation("SetLabel", &Lamp::SetLabel)
                                  .Operation("SetMood", &Lamp::SetMood)
                                  .Operation("Follow", &Lamp::Follow);
// Registers just the field it adds; the others, and the operations, are found through Lamp.
const auto streetRegistration =
    RegisterClass<StreetLamp, Lamp>("Tests.StreetLamp").Field("tall", &StreetLamp::tall);

using ClassRegistryTest = testing_support::EngineFixture;

TEST_F(ClassRegistryTest, NamesBasesAndFieldsAlongTheChain) {
    const ClassRegistry& registry = ClassRegistry::Get();
    EXPECT_TRUE(registry.IsA("Tests.StreetLamp", "Tests.Lamp"));
    EXPECT_TRUE(registry.IsA("Tests.StreetLamp", "Behaviour"));
    EXPECT_TRUE(registry.IsA("Tests.Lamp", "Tests.Lamp"));
    EXPECT_FALSE(registry.IsA("Tests.Lamp", "Tests.StreetLamp"));
    EXPECT_FALSE(registry.IsA("Tests.Nothing", "Behaviour"));
    const ClassInfo* street = registry.Find("Tests.StreetLamp");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->shortName(), "StreetLamp");
    std::vector<std::string> names;
    for (const FieldInfo* field : street->AllFields()) {
        names.push_back(field->name);
    }
    // Fields of the base come first, each class in its order of registration.
    EXPECT_EQ(names, (std::vector<std::string>{"brightness", "label", "mood", "tall"}));

    // Builds an object from the class entry alone; made owns it, and lamp is a view of it that
    // must not outlive made.
    auto made = street->factory();
    auto* lamp = dynamic_cast<StreetLamp*>(made.get());
    ASSERT_NE(lamp, nullptr);
    *static_cast<float*>(street->FindField("brightness")->address(static_cast<Object*>(lamp))) = 0.75f;
    EXPECT_EQ(lamp->brightness, 0.75f);
    Spot spot;
    *static_cast<int*>(registry.Find("Tests.Spot")->FindField("index")->address(&spot)) = 3;
    EXPECT_EQ(spot.index, 3);
}

TEST_F(ClassRegistryTest, OperationsTakeTheirArgumentKindAndRefuseOthers) {
    SceneObject* object = CreateObject("lamp");
    auto* lamp = object->AddComponent<StreetLamp>();
    // A second lamp on the same object, to serve as the target of Follow.
    auto* other = object->AddComponent<Lamp>();
    const ClassInfo* info = ClassRegistry::Get().Of(*lamp);
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* operation;
        OperationArgument argument;
        bool accepted;
    };
    // A whole number is accepted where a float is expected and also for an enum, but text for a
    // number, a number for text, or an object that is not a Lamp is refused.
    const Case cases[] = {
        {"Toggle", std::monostate{}, true},
        {"SetBrightness", 0.25f, true},
        {"SetBrightness", 1, true},
        {"SetBrightness", std::string("bright"), false},
        {"SetLabel", std::string("porch"), true},
        {"SetLabel", 3, false},
        {"SetMood", 4, true},
        {"Follow", static_cast<Object*>(other), true},
        {"Follow", static_cast<Object*>(object), false},
    };
    for (const Case& c : cases) {
        const OperationInfo* operation = info->FindOperation(c.operation);
        ASSERT_NE(operation, nullptr) << c.operation;
        EXPECT_EQ(operation->invoke(*lamp, c.argument), c.accepted) << c.operation;
    }
    EXPECT_EQ(lamp->switched, 1);
    // Set to 0.25, then to 1 by the whole number; the refused text left it alone. In the same way
    // the label keeps "porch" after the refused 3.
    EXPECT_EQ(lamp->brightness, 1.0f);
    EXPECT_EQ(lamp->label, "porch");
    EXPECT_EQ(lamp->mood, Mood::Giggly);
    EXPECT_EQ(lamp->leader, other);
    EXPECT_EQ(info->FindOperation("SetBrightness")->argument, ArgumentKind::Float);
    EXPECT_EQ(info->FindOperation("SetMood")->argument, ArgumentKind::Enum);

    const EnumInfo* mood = ClassRegistry::Get().FindEnum(std::type_index(typeid(Mood)));
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(mood->FindName("Giggly")->second, 4);
    EXPECT_EQ(mood->FindValue(1)->first, "Calm");
    // Names are matched by case, and an unknown one gives null.
    EXPECT_EQ(mood->FindName("giggly"), nullptr);
}

} // namespace
