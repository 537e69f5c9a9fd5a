#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/text/TextLayout.h"

#include <memory>
#include <string>

namespace platform {

/// The one place interface text meets the platform's font: text in one style, white with its
/// alpha, at a size in pixels, shaped and (when maxWidth pixels are given) wrapped by the font's
/// own layout; null for empty text or when no font can be had.
std::shared_ptr<Picture> DrawTextRun(const std::string& text, int pixelSize, float maxWidth = 0.0f,
                                     text::TextAlignment alignment = text::TextAlignment::Start);

} // namespace platform
