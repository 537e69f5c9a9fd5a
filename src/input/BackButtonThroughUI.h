#pragma once

#include "input/IBackButtonRegister.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

namespace Tamboro::Tools {

/// The back key clicks a button, as a tap on it would.
class BackButtonThroughUI : public IBackButtonRegister {
public:
    platform::Ref<platform::Button> buttonExit;

    BackButtonThroughUI() = default;
    BackButtonThroughUI(const BackButtonThroughUI& other) = default;

    void ToResolve() override;
    void ManualResolve();
    void OnDisable() override;
};

} // namespace Tamboro::Tools
