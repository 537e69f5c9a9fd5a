#pragma once

#include "platform/audio/AudioVoice.h"

#include <memory>
#include <string>

namespace platform {

struct OpenAlDevice;

/// Sound through OpenAL Soft on the default output device. Voices are sources of one context;
/// each clip's samples become one buffer, shared by every voice playing it and freed once the
/// samples are gone. Sources are not placed in space: the game's sounds are heard as they were
/// made, whatever the position of their object.
class OpenAlAudioBackend final : public AudioBackend {
public:
    /// Null, with the reason in failure, when no device or context opens.
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& failure);
    /// The device, or, when none opens, the headless backend (silence that keeps its time) with
    /// one logged warning "sound is off: ...".
    static std::unique_ptr<AudioBackend> OpenOrSilence();
    ~OpenAlAudioBackend() override;

    std::unique_ptr<AudioVoice> CreateVoice() override;
    const char* name() const override { return "OpenAL"; }

private:
    explicit OpenAlAudioBackend(std::shared_ptr<OpenAlDevice> device);
    /// Shared with the voices, so a voice that outlives the engine still has its context.
    std::shared_ptr<OpenAlDevice> _device;
};

} // namespace platform
