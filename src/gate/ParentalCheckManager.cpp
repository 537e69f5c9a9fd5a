/*
 * Runs the parental gate: an adult enters a year of birth digit by digit, and the age it gives
 * must fall in a set range. NewControl stores the asker's callback and opens the panel, the keys
 * fill the answer slots, and the last digit starts a delayed check. A right answer hides the
 * panel, and DelayedHide reports the result after the hiding. The type in the run state tells
 * whether a check is open, and a check number that rises at each start and reset lets waiting
 * routines see that theirs is over.
 */
#include "gate/ParentalCheckManager.h"

#include "core/GameActions.h"
#include "gate/TypeRegistrations.h"
#include "platform/device/LocalClock.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Tamboro::Tools {

namespace {

// Below the object only, inactive objects included, as the templates may hide their labels.
template <class T> T* FirstBelow(const platform::SceneObject& from) {
    for (const auto& child : from.children()) {
        if (T* found = child->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void ParentalCheckManager::Init() {
    PopUpBase::Init();
    _run->answersIndex = 0;
    BuildSlots();
    BuildKeys();
    if (platform::SceneObject* eraseObject = buttonErase.get()) {
        if (auto* erase = eraseObject->GetComponentInChildren<platform::Button>(true)) {
            const platform::Ref<ParentalCheckManager> self(this);
            erase->onClick.AddListener([self] {
                if (self) {
                    self->EraseAnswer();
                }
            });
        }
    }
    // None marks the gate as idle, the only state in which NewControl accepts a request.
    _run->type = TypeCheck::None;
}

// The root's first child serves as the template: it is copied once per answer slot, then removed.
void ParentalCheckManager::BuildSlots() {
    platform::SceneObject* root = rootAnswers.get();
    if (root == nullptr || root->children().empty()) {
        return;
    }
    platform::SceneObject* slotTemplate = root->children().front().get();
    for (std::size_t i = 0; i < _run->answers.size(); ++i) {
        platform::SceneObject* copy = platform::Instantiate(*slotTemplate, &root->transform());
        if (copy == nullptr) {
            // The slot then keeps empty references, which AddAnswer and ClearSlot test for.
            continue;
        }
        copy->SetName(std::to_string(i));
        AnswerButton& slot = _run->answers[i];
        if (auto* image = FirstBelow<platform::Image>(*copy)) {
            slot.marker = &image->sceneObject();
        }
        slot.number = copy->GetComponentInChildren<platform::Text>(true);
        ClearSlot(slot);
    }
    platform::Destroy(slotTemplate);
    slotTemplate->SetActive(false);
}

void ParentalCheckManager::BuildKeys() {
    platform::SceneObject* root = rootButtons.get();
    if (root == nullptr || root->children().empty()) {
        return;
    }
    platform::SceneObject* keyTemplate = root->children().front().get();
    const platform::Ref<ParentalCheckManager> self(this);
    for (int digit = 0; digit <= 9; ++digit) {
        platform::SceneObject* copy = platform::Instantiate(*keyTemplate, &root->transform());
        if (copy == nullptr) {
            continue;
        }
        copy->SetName(std::to_string(digit));
        if (auto* label = copy->GetComponentInChildren<platform::Text>(true)) {
            label->SetText(copy->name());
        }
        if (auto* button = copy->GetComponentInChildren<platform::Button>(true)) {
            // The digit is captured by value, so each key keeps its own number after the loop
            // moves on.
            button->onClick.AddListener([self, digit] {
                if (self) {
                    self->AddAnswer(digit);
                }
            });
        }
    }
    platform::Destroy(keyTemplate);
    // Out of the layout at once; the object itself goes at the end of the frame.
    keyTemplate->SetActive(false);
}

// A request made while another check is open is dropped, and its callback is never called.
void ParentalCheckManager::NewControl(ControlCheck check) {
    if (_run->type != TypeCheck::None) {
        return;
    }
    _run->cb = std::move(check);
    Control(TypeCheck::Simple);
}

// As the simple form, but the given values are kept and handed back with the result.
void ParentalCheckManager::NewControl(ControlCheck_Datas check, std::vector<std::any> d) {
    if (_run->type != TypeCheck::None) {
        return;
    }
    _run->cbDatas = std::move(check);
    _run->datas = std::move(d);
    Control(TypeCheck::Datas);
}

void ParentalCheckManager::Control(TypeCheck t) {
    // Shown before the watch starts, because WatchPanel takes an inactive panel for a dismissed
    // check.
    Display();
    _run->type = t;
    _run->rightAnswer = false;
    StartRoutine(WatchPanel(++_run->check));
}

// Frees the gate when the panel goes away without the check being finished, and the asker then
// gets no answer. If DelayedHide has already reset the state, the number has moved on and this
// does nothing, even when a callback has opened a new check.
platform::Routine ParentalCheckManager::WatchPanel(std::uint64_t check) {
    const platform::Ref<platform::SceneObject> watched = panel;
    co_await platform::WaitUntil{[&] { return !watched || !watched->activeInHierarchy(); }};
    if (_run->check == check) {
        Reset();
    }
}

void ParentalCheckManager::AddAnswer(int value) {
    // Once all slots are full, further digits are ignored.
    if (_run->answersIndex >= static_cast<int>(_run->answers.size())) {
        return;
    }
    AnswerButton& slot = _run->answers[static_cast<std::size_t>(_run->answersIndex)];
    slot.value = value;
    if (platform::SceneObject* marker = slot.marker.get()) {
        marker->SetActive(false);
    }
    if (platform::Text* number = slot.number.get()) {
        number->SetText(std::to_string(value));
        number->sceneObject().SetActive(true);
    }
    // The last digit triggers the check by itself; there is no confirm key here. The current
    // number goes along so that the wait belongs to this check alone.
    if (++_run->answersIndex == static_cast<int>(_run->answers.size())) {
        StartRoutine(DelayedCheck(_run->check));
    }
}

platform::Routine ParentalCheckManager::DelayedCheck(std::uint64_t check) {
    co_await platform::WaitForSeconds{delayCheck};
    // A check dismissed during the wait has nothing left to check.
    if (_run->check == check && _run->type != TypeCheck::None) {
        CheckAnswers();
    }
}

// An empty slot holds 0 and shows its marker in place of the number.
void ParentalCheckManager::ClearSlot(AnswerButton& slot) {
    slot.value = 0;
    if (platform::SceneObject* marker = slot.marker.get()) {
        marker->SetActive(true);
    }
    if (platform::Text* number = slot.number.get()) {
        number->SetText("0");
        number->sceneObject().SetActive(false);
    }
}

void ParentalCheckManager::EraseAnswer() {
    // The index points at the next free slot, so stepping back lands on the last digit entered.
    // With nothing entered it stays at 0 and clears the first slot again.
    _run->answersIndex = std::max(0, _run->answersIndex - 1);
    ClearSlot(_run->answers[static_cast<std::size_t>(_run->answersIndex)]);
}

void ParentalCheckManager::CheckAnswers() {
    int year = 0;
    for (const AnswerButton& slot : _run->answers) {
        // Digits join from the left: 1, 9, 8, 5 gives 1, 19, 198, 1985.
        year = year * 10 + slot.value;
    }
    // Only the years are compared, not the birthday: 1985 entered in 2024 counts as 39. Both ends
    // of the range pass.
    const float age = static_cast<float>(platform::LocalClock::Now().year - year);
    if (yearRange.min <= age && age <= yearRange.max) {
        // Set before the hiding starts, as DelayedHide reads it to tell the asker whether the
        // check passed.
        _run->rightAnswer = true;
        for (Selector& selector : onRightAnswer) {
            selector.Fire();
        }
        ManualHide();
        return;
    }
    for (Selector& selector : onWrongAnswer) {
        selector.Fire();
    }
    // One erase per slot empties them all and brings the index back to 0. The check stays open, so
    // another year can be tried.
    for (std::size_t i = 0; i < _run->answers.size(); ++i) {
        EraseAnswer();
    }
}

platform::Routine ParentalCheckManager::DelayedHide() {
    // The asker hears the result only after the base class has finished hiding; hiding without a
    // right answer reports false.
    co_await PopUpBase::DelayedHide();
    // Taken before the call: the callback may ask the gate again.
    const TypeCheck type = _run->type;
    const bool pass = _run->rightAnswer;
    ControlCheck cb = std::move(_run->cb);
    ControlCheck_Datas cbDatas = std::move(_run->cbDatas);
    std::vector<std::any> datas = std::move(_run->datas);
    // Reset comes before the callbacks: it sets the type back to None, without which a new request
    // made inside a callback would be dropped.
    Reset();
    if (type == TypeCheck::Datas && cbDatas) {
        cbDatas(pass, datas);
    } else if (type == TypeCheck::Simple && cb) {
        cb(pass);
    }
}

// Drops the stored callbacks without calling them, so whoever needs them must move them out first,
// as DelayedHide does.
void ParentalCheckManager::Reset() {
    _run->type = TypeCheck::None;
    for (AnswerButton& slot : _run->answers) {
        ClearSlot(slot);
    }
    _run->answersIndex = 0;
    _run->cbDatas = nullptr;
    _run->datas.clear();
    _run->cb = nullptr;
    _run->rightAnswer = false;
    // Makes any WatchPanel or DelayedCheck still waiting out of date.
    ++_run->check;
}

// Disabling abandons an open check, so the gate is idle when it comes back.
void ParentalCheckManager::OnDisable() {
    Reset();
}

void RegisterParentalCheckManagerTypes() {
    platform::RegisterEnum<ParentalCheckManager::TypeCheck>(
        "Tamboro.Tools.ParentalCheckManager.TypeCheck", {{"None", ParentalCheckManager::TypeCheck::None},
                                                         {"Simple", ParentalCheckManager::TypeCheck::Simple},
                                                         {"Datas", ParentalCheckManager::TypeCheck::Datas}});
    platform::RegisterClass<ParentalCheckManager, PopUpBase>("Tamboro.Tools.ParentalCheckManager")
        .Field("rootAnswers", &ParentalCheckManager::rootAnswers)
        .Field("rootButtons", &ParentalCheckManager::rootButtons)
        .Field("buttonErase", &ParentalCheckManager::buttonErase)
        .Field("yearRange", &ParentalCheckManager::yearRange)
        .Field("delayCheck", &ParentalCheckManager::delayCheck)
        .Field("onWrongAnswer", &ParentalCheckManager::onWrongAnswer)
        .Field("onRightAnswer", &ParentalCheckManager::onRightAnswer)
        .Operation("AddAnswer", &ParentalCheckManager::AddAnswer)
        .Operation("EraseAnswer", &ParentalCheckManager::EraseAnswer);
}

} // namespace Tamboro::Tools
