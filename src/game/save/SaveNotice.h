#pragma once

#include "platform/drawing/TextLabel.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/services/EngineState.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Tells the player, once a run, that progress cannot be kept (the save file could not be
/// written): a line of text at the bottom of the view for a few seconds. Play goes on.
class SaveNotice : public platform::Behaviour {
public:
    static constexpr const char* Text =
        "We cannot remember your progress this time, but you can keep playing!";
    /// The line in the player's language: category "Save", entry "CannotKeepProgress" of the
    /// packaged table (Text stands when the table lacks it).
    static constexpr int TextCategory = 8;
    static constexpr int TextEntry = 0;

    /// How long the line stays, in seconds.
    float duration = 6.0f;

    void LateUpdate() override;

    /// Whether it has been shown in this run (by any copy); a run ends with its engine.
    static bool shown() { return _shown->value; }

private:
    struct Run {
        platform::Ref<platform::TextLabel> label;
        float secondsLeft = 0.0f;
    };
    void Show();
    void Place(platform::TextLabel& label) const;

    platform::RunState<Run> _run;
    struct Shown {
        bool value = false;
    };
    static inline platform::EngineState<Shown> _shown;
};

} // namespace Tamboro::ZibboGloomfen
