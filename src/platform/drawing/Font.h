#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/text/TextLayout.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// The game's typeface: Andika, with Debian's faces for the scripts it lacks (text/FontChain).
class Font {
public:
    /// The first face's file in use; empty (with the reason logged once) when no face is installed.
    static const std::filesystem::path& file();
    /// White text with its alpha, one line per '\n' (and wrapped at maxWidth pixels when given), at
    /// a size in pixels; null for empty text or when no font can be had.
    static std::shared_ptr<Picture> Render(const std::string& text, int pixelSize, float maxWidth = 0.0f,
                                           text::TextAlignment alignment = text::TextAlignment::Start);
};

} // namespace platform
