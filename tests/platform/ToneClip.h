/*
 * Builds a sine tone in memory and hands it over as a one-channel 16-bit clip, so a sound is at
 * hand without an audio file.
 */
#pragma once

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace testing_support {

/// A mono sine tone at half scale.
inline std::unique_ptr<platform::AudioClip> ToneClip(float seconds, float hertz = 440.0f,
                                                     int frequency = 44100) {
    // The cast drops a fractional sample: 0.5 seconds at 44100 gives 22050 samples, and 0 seconds
    // gives none.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(frequency)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Taken afresh from the index, in double, so rounding does not build up along a long tone.
        const double phase = 2.0 * std::numbers::pi * hertz * static_cast<double>(i) / frequency;
        samples[i] = static_cast<std::int16_t>(16000.0 * std::sin(phase));
    }
    return platform::AudioClip::Create("tone", 1, frequency, std::move(samples));
}

} // namespace testing_support
