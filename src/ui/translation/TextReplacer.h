#pragma once

#include "ui/IDialogButton.h"
#include "ui/translation/TextReplacerBase.h"

namespace Tamboro::Tools {

/// A replacer whose value is set from data or by its dialog.
class TextReplacer : public TextReplacerBase, public IDialogButton {
public:
    std::string replaceBy;

    TextReplacer() = default;
    TextReplacer(const TextReplacer& other) = default;

    void ReplaceBy(std::string value) override { replaceBy = std::move(value); }
    const std::string& ReplaceBy() const override { return replaceBy; }
    void InitData() override {}
    void UpdateReplace() override {}

    /// A string data element of its dialog gives the value.
    void OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) override;
    void OnClick(const std::shared_ptr<DialogBox_DataElement>&) override {}
};

} // namespace Tamboro::Tools
