#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

namespace Tamboro::Ads {

/// The menu's badge for the maker's other apps: hidden until the panel's assets are cached and
/// loaded, then its picture is the stamp's; a tap opens the panel behind the parental gate.
class AdsStamp : public platform::Behaviour {
public:
    platform::Ref<platform::Image> _stampImage;

    AdsStamp() = default;
    AdsStamp(const AdsStamp& other) = default;

    static bool Ready();
    void LoadAdsPanel();
    void SetAsReady();
    /// Asks the gate, then shows the panel; a tap before the panel is ready does nothing.
    void DisplayAdsPanel();
    void OnControlPass(bool pass);

    void Awake() override;
};

} // namespace Tamboro::Ads
