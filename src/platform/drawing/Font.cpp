/*
 * Turns text into a picture by laying it out at a pixel size held between 1 and 512 and rendering
 * the layout.
 */
#include "platform/drawing/Font.h"

#include "platform/drawing/text/FontChain.h"
#include "platform/drawing/text/TextQuads.h"

#include <algorithm>

namespace platform {

// The path is worked out on the first call and stays the same afterwards.
const std::filesystem::path& Font::file() {
    static const std::filesystem::path path =
        text::FontChain::Get().count() > 0 ? text::FontChain::Get().file(0) : std::filesystem::path();
    return path;
}

std::shared_ptr<Picture> Font::Render(const std::string& text, int pixelSize, float maxWidth,
                                      text::TextAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    return text::RenderPicture(text::LayoutText(text, std::clamp(pixelSize, 1, 512), maxWidth, alignment));
}

} // namespace platform
