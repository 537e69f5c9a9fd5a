/*
 * Plays voices as OpenAL sources in one context, opened on the default device or replaced by the
 * headless backend when that fails. A voice asks the shared device for the buffer of its samples;
 * the device uploads them once and gives the same buffer to later voices. OpenAL holds the playing
 * state and position, so voices query their source instead of mirroring it. The backend and its
 * voices share ownership of the device, and the last one to go closes it.
 */
#include "platform/audio/openal/OpenAlAudioBackend.h"

#include "platform/audio/headless/HeadlessAudioBackend.h"
#include "platform/log/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <string>
#include <vector>

namespace platform {

struct OpenAlDevice {
    struct CachedBuffer {
        // Weak, so the cache does not keep samples in memory; expiry is the signal that the buffer
        // can be deleted.
        std::weak_ptr<const AudioSamples> samples;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<CachedBuffer> buffers;

    // The order matters: buffers are deleted while their context is current, the context is
    // released before it is destroyed, and the device closes after its context. The null checks
    // cover a device that Open gave up on halfway.
    ~OpenAlDevice() {
        for (const auto& cached : buffers) {
            alDeleteBuffers(1, &cached.buffer);
        }
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    /// The buffer holding these samples, uploaded on first use; 0 for a layout OpenAL cannot take.
    ALuint BufferFor(const std::shared_ptr<const AudioSamples>& samples) {
        // Samples nobody holds any more are attached to no source: their buffers can go.
        std::erase_if(buffers, [](const CachedBuffer& cached) {
            if (!cached.samples.expired()) {
                return false;
            }
            alDeleteBuffers(1, &cached.buffer);
            return true;
        });
        for (const auto& cached : buffers) {
            // This compares identity, not content. An expired entry locks to null, so new samples
            // at a reused address cannot match an old buffer.
            if (cached.samples.lock() == samples) {
                return cached.buffer;
            }
        }
        if (samples->channels != 1 && samples->channels != 2) {
            Log::Error("cannot play a sound of " + std::to_string(samples->channels) +
                       " channels: only mono and stereo are played");
            return 0;
        }
        ALuint buffer = 0;
        // OpenAL keeps an error until it is read; clearing it here stops an earlier failure from
        // being blamed on this upload.
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 values, or 176400 bytes.
        alBufferData(buffer, samples->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     samples->interleaved.data(),
                     static_cast<ALsizei>(samples->interleaved.size() * sizeof(std::int16_t)),
                     samples->frequency);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::Error("cannot upload a sound to the audio device: " +
                       std::string(alGetString(error) != nullptr ? alGetString(error) : "unknown error"));
            // Deleting is valid even if no buffer was generated, since OpenAL ignores the name 0.
            // Failures are not cached, so a later call tries again.
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.push_back({samples, buffer});
        return buffer;
    }
};

namespace {

class OpenAlVoice final : public AudioVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlDevice> device) : _device(std::move(device)) {
        alGenSources(1, &_source);
        // Position zero relative to the listener keeps mono sounds from being panned or fading
        // with distance.
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // The body runs before the members are released, so the source is deleted while the shared
    // device still has its context.
    ~OpenAlVoice() override {
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
    }
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    void SetSamples(std::shared_ptr<const AudioSamples> samples) override {
        alSourceStop(_source);
        // OpenAL refuses to delete a buffer attached to a source. Detaching comes before the old
        // samples are dropped, because BufferFor below may delete their buffer in this same call.
        alSourcei(_source, AL_BUFFER, 0);
        _samples = std::move(samples);
        _hasBuffer = false;
        // Null, empty or refused samples leave the flag false, which turns Play and
        // SetPositionFrames into no-ops.
        if (_samples != nullptr && _samples->frames() > 0) {
            if (const ALuint buffer = _device->BufferFor(_samples); buffer != 0) {
                alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
                _hasBuffer = true;
            }
        }
        alSourceRewind(_source);
    }
    void Play() override {
        if (_hasBuffer) {
            alSourcePlay(_source);
        }
    }
    void Pause() override {
        if (State() == AL_PLAYING) {
            alSourcePause(_source);
        }
    }
    void Resume() override {
        // alSourcePlay would restart a playing source and start a stopped one, so only a paused
        // source gets it.
        if (State() == AL_PAUSED) {
            alSourcePlay(_source);
        }
    }
    void Stop() override {
        alSourceStop(_source);
        alSourceRewind(_source);
    }
    // OpenAL takes only positive pitches.
    void SetPitch(float pitch) override { alSourcef(_source, AL_PITCH, std::max(pitch, 0.01f)); }
    void SetGain(float gain) override { alSourcef(_source, AL_GAIN, std::max(gain, 0.0f)); }
    void SetLoop(bool loop) override { alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

    bool playing() const override { return State() == AL_PLAYING; }
    bool paused() const override { return State() == AL_PAUSED; }
    std::int64_t positionFrames() const override {
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        return offset;
    }
    void SetPositionFrames(std::int64_t frames) override {
        if (!_hasBuffer) {
            return;
        }
        // An offset past the end is an error in OpenAL, so a request for frame 5000 of 1000
        // becomes 999.
        const std::int64_t last = std::max<std::int64_t>(_samples->frames() - 1, 0);
        alSourcei(_source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::clamp<std::int64_t>(frames, 0, last)));
    }
    // The device keeps its own time.
    void Advance(float) override {}

private:
    ALint State() const {
        // If the query fails, the voice reads as neither playing nor paused.
        ALint state = AL_INITIAL;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<OpenAlDevice> _device;
    std::shared_ptr<const AudioSamples> _samples;
    ALuint _source = 0;
    bool _hasBuffer = false;
};

} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::shared_ptr<OpenAlDevice> device) : _device(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& failure) {
    auto device = std::make_shared<OpenAlDevice>();
    device->device = alcOpenDevice(nullptr);
    if (device->device == nullptr) {
        failure = "no audio device opens";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    // On failure the local shared pointer is the sole owner, so returning closes whatever was
    // opened.
    if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
        failure = "the audio device refuses a context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::OpenOrSilence() {
    std::string failure;
    if (auto device = Open(failure)) {
        return device;
    }
    Log::Warning("sound is off: " + failure);
    return std::make_unique<headless::HeadlessAudioBackend>();
}

std::unique_ptr<AudioVoice> OpenAlAudioBackend::CreateVoice() {
    return std::make_unique<OpenAlVoice>(_device);
}

} // namespace platform
