/*
 * Keeps the time of a sound without a device. A voice is a position in frames with playing and
 * paused flags; Advance moves the position, and passing the end wraps it when looping or stops the
 * voice.
 */
#include "platform/audio/headless/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform::headless {
namespace {

class HeadlessVoice final : public AudioVoice {
public:
    void SetSamples(std::shared_ptr<const AudioSamples> samples) override {
        _samples = std::move(samples);
        Stop();
    }
    // As a device does: a playing voice restarts, a paused one resumes, a stopped one starts
    // from its position.
    void Play() override {
        if (_playing && !_paused) {
            _position = 0.0;
        }
        // Playing implies samples with at least one frame, so Advance can read them without a null
        // check and fmod has a nonzero divisor.
        _playing = _samples != nullptr && _samples->frames() > 0;
        _paused = false;
    }
    void Pause() override {
        // A stopped voice cannot become paused, so Resume, which only clears the flag, does not
        // start one.
        if (_playing) {
            _paused = true;
        }
    }
    void Resume() override { _paused = false; }
    void Stop() override {
        _playing = false;
        _paused = false;
        _position = 0.0;
    }
    void SetPitch(float pitch) override { _pitch = pitch; }
    void SetGain(float) override {}
    void SetLoop(bool loop) override { _loop = loop; }

    bool playing() const override { return _playing && !_paused; }
    bool paused() const override { return _playing && _paused; }
    std::int64_t positionFrames() const override { return static_cast<std::int64_t>(_position); }
    void SetPositionFrames(std::int64_t frames) override {
        // With no samples the inner max keeps the upper bound at 0; a bound of -1, below the lower
        // one, is undefined for std::clamp.
        const std::int64_t total = _samples ? _samples->frames() : 0;
        _position =
            static_cast<double>(std::clamp<std::int64_t>(frames, 0, std::max<std::int64_t>(total - 1, 0)));
    }

    // Negative pitches are not played backwards; they hold the position like a pitch of 0.
    void Advance(float deltaTime) override {
        if (!playing()) {
            return;
        }
        const double total = static_cast<double>(_samples->frames());
        // The double keeps fractions of a frame between steps. Half a second at pitch 2 and 44100
        // Hz moves 44100 frames.
        _position += static_cast<double>(deltaTime) * std::max(_pitch, 0.0f) * _samples->frequency;
        if (_position < total) {
            return;
        }
        if (_loop) {
            // The overshoot is kept: 2050 in a sound of 1000 frames becomes 50.
            _position = std::fmod(_position, total);
        } else {
            Stop();
        }
    }

private:
    std::shared_ptr<const AudioSamples> _samples;
    double _position = 0.0;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
};

} // namespace

std::unique_ptr<AudioVoice> HeadlessAudioBackend::CreateVoice() {
    return std::make_unique<HeadlessVoice>();
}

} // namespace platform::headless
