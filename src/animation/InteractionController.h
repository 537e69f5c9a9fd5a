#pragma once

#include "animation/ControllerOf.h"
#include "animation/InteractionContainer.h"
#include "animation/InteractionPlayer.h"

namespace Tamboro::Tools {

/// A controller of interactions. While it exists it is registered, under its object's name, with
/// the default interactable-template registry, so global selectors reach every live copy.
class InteractionController final : public ControllerOf<InteractionContainer, InteractionPlayer> {
public:
    InteractionController() = default;
    InteractionController(const InteractionController& other) = default;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tamboro::Tools
