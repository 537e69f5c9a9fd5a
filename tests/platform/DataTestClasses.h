/*
 * Declares the types whose members are filled from data and then inspected by tests. Kitchen
 * carries the values and references, and it also notes which hooks and operations ran. Step and
 * the recipes are what it nests or refers to. The names used in data come from the registrations
 * in the source file, not from these declarations.
 */
#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Classes that the test content folder (tests/content/) names: one of every kind of value and
// reference a data file can hold.
namespace data_tests {

// The values are neither zero-based nor consecutive, so a value cannot be confused with its
// position in the list.
enum class Mood { Calm = 1, Giggly = 4 };

struct Step {
    int threshold = 0;
    std::string label;
    std::vector<int> values;
};

class Recipe : public platform::DataAsset {
public:
    int servings = 1;
    std::vector<std::string> items;
    platform::Ref<Recipe> next;
};

// A Ref to Recipe can also be given one of these, which exercises references to a derived type.
class SpicyRecipe final : public Recipe {
public:
    float heat = 0.5f;
};

// Several defaults differ from zero, such as count 7, speed 1.5 and small 3, so a field that was
// never set can be told from one set to zero.
class Kitchen : public platform::Behaviour {
public:
    bool flag = false;
    int count = 7;
    float speed = 1.5f;
    double precise = 0.25;
    unsigned char small = 3;
    std::uint64_t big = 0;
    std::string label = "default";
    Mood mood = Mood::Calm;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat rotation{1, 0, 0, 0};
    platform::Color colour;
    platform::Rect area;
    platform::AnimationCurve curve;
    std::vector<float> weights;
    std::map<std::string, int> scores;
    Step step;
    std::vector<Step> steps;
    // Null until something fills it, unlike step, which always exists.
    std::shared_ptr<Step> shared;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Kitchen> other;
    platform::Ref<platform::Transform> anchor;
    platform::Ref<Recipe> recipe;
    platform::Ref<platform::SceneObject> prefab;
    std::vector<platform::Ref<platform::Behaviour>> listeners;
    platform::SceneEvent onReady;

    // Filled by Ring alone; the other operations show their effect in the field they change.
    std::vector<std::string> calls;
    // Counts this kitchen's Update calls, whereas HookLog is shared by all.
    int updates = 0;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Ring() { calls.push_back("Ring"); }
    void Add(int amount) { count += amount; }
    void SetLabel(const std::string& text) { label = text; }
    void Feed(Recipe* food) { recipe = food; }
    void SetMood(Mood value) { mood = value; }
    void Vanish();
};

/// Every hook in the order it ran, across all kitchens.
std::vector<std::string>& HookLog();

} // namespace data_tests
