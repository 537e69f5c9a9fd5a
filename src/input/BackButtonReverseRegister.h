#pragma once

#include "input/IBackButtonRegister.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <vector>

namespace Tamboro::Tools {

/// Hides its objects when enabled and shows them on the back key; it then stays off the stack
/// until Reload.
class BackButtonReverseRegister : public IBackButtonRegister {
public:
    std::vector<platform::Ref<platform::SceneObject>> toRegister;

    void OnEnable() override;
    void ToResolve() override;
    void ManualResolve();
    void Reload();

private:
    void SetAll(bool active);
};

} // namespace Tamboro::Tools
