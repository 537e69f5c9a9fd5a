/*
 * Builds a parental gate's object tree in code, fixes the device clock, and gives tests helpers
 * that act on it as a player would. The constructor makes one slot template and one key template,
 * hands them to the manager and steps a frame. It then collects the digit keys that the manager
 * made. Ask opens a request whose result lands in `answer`, Type enters a year, and tests must
 * step further before that answer arrives.
 */
#include "GateScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gate_testing {

using namespace platform;

namespace {
SceneObject* Child(SceneObject& parent, const std::string& name, SceneObject* (*make)(const std::string&)) {
    SceneObject* child = make(name);
    child->SetParentObject(&parent);
    child->AddComponent<RectTransform>();
    return child;
}
} // namespace

GateScene::GateScene() {
    SetToday(2024);
    // It captures nothing, so it converts to the plain function pointer that Child takes.
    const auto make = [](const std::string& name) { return World::Current().CreateObject(name); };
    SceneObject* root = make("Gate");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    SceneObject* panel = Child(*root, "Panel", make);
    SceneObject* answers = Child(*panel, "Answers", make);
    SceneObject* slot = Child(*answers, "Slot", make);
    slot->AddComponent<Image>();
    Child(*slot, "Marker", make)->AddComponent<Image>();
    Child(*slot, "Digit", make)->AddComponent<Text>();
    SceneObject* keys = Child(*panel, "Keys", make);
    SceneObject* key = Child(*keys, "Key", make);
    key->AddComponent<Image>();
    key->AddComponent<Button>();
    Child(*key, "Label", make)->AddComponent<Text>();
    SceneObject* erase = Child(*panel, "Erase", make);
    _erase = erase->AddComponent<Button>();
    SceneObject* quit = Child(*panel, "Quit", make);

    auto* made = root->AddComponent<Tamboro::Tools::ParentalCheckManager>();
    made->panel = panel;
    made->rootAnswers = answers;
    made->rootButtons = keys;
    made->buttonErase = erase;
    made->buttonsQuit.emplace_back(quit->AddComponent<Button>());
    gate = Tamboro::Tools::ParentalCheckManager::Instance();
    EXPECT_EQ(gate, made);
    // The references above must be set before this frame, because the finished keys are looked up
    // right after it.
    StepFrames(1);
    for (const auto& child : keys->children()) {
        // Inactive children are skipped because std::stoi throws on a name such as the template's
        // "Key". A key named "7" lands in _keys[7].
        if (child->activeSelf()) {
            _keys[std::stoi(child->name())] = child->GetComponent<Button>();
        }
    }
}

GateScene::~GateScene() {
    // The test time is static and would outlive this fixture, so it is cleared for the next test.
    LocalClock::SetTestTime(std::nullopt);
}

void GateScene::SetToday(int year, int month, int day, int hour, int minute) {
    LocalClock::SetTestTime(LocalDateTime::Of(year, month, day, hour, minute));
}

void GateScene::PressKey(int digit) {
    ASSERT_NE(_keys[digit], nullptr);
    _keys[digit]->Press();
}

void GateScene::PressErase() {
    _erase->Press();
}

void GateScene::Type(const std::string& year) {
    for (const char c : year) {
        PressKey(c - '0');
    }
    // Enough for the check to run, but a right answer is reported only after the panel has hidden,
    // so tests step about 0.6 s more.
    StepSeconds(0.2f);
}

void GateScene::PressBack() {
    KeyDown(Key::Escape);
    StepFrames(1);
    KeyUp(Key::Escape);
    StepFrames(1);
}

bool GateScene::PanelShown() const {
    const SceneObject* panel = gate->panel.get();
    return panel != nullptr && panel->activeInHierarchy();
}

void GateScene::Ask() {
    // Clearing first keeps an earlier result from passing for this one; if the gate is busy and
    // ignores the request, `answer` stays empty.
    answer.reset();
    gate->NewControl([this](bool pass) { answer = pass; });
}

std::string GateScene::Slots() const {
    std::string shown;
    for (const auto& slot : gate->answers()) {
        const Text* number = slot.number.get();
        const SceneObject* marker = slot.marker.get();
        const bool digitShown = number != nullptr && number->sceneObject().activeSelf();
        // A slot shows either its marker or its digit, never both or neither.
        EXPECT_EQ(marker != nullptr && marker->activeSelf(), !digitShown);
        shown += digitShown ? number->text : "_";
    }
    return shown;
}

int GateScene::Opened() {
    return log().Count(LogLevel::Message, "not opened:");
}

} // namespace gate_testing
