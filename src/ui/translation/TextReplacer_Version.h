#pragma once

#include "ui/translation/TextReplacerBase.h"

namespace Tamboro::Tools {

/// The build's version, from the packaged text resource "version".
class TextReplacer_Version : public TextReplacerBase {
public:
    std::string replaceBy;

    TextReplacer_Version() = default;
    TextReplacer_Version(const TextReplacer_Version& other) = default;

    void ReplaceBy(std::string value) override { replaceBy = std::move(value); }
    const std::string& ReplaceBy() const override { return replaceBy; }
    void InitData() override;
    void UpdateReplace() override {}
};

} // namespace Tamboro::Tools
