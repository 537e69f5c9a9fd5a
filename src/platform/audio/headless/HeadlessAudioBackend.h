#pragma once

#include "platform/audio/AudioVoice.h"

namespace platform::headless {

/// Plays nothing out loud: each voice's position advances with game time times its pitch, so
/// tests and headless runs can ask what plays and where it is. Also the silent fallback when no
/// device opens.
class HeadlessAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<AudioVoice> CreateVoice() override;
    const char* name() const override { return "headless"; }
};

} // namespace platform::headless
