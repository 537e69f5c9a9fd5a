#pragma once

#include "animation/InteractionController.h"
#include "core/GUIDSelect.h"
#include "game/level/LoadLevel.h"
#include "game/save/EActStatus.h"
#include "input/ITouchable.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/services/EngineState.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// A level's button on the level map: it reads the level's status from the save, shows it with
/// an interaction, and decides what pressing it does (the free level starts the whole game, an
/// open one loads that level alone, a locked one nothing). A level after a won one is open even
/// when the save says otherwise (a save cut short between two writes by an older game), and a
/// level refused at load in this run shows locked.
class ButtonStoryStatus : public platform::Behaviour, public Tools::ITouchable {
public:
    ButtonStoryStatus() = default;
    ButtonStoryStatus(const ButtonStoryStatus& other) = default;

    platform::Ref<LoadLevel> _loadLevel;
    /// The level is open from the start.
    bool freeLevel = false;
    platform::Ref<Tools::InteractionController> _controller;
    Tools::GUIDSelect animationButton_locked;
    Tools::GUIDSelect animationButton_available;
    Tools::GUIDSelect animationButton_win;
    Tools::GUIDSelect animationButton_touch;
    Tools::GUIDSelect animationButton_touchLocked;

    /// Seconds the map must stay still (no transition, pop-up or animation that ends) before a
    /// finished game is told to the rating counter, which may then ask for a rating.
    float calmBeforeCounting = 1.0f;

    /// Set by a won level: a finished game, told to the rating counter once the map has opened
    /// again and its animations have played out. Held for the engine's run only.
    static bool& GameAdded() { return _gameAdded->value; }

    const std::string& levelName() const { return _run->levelName; }

    void Awake() override;
    void OnDestroy() override;

    void Init();
    EActStatus GetStatus();

    std::int32_t IdInterraction() const override { return 0; }
    bool Enabled() const override { return true; }
    void Enabled(bool) override {}
    void OnPress(const Tools::PointerDataPtr& pe) override;

private:
    struct Running {
        std::string levelName;
        /// The level before it in the list; empty for the first.
        std::string previousLevel;
        int subscription = 0;
    };

    void UpdateStatus();
    platform::Routine CountTheGameWhenCalm();
    static bool MapIsCalm();
    void Play(const Tools::GUIDSelect& selection);
    void Unsubscribe();

    platform::RunState<Running> _run;
    struct Flag {
        bool value = false;
    };
    static inline platform::EngineState<Flag> _gameAdded;
};

} // namespace Tamboro::ZibboGloomfen
