#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/ui/Text.h"

#include <string>

namespace Tamboro::Tools {

/// Shrinks an interface label's font, no smaller than `minimumSize`, until its text takes one
/// line of its rectangle: a button's word that runs long in some language stays on the button.
class LabelFit : public platform::Behaviour {
public:
    platform::Ref<platform::Text> label;
    int minimumSize = 20;

    LabelFit() = default;
    LabelFit(const LabelFit& other) = default;

    void LateUpdate() override;

private:
    struct Run {
        std::string text;
        float width = 0.0f;
        int authoredSize = 0;
        int fittedSize = 0;
    };
    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
