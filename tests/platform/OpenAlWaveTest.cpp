#include "ToneClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

using namespace platform;

namespace {

// OpenAL Soft reads its configuration once per process, at the first device it opens; CTest runs
// each test in a process of its own, and a run of the whole program skips all but the first.
bool configured = false;

// Returns false when an earlier call has already configured this process, and then leaves the file
// and the environment alone.
bool ConfigureOpenAl(const std::filesystem::path& folder, const std::string& drivers,
                     const std::filesystem::path& output) {
    if (std::exchange(configured, true)) {
        return false;
    }
    const auto config = folder / "alsoft.conf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the variable names it to OpenAL.
    std::ofstream(config) << "drivers=" << drivers << "\n[wave]\nfile=" << output.string() << "\n";
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    return true;
}

// As the windowed game runs: real time, sound through the device when one opens.
std::unique_ptr<Engine> Windowed() {
    EngineOptions options;
    options.fixedStep = false;
    options.waitForParses = false;
    return std::make_unique<Engine>(options, OpenAlAudioBackend::OpenOrSilence());
}

// Ticks about every 10 ms until the time is up. The steady clock is used because a change of the
// system time must not stretch or cut the run.
void RunRealTime(Engine& engine, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(OpenAlWaveTest, WhatThePlayingSourceSendsToTheDeviceIsTheClip) {
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
    const auto output = folder.path() / "out.wav";
    if (!ConfigureOpenAl(folder.path(), "wave", output)) {
        GTEST_SKIP() << "OpenAL was configured by an earlier test of this process";
    }

    constexpr float ToneSeconds = 0.4f;
    constexpr float ToneHertz = 440.0f;
    // Made outside the block, so it outlives the engine whose source holds a plain pointer to it.
    auto clip = testing_support::ToneClip(ToneSeconds, ToneHertz);
    {
        const auto running = Windowed();
        Engine& engine = *running;
        // Stops here if the backend fell back to silence, since there would then be no output to
        // measure.
        ASSERT_STREQ(engine.audio().backend().name(), "OpenAL");
        auto* source = engine.world().CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = clip.get();
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // Twice the length of the tone, which leaves room for the device's delay.
        RunRealTime(engine, 0.8);
        EXPECT_FALSE(source->isPlaying()) << "the device plays the clip to its end";
    }

    // Loaded after the block has destroyed the engine, so that the device is closed and the file
    // complete.
    auto written = AudioClip::LoadFile(output);
    ASSERT_NE(written, nullptr);
    const auto& samples = *written->data();
    const int channels = samples.channels;
    // The frames the device heard something in, and the zero crossings of the first channel there.
    std::int64_t loud = 0;
    std::int64_t crossings = 0;
    double energy = 0.0;
    std::int16_t previous = 0;
    for (std::int64_t frame = 0; frame < samples.frames(); ++frame) {
        // Samples of all channels are interleaved, so the first channel of a frame is at frame *
        // channels.
        const std::int16_t value = samples.interleaved[static_cast<std::size_t>(frame * channels)];
        if (std::abs(value) > 200) {
            ++loud;
        }
        if ((previous < 0) != (value < 0) && value != 0) {
            ++crossings;
        }
        energy += static_cast<double>(value) * value;
        previous = value;
    }
    ASSERT_GT(loud, 0) << "the device wrote silence";
    // Loud frames divided by the rate give seconds: at 48000 Hz, 19200 frames are 0.4. A clip cut
    // short or played twice would fall outside the 0.05.
    EXPECT_NEAR(static_cast<double>(loud) / written->frequency(), ToneSeconds, 0.05)
        << "the whole clip, once";
    // A sine crosses zero twice in a cycle: 440 Hz for 0.4 s is 176 cycles and 352 crossings, and
    // 352 / 2 / 0.4 gives 440 again.
    const double heard = static_cast<double>(crossings) / 2.0 / ToneSeconds;
    EXPECT_NEAR(heard, ToneHertz, ToneHertz * 0.05) << "the pitch of what was written";
    // Divided by the loud frames and not by all of them, so that silence around the tone does not
    // lower the result.
    const double rms = std::sqrt(energy / static_cast<double>(std::max<std::int64_t>(loud, 1)));
    EXPECT_GT(rms, 2000.0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A mono 16-bit WAV file of a half-scale sine.
void WriteTone(const std::filesystem::path& file, float seconds, float hertz, int frequency) {
    const auto clip = testing_support::ToneClip(seconds, hertz, frequency);
    const auto& samples = clip->data()->interleaved;
    const auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    put(out, 36 + bytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(frequency), 4);
    put(out, static_cast<std::uint32_t>(frequency) * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, bytes, 4);
    for (const std::int16_t sample : samples) {
        put(out, static_cast<std::uint16_t>(sample), 2);
    }
}

// A long sound is read from its file as it plays: looped, the device hears it again with no gap
// where the file starts over; let go of the loop, it plays out that pass and stops.
TEST(OpenAlWaveTest, AStreamedSoundLoopsWithoutAGapAndEndsWhereItsFileDoes) {
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
    const auto output = folder.path() / "out.wav";
    if (!ConfigureOpenAl(folder.path(), "wave", output)) {
        GTEST_SKIP() << "OpenAL was configured by an earlier test of this process";
    }
    constexpr float ToneSeconds = 0.8f;
    WriteTone(folder.path() / "long.wav", ToneSeconds, 440.0f, 44100);
    auto clip = AudioClip::LoadFile(folder.path() / "long.wav", 0.5);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->data()->streamed());
    EXPECT_TRUE(clip->data()->interleaved.empty()) << "no decoded copy is held";
    EXPECT_NEAR(clip->length(), ToneSeconds, 0.001f);
    {
        const auto running = Windowed();
        Engine& engine = *running;
        ASSERT_STREQ(engine.audio().backend().name(), "OpenAL");
        auto* source = engine.world().CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = clip.get();
        source->loop = true;
        source->Play();
        RunRealTime(engine, 2.0);
        EXPECT_TRUE(source->isPlaying());
        source->loop = false;
        RunRealTime(engine, 1.0);
        EXPECT_FALSE(source->isPlaying()) << "the pass under way ends where the file does";
    }

    auto written = AudioClip::LoadFile(output);
    ASSERT_NE(written, nullptr);
    const auto& samples = *written->data();
    // The loud stretch of the first channel, and the longest quiet run inside it (a sine is near
    // zero for a few samples around each crossing; a gap is far longer).
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t quiet = 0;
    std::int64_t longestQuiet = 0;
    for (std::int64_t frame = 0; frame < samples.frames(); ++frame) {
        const std::int16_t value = samples.interleaved[static_cast<std::size_t>(frame * samples.channels)];
        if (std::abs(value) > 1000) {
            first = first < 0 ? frame : first;
            last = frame;
            longestQuiet = std::max(longestQuiet, quiet);
            quiet = 0;
        } else if (first >= 0) {
            ++quiet;
        }
    }
    ASSERT_GE(first, 0) << "the device wrote silence";
    const double heard = static_cast<double>(last - first) / written->frequency();
    // Three passes of 0.8 s: two looped and the last one played out.
    EXPECT_NEAR(heard, 3 * ToneSeconds, 0.1);
    EXPECT_LT(longestQuiet, written->frequency() / 200) << "a gap of " << longestQuiet << " frames";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(OpenAlWaveTest, WithoutADeviceSoundIsSilentWithOneWarning) {
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
    if (!ConfigureOpenAl(folder.path(), "no-such-driver", folder.path() / "unused.wav")) {
        GTEST_SKIP() << "OpenAL was configured by an earlier test of this process";
    }
    auto clip = testing_support::ToneClip(0.1f);
    const auto running = Windowed();
    Engine& engine = *running;
    EXPECT_STREQ(engine.audio().backend().name(), "headless");
    auto* source = engine.world().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "silent sound still keeps its time";
    // Passes 0.2 s by hand, more than the clip's 0.1 s, so the end is reached without waiting.
    engine.Tick(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Together with the count before it, this shows that the one warning is the expected one.
    EXPECT_EQ(log.Count(LogLevel::Warning, "sound is off"), 1);
}

} // namespace
