#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Sound files in the content folder load as clips, named after the file.
const bool registered = [] {
    for (const char* extension : {".wav", ".ogg", ".flac"}) {
        Resources::AddLoader(extension, [](const std::filesystem::path& file, const std::string&) {
            return std::unique_ptr<Object>(AudioClip::LoadFile(file));
        });
    }
    return true;
}();

} // namespace
} // namespace platform
