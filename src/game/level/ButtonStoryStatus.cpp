/*
 * Links one map button to its level's saved status, and reports a finished game once the map has
 * settled. Awake finds the level's name and its predecessor in the list, then UpdateStatus asks
 * GetStatus and sets both the animation and what LoadLevel will do; OnPress plays feedback and
 * leaves the action to LoadLevel. GetStatus may also write to the save, so reading a status can
 * unlock a level. The GameAdded flag is shared by all buttons: each one waits for the transition
 * to open, and the first to see enough calm clears it.
 */
#include "game/level/ButtonStoryStatus.h"

#include "game/TypeRegistrations.h"
#include "game/level/RefusedLevels.h"
#include "game/save/SaveManager.h"
#include "gate/RateMe_Linker.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "ui/dialogs/PopUpBase.h"
#include "ui/transition/Transition.h"

namespace Tamboro::ZibboGloomfen {
void RegisterButtonStoryStatusTypes() {
    platform::RegisterClass<ButtonStoryStatus, platform::Behaviour>("Tamboro.ZibboGloomfen.ButtonStoryStatus")
        .Field("_loadLevel", &ButtonStoryStatus::_loadLevel)
        .Field("freeLevel", &ButtonStoryStatus::freeLevel)
        .Field("calmBeforeCounting", &ButtonStoryStatus::calmBeforeCounting)
        .Field("_controller", &ButtonStoryStatus::_controller)
        .Field("animationButton_locked", &ButtonStoryStatus::animationButton_locked)
        .Field("animationButton_available", &ButtonStoryStatus::animationButton_available)
        .Field("animationButton_win", &ButtonStoryStatus::animationButton_win)
        .Field("animationButton_touch", &ButtonStoryStatus::animationButton_touch)
        .Field("animationButton_touchLocked", &ButtonStoryStatus::animationButton_touchLocked)
        .Operation("Init", &ButtonStoryStatus::Init);
}

void ButtonStoryStatus::Awake() {
    if (Tools::Transition* transition = Tools::Transition::Instance()) {
        // The handler keeps a Ref, since the transition may outlive the button, and drops its
        // subscription at the first Open so that one button starts at most one wait.
        _run->subscription = transition->transitionEvent.Subscribe(
            [self = platform::Ref<ButtonStoryStatus>(this)](Tools::Transition&,
                                                            const Tools::TransitionEvent& event) {
                ButtonStoryStatus* button = self.get();
                if (button == nullptr || event.state != Tools::Transition::TransitionState::Open) {
                    return;
                }
                button->Unsubscribe();
                if (GameAdded()) {
                    button->StartRoutine(button->CountTheGameWhenCalm());
                }
            });
    }
    const LoadLevel* load = _loadLevel.get();
    const LevelData* list = load != nullptr ? load->levelsToLoad.get() : nullptr;
    // loadFrom names the entry before the level: -1 gives index 0, the first level, and 4 gives
    // index 5. Without a LoadLevel the list is null too, so the 0 is never used as a place.
    const int index = load != nullptr ? load->loadFrom + 1 : 0;
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->levels.size())) {
        // levelName stays empty here, and GetStatus then reports LOCKED without touching the save.
        platform::Log::Error(name() + ": no level of the level list at the place this button names");
    } else {
        _run->levelName = list->levels[static_cast<std::size_t>(index)].scene;
        if (index > 0) {
            _run->previousLevel = list->levels[static_cast<std::size_t>(index - 1)].scene;
        }
    }
    // Runs after the names are set, because GetStatus looks the level up by them.
    UpdateStatus();
}

// The won level's star and the map's animations first play out; a rating prompt the finished
// game may bring never covers them. Every button waits; the first to see the map calm tells the
// rating counter, once. Left before that, the game is told on the next map.
platform::Routine ButtonStoryStatus::CountTheGameWhenCalm() {
    float calm = 0.0f;
    while (calm < calmBeforeCounting) {
        co_await platform::WaitForNextFrame{};
        // One busy frame sets the count back to zero, so the calm must be unbroken: 0.9 seconds of
        // stillness followed by a pop-up start again from nothing.
        calm = MapIsCalm() ? calm + platform::Time::deltaTime() : 0.0f;
    }
    // Checked again after the wait, because another button may have reported the game meanwhile.
    // The flag is cleared before the counter is called and also when there is no counter.
    if (GameAdded()) {
        GameAdded() = false;
        if (Tools::RateMeStarter* counter = Tools::RateMeStarter::Instance()) {
            counter->AddGame();
        }
    }
}

