/*
 * Refits a label late in each frame, but only measures again when its text, width or font size has
 * changed.
 */
#include "ui/layout/LabelFit.h"

#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/TypeRegistrations.h"

#include <algorithm>

namespace Tamboro::Tools {

void LabelFit::LateUpdate() {
    platform::Text* text = label.get();
    if (text == nullptr) {
        return;
    }
    const float width = text->rectTransform().rect().width;
    if (width <= 0.0f) {
        return;
    }
    // A size set since the last fit is the new one to fit from.
    if (_run->authoredSize == 0 || text->fontSize != _run->fittedSize) {
        // Zero means never fitted; a size other than the last fitted one was set from outside.
        _run->authoredSize = text->fontSize;
    } else if (text->text == _run->text && width == _run->width) {
        return;
    }
    // The floor never exceeds the authored size: minimum 20 with authored 16 gives 16.
    const int floor = std::min(std::max(minimumSize, 1), _run->authoredSize);
    // Starting from the authored size lets shorter text grow back. From 25 with floor 20 the sizes
    // tried are 25, 23, 21 and 20.
    text->fontSize = _run->authoredSize;
    while (text->fontSize > floor && text->preferredWidth() > width) {
        text->fontSize = std::max(floor, text->fontSize - 2);
    }
    _run->fittedSize = text->fontSize;
    _run->text = text->text;
    _run->width = width;
}

void RegisterLabelFitTypes() {
    platform::RegisterClass<LabelFit, platform::Behaviour>("Tamboro.Tools.LabelFit")
        .Field("label", &LabelFit::label)
        .Field("minimumSize", &LabelFit::minimumSize);
}

} // namespace Tamboro::Tools
