// Feeds arbitrary bytes to the picture decoder (PNG, JPEG, SVG), at the natural size and, for what
// decodes, at a drawn size as vector pictures are rasterised. No input may crash it.
#include "platform/drawing/Picture.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    // The codecs and SDL's error state are made once, on first use: not a leak of any input.
    static const bool ready = [] {
        Log::SetConsoleEnabled(false);
        return Picture::Decode("not a picture", "warm-up") == nullptr;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (Picture::Decode(bytes, "fuzz") != nullptr) {
        Picture::Decode(bytes, "fuzz", 96, 64);
    }
    return 0;
}
