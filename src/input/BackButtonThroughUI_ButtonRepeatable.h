#pragma once

#include "input/ButtonRepeatable.h"
#include "input/IBackButtonRegister.h"
#include "platform/object/Ref.h"

namespace Tamboro::Tools {

/// The back key presses, releases or leaves a repeatable button, as its flags say.
class BackButtonThroughUI_ButtonRepeatable : public IBackButtonRegister {
public:
    platform::Ref<ButtonRepeatable> buttonExit;
    bool callOnPointerDown = false;
    bool callOnPointerUp = false;
    bool callOnPointerExit = false;

    BackButtonThroughUI_ButtonRepeatable() = default;
    BackButtonThroughUI_ButtonRepeatable(const BackButtonThroughUI_ButtonRepeatable& other) = default;

    void ToResolve() override;
    void ManualResolve();
    void OnDisable() override;
};

} // namespace Tamboro::Tools
