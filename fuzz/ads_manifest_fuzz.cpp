// Feeds arbitrary text to the ads manifest reader, and every address it yields to the extension
// rule the cache names files by. No input may crash it, and no extension may hold anything but a
// dot and letters or digits.
#include "platform/log/Log.h"
#include "promo/ads/AdsManifest.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckExtension(const std::string& address) {
    const std::string extension = Tamboro::Ads::AddressExtension(address);
    if (extension.empty()) {
        return;
    }
    if (extension.front() != '.' || extension.size() < 2) {
        std::abort();
    }
    for (std::size_t i = 1; i < extension.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(extension[i])) == 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckExtension(std::string(text));
    const auto manifest = Tamboro::Ads::AdsManifest::FromJson(text);
    if (!manifest) {
        return 0;
    }
    CheckExtension(manifest->stamp);
    for (const auto& button : manifest->buttons) {
        CheckExtension(button.image);
    }
    for (const auto& video : manifest->videos) {
        CheckExtension(video);
    }
    return 0;
}
