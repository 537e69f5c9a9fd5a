// Feeds arbitrary text to the main-manifest reader: a manifest it reads has a version and bundles
// whose names are plain file names; one it cannot read is version -1 with no bundles.
#include "promo/bundles/BundleManifest.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Tamboro::Tools;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DownloadDatas read = BundleManifest::LoadManifest(text);
    if (read.version == -1 && !read.datas.empty()) {
        std::abort();
    }
    for (const BundleDatas& bundle : read.datas) {
        if (bundle.name.find('/') != std::string::npos || bundle.name == "..") {
            std::abort();
        }
    }
    BundleManifest::GetVersionText(text);
    return 0;
}
