#include "game/visual/TextFit.h"

#include "game/TypeRegistrations.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterTextFitTypes() {
    platform::RegisterClass<TextFit, platform::Behaviour>("Tamboro.ZibboGloomfen.TextFit")
        .Field("label", &TextFit::label)
        .Field("maxLines", &TextFit::maxLines)
        .Field("minimumSize", &TextFit::minimumSize);
}

void TextFit::Update() {
    platform::TextLabel* text = label.get();
    if (text == nullptr || text->width <= 0.0f || text->pixelsPerUnit <= 0.0f) {
        return;
    }
    // The size the scene gave is where every new text starts from; a size set by hand since
    // the last fit is the new authored one.
    if (_run->authoredSize == 0 || text->fontSize != _run->fittedSize) {
        _run->authoredSize = text->fontSize;
    } else if (text->text == _run->text && text->width == _run->width) {
        return;
    }
    const float maxWidth = text->width * text->pixelsPerUnit;
    const int floor = std::min(std::max(minimumSize, 1), _run->authoredSize);
    int size = _run->authoredSize;
    while (size > floor &&
           platform::text::LayoutText(text->text, size, maxWidth, text->alignment).lines.size() >
               static_cast<std::size_t>(std::max(maxLines, 1))) {
        size = std::max(floor, size - 2);
    }
    text->fontSize = size;
    _run->fittedSize = size;
    _run->text = text->text;
    _run->width = text->width;
}

} // namespace Tamboro::ZibboGloomfen
