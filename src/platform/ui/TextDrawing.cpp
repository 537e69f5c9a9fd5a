#include "platform/ui/TextDrawing.h"

#include "platform/drawing/Font.h"

namespace platform {

std::shared_ptr<Picture> DrawTextRun(const std::string& text, int pixelSize) {
    return Font::Render(text, pixelSize);
}

} // namespace platform
