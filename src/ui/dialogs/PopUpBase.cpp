/*
 * Runs the life of a modal pop-up around one list shared by all of them, which decides when the
 * touch dispatcher resumes. Init hides the panel and wires the back key and quit buttons to
 * StartHide; Display lists the pop-up, pauses touches and activates the panel. StartHide launches
 * DelayedHide, which fires onQuit, waits and calls Hide, and Hide takes the pop-up off the list.
 * OnDestroy does the same bookkeeping for a pop-up freed while still listed.
 */
#include "ui/dialogs/PopUpBase.h"

#include "core/ClassName.h"
#include "core/GameActions.h"
#include "input/TouchEventManager.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "ui/TypeRegistrations.h"

#include <algorithm>
#include <typeindex>

namespace Tamboro::Tools {

namespace {

// Every pop-up shown now: the dispatcher is resumed only when the last one goes.
std::vector<platform::Ref<PopUpBase>>& Shown() {
    static std::vector<platform::Ref<PopUpBase>> shown;
    return shown;
}

// Drops references whose pop-up has been freed; a stale one would keep the list from becoming
// empty and so keep touches paused.
void PruneShown() {
    std::erase_if(Shown(), [](const platform::Ref<PopUpBase>& popUp) { return !popUp; });
}

} // namespace

void PopUpBase::Init() {
    MonoSingletonBase::Init();
    sceneObject().SetName(sceneObject().name() + "<" + ShortClassName(std::type_index(typeid(*this))) + ">");
    if (auto* canvas = GameActions::GetComponentHierarchy<platform::Canvas>(&sceneObject())) {
        // With the default offset of 10 the canvas draws at 32767 - 10 = 32757; a pop-up returning
        // a smaller offset draws above it.
        canvas->sortingOrder = TopSortingOrder - OffsetCanvas();
    }
    // The pop-up is not listed yet, so this first hide does not resume a dispatcher that another
    // pop-up has paused.
    Hide();
    if (platform::SceneObject* shownPanel = panel.get()) {
        auto* backRegister = shownPanel->AddComponent<BackButtonRegister>();
        const platform::Ref<PopUpBase> self(this);
        backRegister->backCallback = [self] {
            if (self) {
                self->StartHide();
            }
        };
        if (shownPanel->activeInHierarchy()) {
            backRegister->UnRegister();
        }
        _run->backRegister = backRegister;
    }
    for (const auto& button : buttonsQuit) {
        if (button) {
            const platform::Ref<PopUpBase> self(this);
            button->onClick.AddListener([self] {
                if (self) {
                    self->StartHide();
                }
            });
        }
    }
}

void PopUpBase::Display() {
    MarkShown(true);
    if (auto* touches = TouchEventManager::Instance()) {
        touches->Pause();
    }
    if (platform::SceneObject* shownPanel = panel.get()) {
        shownPanel->SetActive(true);
    }
}

void PopUpBase::Hide() {
    if (platform::SceneObject* shownPanel = panel.get()) {
        shownPanel->SetActive(false);
    }
    MarkShown(false);
}

void PopUpBase::MarkShown(bool shown) {
    PruneShown();
    const platform::Ref<PopUpBase> self(this);
    // Erasing before adding keeps a pop-up in the list at most once, and displaying it again moves
    // it to the newest place. The count tells a real hide from a repeated one: with A and B shown,
    // hiding A leaves touches paused, hiding B resumes them, and hiding B again does nothing to
    // them.
    const bool wasShown = std::erase(Shown(), self) > 0;
    if (shown) {
        Shown().push_back(self);
        // A second Display without a Hide keeps the scope already held.
        if (!_run->focus.holding()) {
            _run->focus = platform::NavigationScope::Hold(sceneObject());
        }
        return;
    }
    _run->focus.Release();
    // Only a pop-up that paused the dispatcher gives it back.
    if (wasShown && Shown().empty()) {
        if (auto* touches = TouchEventManager::Instance()) {
            touches->Resume();
        }
    }
}

bool PopUpBase::shown() const {
    PruneShown();
    // The cast only serves to build a Ref for comparison; the pop-up is not modified through it.
    return std::find(Shown().begin(), Shown().end(),
                     platform::Ref<PopUpBase>(const_cast<PopUpBase*>(this))) != Shown().end();
}

std::vector<PopUpBase*> PopUpBase::ShownPopUps() {
    PruneShown();
    std::vector<PopUpBase*> result;
    for (const auto& popUp : Shown()) {
        result.push_back(popUp.get());
    }
    return result;
}

void PopUpBase::StartHide() {
    if (_run->hiding) {
        return;
    }
    // Set before the routine starts, so a second click or back key during the delay cannot fire
    // onQuit twice.
    _run->hiding = true;
    StartRoutine(DelayedHide());
}

void PopUpBase::ManualHide() {
    StartHide();
}

platform::Routine PopUpBase::DelayedHide() {
    // Set here too because DelayedHide is public and can be started without StartHide.
    _run->hiding = true;
    for (Selector& selector : onQuit) {
        selector.Fire();
    }
    // Withdrawn before the wait, while the panel is still visible, so the back key stops
    // addressing a pop-up that is already leaving.
    if (_run->backRegister) {
        _run->backRegister->UnRegister();
    }
    co_await platform::WaitForSeconds{delayQuit};
    Hide();
    // Cleared only after Hide, so hiding() stays true through the whole delay; PopUpMotion watches
    // it to start its closing clip.
    _run->hiding = false;
}

void PopUpBase::OnDestroy() {
    // A pop-up freed while shown must not leave the scene without touches.
    if (shown()) {
        const platform::Ref<PopUpBase> self(this);
        std::erase(Shown(), self);
        PruneShown();
        if (Shown().empty() && !quit()) {
            if (auto* touches = TouchEventManager::Instance()) {
                touches->Resume();
            }
        }
    }
    MonoSingletonBase::OnDestroy();
}

// Destroys the topmost ancestor, and with it everything else under that root, not just this
// object. The destroyRequested test avoids asking twice when the root is already going.
void PopUpBase::Deinit() {
    MonoSingletonBase::Deinit();
    platform::SceneObject* root = &sceneObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (!root->destroyRequested()) {
        platform::Destroy(root);
    }
}

void RegisterPopUpBaseTypes() {
    // Display and Hide are virtual, so calling them through these member pointers reaches a
    // derived class's override.
    platform::RegisterClass<PopUpBase, MonoSingletonBase>("Tamboro.Tools.PopUpBase")
        .Field("panel", &PopUpBase::panel)
        .Field("delayQuit", &PopUpBase::delayQuit)
        .Field("buttonsQuit", &PopUpBase::buttonsQuit)
        .Field("onQuit", &PopUpBase::onQuit)
        .Operation("Display", &PopUpBase::Display)
        .Operation("Hide", &PopUpBase::Hide)
        .Operation("ManualHide", &PopUpBase::ManualHide);
}

} // namespace Tamboro::Tools
