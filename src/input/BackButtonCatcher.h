#pragma once

#include "input/IBackButtonRegister.h"

namespace Tamboro::Tools {

/// Swallows back presses: it puts itself back on top each time one reaches it.
class BackButtonCatcher : public IBackButtonRegister {
public:
    void ToResolve() override;
    void ManualResolve();
    void OnDisable() override;
};

} // namespace Tamboro::Tools
