#pragma once

#include <filesystem>

namespace platform {

/// The game's typeface: Andika, with Debian's faces for the scripts it lacks (text/FontChain).
class Font {
public:
    /// The first face's file in use; empty (with the reason logged once) when no face is installed.
    static const std::filesystem::path& file();
};

} // namespace platform
