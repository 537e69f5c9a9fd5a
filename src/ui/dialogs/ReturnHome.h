#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace Tamboro::ZibboPub {

/// Closes a panel: deactivates `root`, on a call or when the back key goes down (not while the
/// screen is covered).
class ReturnHome : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> root;

    ReturnHome() = default;
    ReturnHome(const ReturnHome& other) = default;

    void OnTouch();
    void Update() override;
};

} // namespace Tamboro::ZibboPub
