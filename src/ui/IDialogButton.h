#pragma once

#include <memory>

namespace Tamboro::Tools {

struct DialogBox_DataElement;

/// A component that reacts to an element of a dialog box; it gets the element's data element,
/// or null when the element sends none or has none.
class IDialogButton {
public:
    virtual ~IDialogButton() = default;
    virtual void OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) = 0;
    virtual void OnClick(const std::shared_ptr<DialogBox_DataElement>& datas) = 0;
};

} // namespace Tamboro::Tools
