/*
 * Passes each text run on unchanged to Font::Render, so callers need not include the font header
 * themselves.
 */
#include "platform/ui/TextDrawing.h"

#include "platform/drawing/Font.h"

namespace platform {

std::shared_ptr<Picture> DrawTextRun(const std::string& text, int pixelSize, float maxWidth,
                                     text::TextAlignment alignment) {
    return Font::Render(text, pixelSize, maxWidth, alignment);
}

} // namespace platform
