/*
 * Asks the font chain for its first file once and keeps the answer, empty or not.
 */
#include "platform/drawing/Font.h"

#include "platform/drawing/text/FontChain.h"

namespace platform {

const std::filesystem::path& Font::file() {
    static const std::filesystem::path path =
        text::FontChain::Get().count() > 0 ? text::FontChain::Get().file(0) : std::filesystem::path();
    return path;
}

} // namespace platform
