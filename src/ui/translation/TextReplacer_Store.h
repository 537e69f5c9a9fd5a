#pragma once

#include "ui/translation/TextReplacerBase.h"

namespace Tamboro::Tools {

/// The name of the store the game is sold in.
class TextReplacer_Store : public TextReplacerBase {
public:
    std::string replaceBy = "Google Store";

    TextReplacer_Store() = default;
    TextReplacer_Store(const TextReplacer_Store& other) = default;

    void ReplaceBy(std::string value) override { replaceBy = std::move(value); }
    const std::string& ReplaceBy() const override { return replaceBy; }
    void InitData() override {}
    void UpdateReplace() override {}
};

} // namespace Tamboro::Tools
