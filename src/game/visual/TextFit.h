#pragma once

#include "platform/drawing/TextLabel.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Shrinks a wrapping text until it takes no more than `maxLines` lines at its width, and no
/// further than `minimumSize`: a long translation stays one big line rather than breaking in
/// the middle of a word of a script that needs no spaces, or growing past its box.
class TextFit : public platform::Behaviour {
public:
    platform::Ref<platform::TextLabel> label;
    int maxLines = 1;
    int minimumSize = 40;

    TextFit() = default;
    TextFit(const TextFit& other) = default;

    void Update() override;

private:
    struct Run {
        std::string text;
        int authoredSize = 0;
        int fittedSize = 0;
        float width = 0.0f;
    };
    platform::RunState<Run> _run;
};

} // namespace Tamboro::ZibboGloomfen
