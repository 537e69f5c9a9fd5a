/*
 * Fills placeholders in a label from one or more replacers. Start elects one replacer, which
 * captures the unreplaced texts and gathers the list; its LateUpdate then asks for fresh values
 * and rewrites the label each frame, while the others only supply their values.
 */
#include "ui/translation/TextReplacerBase.h"

#include "core/GameActions.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

#include <algorithm>

namespace Tamboro::Tools {

std::string TextReplacerBase::ReplaceAll(std::string text, const std::string& what, const std::string& by) {
    // An empty search text matches at every position, so the loop below would never end.
    if (what.empty()) {
        return text;
    }
    // The search resumes behind the inserted text, so a value containing the placeholder is not
    // expanded again: replacing {0} by a{0} in x{0} gives xa{0} and stops.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size())) {
        text.replace(at, what.size(), by);
    }
    return text;
}

void TextReplacerBase::Start() {
    std::vector<TextReplacerBase*> found =
        GameActions::GetComponentsHierarchy<TextReplacerBase>(&sceneObject());
    // The election relies on Start running one after another: a replacer that has not started yet
    // normally still has isFirst false and does not object.
    isFirst = std::none_of(found.begin(), found.end(),
                           [this](const TextReplacerBase* other) { return other != this && other->isFirst; });
    area = platform::Ref<platform::TextLabel>(GetComponent<platform::TextLabel>());
    tmpArea = platform::Ref<platform::Text>(GetComponent<platform::Text>());
    if (isFirst) {
        if (platform::TextLabel* label = area.get()) {
            initialText = label->text;
        }
        if (platform::Text* label = tmpArea.get()) {
            initialTmpText = label->text;
        }
        const auto own =
            std::find_if(found.begin(), found.end(), [this](const auto* r) { return r != this; });
        replacers.assign(own, found.end());
    }
    // Runs for every replacer, elected or not, and after area and tmpArea are set, so an override
    // can use them.
    InitData();
}

void TextReplacerBase::LateUpdate() {
    if (!isFirst) {
        return;
    }
    // Comes before ReplaceBy is read, so this frame's value is the one inserted.
    UpdateReplace();
    std::string text = ReplaceAll(initialText, toReplace, ReplaceBy());
    std::string tmpText = ReplaceAll(initialTmpText, toReplace, ReplaceBy());
    for (const auto& reference : replacers) {
        if (TextReplacerBase* other = reference.get()) {
            other->UpdateReplace();
            // Replacements are chained on the same text: "{0} of {1}" with 3 and 10 becomes "3 of
            // {1}", then "3 of 10". If two replacers share a placeholder, the earlier one uses up
            // all its occurrences.
            text = ReplaceAll(std::move(text), other->toReplace, other->ReplaceBy());
            tmpText = ReplaceAll(std::move(tmpText), other->toReplace, other->ReplaceBy());
        }
    }
    if (platform::TextLabel* label = area.get()) {
        label->text = std::move(text);
    }
    if (platform::Text* label = tmpArea.get()) {
        label->SetText(tmpText);
    }
}

void RegisterTextReplacerBaseTypes() {
    platform::RegisterClass<TextReplacerBase, platform::Behaviour>("Tamboro.Tools.TextReplacerBase")
        .Field("toReplace", &TextReplacerBase::toReplace)
        .Field("area", &TextReplacerBase::area)
        .Field("tmpArea", &TextReplacerBase::tmpArea)
        .Field("initialText", &TextReplacerBase::initialText)
        .Field("initialTmpText", &TextReplacerBase::initialTmpText)
        .Field("isFirst", &TextReplacerBase::isFirst)
        .Field("replacers", &TextReplacerBase::replacers);
}

} // namespace Tamboro::Tools
