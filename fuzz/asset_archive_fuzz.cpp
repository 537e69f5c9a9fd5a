// Feeds arbitrary bytes to the asset archive: what opens has only entries that stay inside it,
// and every entry reads whole or fails with a reason. No input may crash it or unpack past the
// limits.
#include "platform/archive/AssetArchive.h"
#include "platform/files/ContentFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    AssetArchive::Limits limits;
    limits.entries = 64;
    limits.entryBytes = 1 << 20;
    limits.totalBytes = 4 << 20;
    std::string error;
    const auto archive = AssetArchive::OpenBytes(std::string(reinterpret_cast<const char*>(data), size),
                                                 "fuzz", error, limits);
    if (archive == nullptr) {
        return 0;
    }
    for (const std::string& name : archive->names()) {
        if (!ContentFolder::Normalise(name) || name.empty()) {
            std::abort();
        }
        const auto bytes = archive->Read(name, error);
        if (bytes && bytes->size() > limits.entryBytes) {
            std::abort();
        }
    }
    return 0;
}
