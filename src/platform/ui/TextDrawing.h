#pragma once

#include "platform/drawing/Picture.h"

#include <memory>
#include <string>

namespace platform {

/// The one place interface text meets the platform's font: one run of text in one style, white
/// with its alpha, at a size in pixels (null for empty text or when no font can be had).
std::shared_ptr<Picture> DrawTextRun(const std::string& text, int pixelSize);

} // namespace platform