bool ButtonStoryStatus::MapIsCalm() {
    const Tools::Transition* transition = Tools::Transition::Instance();
    if ((transition != nullptr && transition->loading()) || !Tools::PopUpBase::ShownPopUps().empty()) {
        return false;
    }
    for (const platform::ClipPlayer* player : platform::FindObjectsOfType<platform::ClipPlayer>()) {
        const platform::AnimationClip* clip = player->clip.get();
        // Looping clips are ignored; they do not end by themselves, and one idle loop would keep
        // the map from ever counting as calm.
        if (player->isPlaying() && clip != nullptr && !clip->loop) {
            return false;
        }
    }
    return true;
}

void ButtonStoryStatus::OnDestroy() {
    Unsubscribe();
}

// Lets a scene event refresh the button after Awake, bringing the animation and the press action
// back in line with the save.
void ButtonStoryStatus::Init() {
    UpdateStatus();
}

EActStatus ButtonStoryStatus::GetStatus() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr || _run->levelName.empty()) {
        return EActStatus::LOCKED;
    }
    // Comes before any reading or writing of the save, so a refusal shows as locked without
    // changing the stored progress.
    if (RefusedLevels::IsRefused(_run->levelName)) {
        return EActStatus::LOCKED;
    }
    const EActStatus status = save->GetLevelStatus(_run->levelName);
    // Repairs the save where the previous level is WIN but this one is still LOCKED or UNKNOW.
    // AVAILABLE is written back, so later calls return it directly. The first level has no
    // previous name and skips this.
    if ((status == EActStatus::LOCKED || status == EActStatus::UNKNOW) && !_run->previousLevel.empty() &&
        save->GetLevelStatus(_run->previousLevel) == EActStatus::WIN) {
        platform::Log::Message("Level " + _run->levelName + " opens: the level before it is won");
        save->SetLevelStatus(_run->levelName, EActStatus::AVAILABLE);
        return EActStatus::AVAILABLE;
    }
    if (status != EActStatus::UNKNOW) {
        return status;
    }
    // Reached only for a level with no stored status and no won predecessor. The choice is saved,
    // so freeLevel decides it just once.
    const EActStatus first = freeLevel ? EActStatus::AVAILABLE : EActStatus::LOCKED;
    platform::Log::Message("Init Level " + sceneObject().name() + " to " +
                           (first == EActStatus::AVAILABLE ? "AVAILABLE" : "LOCKED"));
    save->SetLevelStatus(_run->levelName, first);
    return first;
}

void ButtonStoryStatus::OnPress(const Tools::PointerDataPtr&) {
    const EActStatus status = GetStatus();
    Play(status == EActStatus::LOCKED ? animationButton_touchLocked : animationButton_touch);
    if (LoadLevel* load = _loadLevel.get()) {
        load->OnClickEvent();
    }
}

void ButtonStoryStatus::UpdateStatus() {
    const EActStatus status = GetStatus();
    LoadLevel* load = _loadLevel.get();
    switch (status) {
    case EActStatus::LOCKED:
        Play(animationButton_locked);
        if (load != nullptr) {
            // A locked button still passes its press to LoadLevel, so this action is what keeps
            // the level from loading.
            load->toDo = LoadLevel::Action::Nothing;
        }
        break;
    case EActStatus::AVAILABLE:
    case EActStatus::WIN:
        Play(status == EActStatus::WIN ? animationButton_win : animationButton_available);
        if (load != nullptr) {
            // Won and available levels differ only in their animation; freeLevel alone chooses
            // between the whole game and the single level.
            load->toDo = freeLevel ? LoadLevel::Action::Game : LoadLevel::Action::Level;
        }
        break;
    default:
        break;
    }
}

void ButtonStoryStatus::Play(const Tools::GUIDSelect& selection) {
    if (Tools::InteractionController* controller = _controller.get()) {
        controller->Play(selection.value);
    }
}

void ButtonStoryStatus::Unsubscribe() {
    // Zero means no subscription. Resetting it below makes a second call harmless, as when
    // OnDestroy follows an Open event.
    if (_run->subscription == 0) {
        return;
    }
    // Not Instance(): no transition is to be made while this button goes.
    auto* transition = dynamic_cast<Tools::Transition*>(
        Tools::ManagedEnvironment::Instance().Get(typeid(Tools::Transition)));
    if (transition != nullptr) {
        transition->transitionEvent.Unsubscribe(_run->subscription);
    }
    _run->subscription = 0;
}

} // namespace Tamboro::ZibboGloomfen
