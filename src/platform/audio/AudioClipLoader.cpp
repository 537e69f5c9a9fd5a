#include "platform/TypeRegistrations.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

namespace platform {

// Sound files in the content folder load as clips, named after the file; long ones stream.
void RegisterAudioClipLoaderTypes() {
    for (const char* extension : {".wav", ".ogg", ".flac"}) {
        Resources::AddLoader(extension, [](const std::filesystem::path& file, const std::string&) {
            return std::unique_ptr<Object>(AudioClip::LoadFile(file, AudioClip::StreamedSeconds));
        });
    }
}

} // namespace platform
