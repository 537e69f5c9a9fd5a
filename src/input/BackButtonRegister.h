#pragma once

#include "input/IBackButtonRegister.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <functional>
#include <vector>

namespace Tamboro::Tools {

/// Closes a panel on the back key: calls backCallback when one is set, else deactivates the
/// objects of toRegister. It stays on the stack when disabled (a hidden panel keeps its place
/// until the press or an UnRegister takes it off).
class BackButtonRegister : public IBackButtonRegister {
public:
    std::vector<platform::Ref<platform::SceneObject>> toRegister;
    /// Set by code (a pop-up hides itself through it); data sets toRegister.
    std::function<void()> backCallback;

    void ToResolve() override;
    void ManualResolve();
    void UnRegister();
};

} // namespace Tamboro::Tools
