/*
 * Sets up a screen, a renderer and an event system for interface tests, builds elements on them
 * and feeds them input. Input helpers queue an event and then step a frame, so its effects can be
 * checked as soon as they return. Button clicks are collected in lines, which tests may also share
 * with their own handlers, and Take empties it between checks.
 */
#include "InterfaceScene.h"

#include "platform/drawing/Screen.h"
#include "platform/ui/GraphicRaycaster.h"

namespace interface_testing {

using namespace platform;

InterfaceScene::InterfaceScene() {
    // This size must agree with the recording backend's and with the fixed offset of (400, 300) in
    // Screen, or canvas points would land on the wrong pixels.
    Screen::SetSize(800, 600);
    engine().SetDrawer(&renderer);
    events = CreateObject("EventSystem")->AddComponent<EventSystem>();
}

InterfaceScene::~InterfaceScene() {
    // The renderer is a member and is destroyed before the base fixture, so the engine must let go
    // of its pointer here.
    engine().SetDrawer(nullptr);
}

Canvas* InterfaceScene::AddCanvas(const std::string& name, int sortingOrder) {
    SceneObject* object = CreateObject(name);
    object->AddComponent<RectTransform>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* InterfaceScene::Element(SceneObject& parent, const std::string& name, glm::vec2 center,
                                       glm::vec2 size) {
    SceneObject* object = CreateObject(name);
    object->SetParentObject(&parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return rect;
}

Image* InterfaceScene::Box(SceneObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                           const Color& color) {
    Image* image = Element(parent, name, center, size)->sceneObject().AddComponent<Image>();
    image->color = color;
    return image;
}

Button* InterfaceScene::AddButton(SceneObject& parent, const std::string& name, glm::vec2 center,
                                  glm::vec2 size) {
    Image* image = Box(parent, name, center, size);
    auto* button = image->sceneObject().AddComponent<Button>();
    button->targetGraphic = image;
    // The name is captured by copy because the click comes long after this call has returned.
    button->onClick.AddListener([this, name] { lines.push_back(name + " clicked"); });
    return button;
}

std::string InterfaceScene::TopHit(glm::vec2 canvasPoint) const {
    const auto hits = GraphicRaycaster::RaycastAll(Screen(canvasPoint));
    return hits.empty() ? std::string() : hits.front().gameObject->name();
}

void InterfaceScene::Press(glm::vec2 canvasPoint) {
    MouseDown(0, Screen(canvasPoint));
    StepFrames(1);
}

void InterfaceScene::MoveTo(glm::vec2 canvasPoint) {
    input().Push({InputEvent::Kind::MouseMove, 0, Screen(canvasPoint), Key::Unknown});
    StepFrames(1);
}

void InterfaceScene::Release(glm::vec2 canvasPoint) {
    MouseUp(0, Screen(canvasPoint));
    StepFrames(1);
}

void InterfaceScene::Tap(glm::vec2 canvasPoint) {
    Press(canvasPoint);
    Release(canvasPoint);
}

// The key is held for one full frame, so the press and the release are handled in separate frames.
void InterfaceScene::PressKey(Key key) {
    KeyDown(key);
    StepFrames(1);
    KeyUp(key);
    StepFrames(1);
}

Lines InterfaceScene::Take() {
    // Swapping with an empty list returns the lines so far and leaves none behind for the next
    // check.
    Lines taken;
    taken.swap(lines);
    return taken;
}

} // namespace interface_testing
