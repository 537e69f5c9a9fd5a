#pragma once

#include "platform/drawing/TextLabel.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Puts a value known only while playing in place of a placeholder of its label's text. Of the
/// replacers of one hierarchy, the first to start does the work for all: each frame it rebuilds
/// the label from the text captured at start, so a changed value shows on the next frame.
class TextReplacerBase : public platform::Behaviour {
public:
    std::string toReplace = "{0}";
    /// The world's text label on the object, if any.
    platform::Ref<platform::TextLabel> area;
    /// The interface's label on the object, if any.
    platform::Ref<platform::Text> tmpArea;
    std::string initialText;
    std::string initialTmpText;
    bool isFirst = false;
    std::vector<platform::Ref<TextReplacerBase>> replacers;

    TextReplacerBase() = default;
    TextReplacerBase(const TextReplacerBase& other) = default;

    virtual void ReplaceBy(std::string value) = 0;
    virtual const std::string& ReplaceBy() const = 0;

    void Start() override;
    void LateUpdate() override;

    virtual void InitData() = 0;
    virtual void UpdateReplace() = 0;

    /// Every occurrence of `what` in `text` replaced, exactly and case-sensitively.
    static std::string ReplaceAll(std::string text, const std::string& what, const std::string& by);
};

} // namespace Tamboro::Tools
