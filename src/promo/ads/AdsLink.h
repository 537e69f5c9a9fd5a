#pragma once

#include "gate/IOpensAddress.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {
class ParentalCheckManager;
}

namespace Tamboro::Ads {

/// A store page's button behind the parental gate. Only the Google Play address is used; the
/// others are kept for other stores.
class AdsLink : public platform::Behaviour, public Tools::IOpensAddress {
public:
    std::string urlGoogle;
    std::string urlIOS;
    std::string urlAmazon;
    std::string url;
    platform::Ref<Tools::ParentalCheckManager> parentalControl;

    AdsLink() = default;
    AdsLink(const AdsLink& other) = default;

    void Awake() override;
    void OnTouch();
    void OnControlPass(bool pass);
    void RequestOpen() override { OnTouch(); }

private:
    /// Takes the address in use and the gate.
    void SetUp();

    bool _setUp = false;
};

} // namespace Tamboro::Ads
