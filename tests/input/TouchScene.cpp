/*
 * Supplies the scene and the recording targets for the touch tests. The dispatcher calls a target,
 * which writes one line into the scene's shared list, and Take() hands that list to the test, so
 * the lines keep the order of the calls across targets. The pointer given to each target refers to
 * a member of the scene, which therefore has to outlive the dispatcher's last call.
 */
#include "TouchScene.h"

#include "platform/object/SceneObject.h"

namespace touch_testing {

// The enum value is the index, so the names must stay in the order of TypeEvent: 3 gives "Press".
std::string KindName(PointerData::TypeEvent type) {
    static const char* const names[] = {"Release", "Drag", "Stay", "Press", "ForcePress", "Cancel"};
    return names[static_cast<int>(type)];
}

namespace {
std::string Describe(const std::string& who, const PointerDataPtr& pe) {
    return who + " " + KindName(pe->Type()) + " " + std::to_string(pe->IdPointer());
}
} // namespace

// Adds two entries per press, so press n has its position at 2n and its normal at 2n + 1.
void Target::OnPress(const PointerDataPtr& pe) {
    idInterraction = pe->IdPointer();
    pressHits.push_back(pe->HitPosition());
    pressHits.push_back(pe->HitNormal());
    lines->push_back(Describe(name(), pe));
}

// Leaves both events on the first call without comparing the pointer id with idInterraction.
void Target::OnRelease(const PointerDataPtr& pe) {
    TouchEventManager::Instance()->OnRelease().Remove(ReleaseHandler());
    TouchEventManager::Instance()->OnDrag().Remove(DragHandler());
    lines->push_back(Describe(name(), pe));
}

void Target::OnDrag(const PointerDataPtr& pe) {
    lines->push_back(Describe(name(), pe));
}

void PressOnly::OnPress(const PointerDataPtr& pe) {
    lines->push_back(Describe(name(), pe));
}

TouchScene::TouchScene() {
    auto* eye = CreateObject("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = eye->AddComponent<platform::Camera>();
    manager = TouchEventManager::Instance();
}

TouchScene::~TouchScene() {
    // Targets still holding a press get the cancel of the dispatcher's shutdown while the lines
    // they write into are alive.
    engine().Shutdown();
}

glm::vec2 TouchScene::ScreenOf(glm::vec3 world) const {
    return glm::vec2(camera->WorldToScreenPoint(world));
}

platform::SceneObject* TouchScene::Flat(const std::string& name, glm::vec3 position,
                                        platform::SceneObject* parent) {
    auto* object = CreateObject(name);
    if (parent != nullptr) {
        object->SetParentObject(parent);
    }
    // Set after the parent, so that the position is where the object ends up, whatever the
    // parent's own place.
    object->transform().SetPosition(position);
    object->AddComponent<platform::BoxCollider2D>();
    return object;
}

platform::SceneObject* TouchScene::Solid(const std::string& name, glm::vec3 position,
                                         platform::SceneObject* parent) {
    auto* object = CreateObject(name);
    if (parent != nullptr) {
        object->SetParentObject(parent);
    }
    object->transform().SetPosition(position);
    object->AddComponent<platform::BoxCollider>();
    return object;
}

Target* TouchScene::AddTarget(platform::SceneObject* object) {
    auto* target = object->AddComponent<Target>();
    target->lines = &lines;
    return target;
}

// Leaves the finger down; the caller lifts it before tapping again.
void TouchScene::TapCentre() {
    TouchDown(0, centre);
    StepFrames(1);
}

Lines TouchScene::Take() {
    return std::exchange(lines, {});
}

} // namespace touch_testing
