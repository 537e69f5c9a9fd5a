#pragma once

#include "animation/Selector.h"
#include "ui/translation/TextReplacerBase.h"

#include <vector>

namespace Tamboro::Tools {

/// Gives a link of its rich label an identifier of its own (the placeholder stands where the
/// link's identifier goes) and fires its selectors when the primary pointer goes down on it.
class TextReplacer_Interaction : public TextReplacerBase {
public:
    std::string replaceBy;
    std::vector<Selector> interactions;
    bool isCanvasOverlay = false;

    TextReplacer_Interaction() = default;
    TextReplacer_Interaction(const TextReplacer_Interaction& other) = default;

    void ReplaceBy(std::string value) override { replaceBy = std::move(value); }
    const std::string& ReplaceBy() const override { return replaceBy; }
    void InitData() override;
    void UpdateReplace() override;
};

} // namespace Tamboro::Tools
