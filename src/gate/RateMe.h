#pragma once

#include "gate/IOpensAddress.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <string>

namespace Tamboro::Tools {

/// The older two-question prompt: enjoying the game? then rate it in the store; not enjoying?
/// then send feedback. Both ways out pass the parental gate.
class RateMe : public platform::Behaviour, public IOpensAddress {
public:
    std::string storePageGoogle;
    platform::Ref<platform::SceneObject> container;
    platform::Ref<platform::SceneObject> feedback;
    platform::Ref<platform::SceneObject> enjoy;
    std::string emailAddress;
    std::string subject;
    std::string text;

    RateMe() = default;
    RateMe(const RateMe& other) = default;

    void StartRateMe();
    /// "yes", "no" or "quit"; anything else does nothing.
    void EnjoyResponse(std::string response);
    void FeedBackResponse(std::string response);
    void DelayRateMe();
    /// Says yes to enjoying the game: the way to the store.
    void RequestOpen() override;
    /// The feedback mail: subject and text escaped with blanks as "+".
    std::string FeedbackAddress() const;

private:
    void DisableRateMe();
    void HideRateMe();
};

} // namespace Tamboro::Tools
