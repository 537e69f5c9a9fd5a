#pragma once

#include "platform/drawing/Picture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// The game's typeface: Andika, found through fontconfig, or DejaVu Sans when Andika is missing.
class Font {
public:
    /// The font file in use; empty (with the reason logged once) when neither face is installed.
    static const std::filesystem::path& file();
    /// White text with its alpha, one line per '\n', at a size in pixels; null for empty text or
    /// when no font can be had.
    static std::shared_ptr<Picture> Render(const std::string& text, int pixelSize);
};

} // namespace platform
