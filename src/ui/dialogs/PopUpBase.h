#pragma once

#include "animation/Selector.h"
#include "core/MonoSingleton.h"
#include "input/BackButtonRegister.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationScope.h"

#include <vector>

namespace Tamboro::Tools {

/// A hand-made modal panel, a singleton per concrete class. Shown, it keeps touches from the
/// scene (the touch dispatcher is paused while any pop-up is shown), holds the arrows and Enter
/// inside itself (focus goes back where it was when it hides) and takes the back key; a
/// quit button, the back key or ManualHide fire onQuit and hide it after delayQuit seconds.
/// Its canvas draws at 32767 - OffsetCanvas, above every dialog box.
class PopUpBase : public MonoSingleton<PopUpBase> {
public:
    static constexpr int TopSortingOrder = 32767;

    platform::Ref<platform::SceneObject> panel;
    float delayQuit = 0.5f;
    std::vector<platform::Ref<platform::Button>> buttonsQuit;
    std::vector<Selector> onQuit;

    PopUpBase() = default;
    PopUpBase(const PopUpBase& other) = default;

    virtual int OffsetCanvas() const { return 10; }
    /// Pauses the touch dispatcher and shows the panel.
    virtual void Display();
    /// Fires onQuit, withdraws the back-key registration, waits delayQuit, hides. One hide runs at
    /// a time; a request during it is ignored.
    virtual platform::Routine DelayedHide();
    /// Hides the panel; the touch dispatcher goes on once no pop-up is shown.
    virtual void Hide();
    /// Starts the delayed hide; for buttons and events of the scene data.
    void ManualHide();

    bool shown() const;
    bool hiding() const { return _run->hiding; }
    BackButtonRegister* backRegister() const { return _run->backRegister.get(); }
    /// The pop-ups shown now, oldest first.
    static std::vector<PopUpBase*> ShownPopUps();

protected:
    void Init() override;
    void Deinit() override;
    void OnDestroy() override;

private:
    struct Run {
        platform::Ref<BackButtonRegister> backRegister;
        platform::NavigationScope focus;
        bool hiding = false;
    };
    void StartHide();
    void MarkShown(bool shown);

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
