#pragma once

#include "gate/IOpensAddress.h"
#include "platform/object/Behaviour.h"
#include "ui/IDialogButton.h"

#include <string>

namespace Tamboro::Tools {

/// A button that opens a web or store address, through the parental gate unless told not to.
/// In a dialog box, a string data element gives the address.
class LaunchLink : public platform::Behaviour, public IDialogButton, public IOpensAddress {
public:
    std::string link;
    bool useParentalControl = true;

    LaunchLink() = default;
    LaunchLink(const LaunchLink& other) = default;

    void Awake() override;
    void OnClick();
    /// The gate's answer: the address opens only on a pass.
    void ControlResult(bool pass);

    void OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) override;
    void OnClick(const std::shared_ptr<DialogBox_DataElement>& datas) override;
    void RequestOpen() override { OnClick(); }
};

} // namespace Tamboro::Tools
