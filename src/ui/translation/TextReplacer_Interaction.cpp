/*
 * Makes a link in a label recognisable by the component's instance id and fires the selectors when
 * that link is pressed. InitData supplies the id as replacement value; UpdateReplace, called each
 * frame by the elected replacer, tests a new press against the label's links.
 */
#include "ui/translation/TextReplacer_Interaction.h"

#include "platform/input/Input.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "ui/TypeRegistrations.h"

#include <optional>

namespace Tamboro::Tools {
namespace {

// Where the primary pointer went down in this frame, if it did.
std::optional<glm::vec2> PrimaryPress() {
    const platform::Input& input = platform::Input::Current();
    for (const platform::Touch& touch : input.touches()) {
        if (touch.fingerId == 0 && touch.phase == platform::TouchPhase::Began) {
            return touch.position;
        }
    }
    // Reached only when finger 0 did not go down in this frame, so a touch takes precedence over
    // the mouse.
    if (input.GetMouseButtonDown(0)) {
        return input.mousePosition();
    }
    return std::nullopt;
}

} // namespace

void TextReplacer_Interaction::InitData() {
    const platform::Canvas* canvas = transform().root()->sceneObject().GetComponent<platform::Canvas>();
    isCanvasOverlay = canvas != nullptr && canvas->renderMode == platform::RenderMode::ScreenSpaceOverlay;
    // The quotes are part of the value, so the placeholder stands unquoted in the label: link={0}
    // becomes link="42" for instance 42.
    ReplaceBy("\"" + std::to_string(instanceId()) + "\"");
}

void TextReplacer_Interaction::UpdateReplace() {
    const platform::Text* label = tmpArea.get();
    const std::optional<glm::vec2> press = PrimaryPress();
    if (label == nullptr || !press) {
        return;
    }
    // The label's canvas knows its camera (none for an overlay).
    const int link = label->FindIntersectingLink(*press);
    // A negative index means that the press hit no link.
    if (link < 0) {
        return;
    }
    std::string id = replaceBy;
    // The label's link id is compared without quotes, so "42" is cut to 42 here. The size check
    // keeps a lone quote, which is both front and back, from counting as a pair.
    if (id.size() >= 2 && id.front() == '"' && id.back() == '"') {
        id = id.substr(1, id.size() - 2);
    }
    // A label may hold several links; a press on one with another id is ignored.
    if (label->linkId(link) == id) {
        for (Selector& selector : interactions) {
            selector.Fire();
        }
    }
}

void RegisterTextReplacer_InteractionTypes() {
    platform::RegisterClass<TextReplacer_Interaction, TextReplacerBase>(
        "Tamboro.Tools.TextReplacer_Interaction")
        .Field("replaceBy", &TextReplacer_Interaction::replaceBy)
        .Field("interactions", &TextReplacer_Interaction::interactions)
        .Field("isCanvasOverlay", &TextReplacer_Interaction::isCanvasOverlay);
}

} // namespace Tamboro::Tools
