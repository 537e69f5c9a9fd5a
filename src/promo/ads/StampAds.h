#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace Tamboro::Ads {

/// A stamp that opens a given frame; its button answers once the frame is set.
class StampAds : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> mainFrame;

    StampAds() = default;
    StampAds(const StampAds& other) = default;

    void OnTouch();
    void Awake() override;
};

} // namespace Tamboro::Ads
