#include "platform/object/Behaviour.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

class Shape : public Behaviour {};
class Circle : public Shape {};
// Derived from a registered class without being registered itself.
class Ring final : public Circle {};
// A second base, so the answer needs a pointer adjustment away from the component.
class Clickable {
public:
    virtual ~Clickable() = default;
    int clicks = 0;
};
class Knob final : public Shape, public Clickable {};
class Stray final : public Component {};

const auto registration = RegisterClass<Shape, Behaviour>("Tests.Cast.Shape");
const auto registration2 = RegisterClass<Circle, Shape>("Tests.Cast.Circle");

template <class T> void ExpectSameAsDynamicCast(const SceneObject& object) {
    std::vector<T*> expected;
    for (const auto& component : object.components()) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            expected.push_back(found);
        }
    }
    // Twice: the first answer fills the remembered table, the second reads it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(object.GetComponents<T>(), expected) << typeid(T).name() << " pass " << pass;
        EXPECT_EQ(object.GetComponent<T>(), expected.empty() ? nullptr : expected.front())
            << typeid(T).name() << " pass " << pass;
    }
}

TEST(ComponentCastTest, AnswersAsDynamicCastAcrossTheHierarchy) {
    // One object per component type, each asked every question: hits, misses, a derived class,
    // an unregistered class and a cross-cast to a second base.
    std::vector<std::unique_ptr<SceneObject>> objects;
    const auto make = [&](auto component) {
        objects.push_back(SceneObject::CreateDetached());
        objects.back()->AddComponent(std::move(component));
    };
    make(std::make_unique<Shape>());
    make(std::make_unique<Circle>());
    make(std::make_unique<Ring>());
    make(std::make_unique<Knob>());
    make(std::make_unique<Stray>());
    for (const auto& object : objects) {
        ExpectSameAsDynamicCast<Component>(*object);
        ExpectSameAsDynamicCast<Behaviour>(*object);
        ExpectSameAsDynamicCast<Shape>(*object);
        ExpectSameAsDynamicCast<Circle>(*object);
        ExpectSameAsDynamicCast<Ring>(*object);
        ExpectSameAsDynamicCast<Knob>(*object);
        ExpectSameAsDynamicCast<Clickable>(*object);
        ExpectSameAsDynamicCast<Stray>(*object);
    }
}

TEST(ComponentCastTest, MixedObjectFindsEachInOrder) {
    auto object = SceneObject::CreateDetached();
    auto* stray = object->AddComponent<Stray>();
    auto* ring = object->AddComponent<Ring>();
    auto* knob = object->AddComponent<Knob>();
    auto* circle = object->AddComponent<Circle>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(object->GetComponent<Stray>(), stray);
        EXPECT_EQ(object->GetComponent<Shape>(), ring);
        EXPECT_EQ(object->GetComponents<Circle>(), (std::vector<Circle*>{ring, circle}));
        Clickable* clickable = object->GetComponent<Clickable>();
        ASSERT_EQ(clickable, static_cast<Clickable*>(knob));
        clickable->clicks = 3;
        EXPECT_EQ(knob->clicks, 3);
    }
}

} // namespace
