// A miss and a match in the first level, heard as a player hears them: through the OpenAL device,
// whose wave driver writes what it plays to a file.
#include "game/level/BackgroundLoader.h"
#include "game/level/Ghost.h"
#include "game/level/LevelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/drawing/Camera.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

namespace Tamboro::ZibboGloomfen {
namespace {

using Clock = std::chrono::steady_clock;

// OpenAL Soft reads its configuration once per process, at the first device it opens.
bool configured = false;

class MatchSoundCaptureTest : public testing_support::EngineFixture {
protected:
    MatchSoundCaptureTest() : EngineFixture([this] { return OpenWithWaveDriver(); }) {}

    // As the windowed game runs: real time, and the sound through the device.
    std::unique_ptr<platform::Engine> OpenWithWaveDriver() {
        capture = dataFolder() / "heard.wav";
        if (!std::exchange(configured, true)) {
            const auto config = dataFolder() / "alsoft.conf";
            std::ofstream(config) << "drivers=wave\n[wave]\nfile=" << capture.string() << "\n";
            ::setenv("ALSOFT_CONF", config.c_str(), 1);
            usable = true;
        }
        platform::EngineOptions options;
        options.fixedStep = false;
        options.waitForParses = false;
        opened = Clock::now();
        return std::make_unique<platform::Engine>(options, platform::OpenAlAudioBackend::OpenOrSilence());
    }

    void RunFor(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            engine().Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }

    // Where the device is in its output now, in seconds of the file.
    double Heard() const { return std::chrono::duration<double>(Clock::now() - opened).count(); }

    void Tap(const ObjectGhost& spot) {
        const glm::vec3 at = platform::Camera::main()->WorldToScreenPoint(spot.transform().position());
        Click({at.x, at.y});
    }

    static bool SameKind(const ObjectGhost& a, const ObjectGhost& b) {
        const Ghost* first = a.GetGhost();
        const Ghost* second = b.GetGhost();
        return first != nullptr && second != nullptr && first->Identifier() == second->Identifier();
    }

    // Set while the base makes the engine, before this class's own members would be.
    static inline std::filesystem::path capture;
    static inline bool usable = false;
    static inline Clock::time_point opened;
};

// The loudness of what was heard, in 10 ms blocks of the first channel, in dB of full scale.
std::vector<double> Envelope(const platform::AudioClip& clip, double& blockSeconds) {
    const auto& samples = *clip.data();
    const std::int64_t block = clip.frequency() / 100;
    blockSeconds = static_cast<double>(block) / clip.frequency();
    std::vector<double> levels;
    for (std::int64_t start = 0; start + block <= samples.frames(); start += block) {
        double energy = 0.0;
        for (std::int64_t frame = start; frame < start + block; ++frame) {
            const double value =
                samples.interleaved[static_cast<std::size_t>(frame * samples.channels)] / 32768.0;
            energy += value * value;
        }
        levels.push_back(10.0 * std::log10(std::max(energy / static_cast<double>(block), 1e-12)));
    }
    return levels;
}

// The RMS, in dB, of the blocks from `from` for `count`.
double Loudness(const std::vector<double>& levels, std::size_t from, std::size_t count) {
    double energy = 0.0;
    for (std::size_t i = from; i < from + count && i < levels.size(); ++i) {
        energy += std::pow(10.0, levels[i] / 10.0);
    }
    return 10.0 * std::log10(std::max(energy / static_cast<double>(count), 1e-12));
}

TEST_F(MatchSoundCaptureTest, AMatchRingsOutLouderThanAMissRightAfterTheSecondTap) {
    if (!usable) {
        GTEST_SKIP() << "OpenAL was configured by an earlier test of this process";
    }
    ASSERT_STREQ(engine().audio().backend().name(), "OpenAL");
    BackgroundLoader::LoadGame(platform::Resources::Load<LevelData>("data/LevelData"), 0.0f);
    const Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    for (int tick = 0; tick < 3000 && transition->loading(); ++tick) {
        RunFor(0.005);
    }
    const auto* manager = platform::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->initialised());
    // The music and the night sounds would hide the effects: only those are measured.
    RunFor(1.2);
    engine().audio().mixer().SetFloat("Music_Volume", -80.0f);
    engine().audio().mixer().SetFloat("Outdoor_Volume", -80.0f);
    RunFor(0.5);

    std::vector<ObjectGhost*> spots;
    for (const auto& spot : manager->objectGhosts()) {
        spots.push_back(spot.get());
    }
    ASSERT_GE(spots.size(), 4u);
    ObjectGhost* first = spots[0];
    Tap(*first);
    RunFor(1.5);
    ObjectGhost* partner = nullptr;
    ObjectGhost* other = nullptr;
    for (ObjectGhost* spot : spots) {
        if (spot != first) {
            (SameKind(*first, *spot) ? partner : other) = spot;
        }
    }
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(other, nullptr);
    const double missTap = Heard();
    Tap(*other);
    RunFor(2.0);
    ASSERT_FALSE(first->won());
    Tap(*first);
    RunFor(1.5);
    const double matchTap = Heard();
    Tap(*partner);
    // The moment the ghosts are found alike and start their win, which is to sound at once.
    const Ghost* found = partner->GetGhost();
    ASSERT_NE(found, nullptr);
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (!found->Winning() && Clock::now() < end) {
        RunFor(0.002);
    }
    const double answerAfter = Heard() - matchTap;
    RunFor(2.0);
    ASSERT_TRUE(partner->won());
    // Closing the device ends the file.
    engine().Shutdown();

    const auto heard = platform::AudioClip::LoadFile(capture);
    ASSERT_NE(heard, nullptr);
    double blockSeconds = 0.0;
    const std::vector<double> levels = Envelope(*heard, blockSeconds);
    const auto onset = [&](double tapped) {
        // The second tap's own sound starts the moment; before it, a second and more of quiet.
        std::size_t at = static_cast<std::size_t>(std::max(tapped - 0.2, 0.0) / blockSeconds);
        while (at < levels.size() && levels[at] < -50.0) {
            ++at;
        }
        return at;
    };
    const std::size_t miss = onset(missTap);
    const std::size_t match = onset(matchTap);
    ASSERT_LT(match + static_cast<std::size_t>(1.6 / blockSeconds), levels.size()) << "the file ends early";
    EXPECT_NEAR(static_cast<double>(miss) * blockSeconds, missTap, 0.4) << "the tap is heard when it is made";
    EXPECT_NEAR(static_cast<double>(match) * blockSeconds, matchTap, 0.4)
        << "the tap is heard when it is made";

    EXPECT_LT(answerAfter, 0.8) << "the ghosts are compared right after the second tap";
    EXPECT_GT(answerAfter, 0.3) << "after the ghost has shown, not over the tap";

    // Until the ghosts are compared, a miss and a match sound alike (a tap, a reveal). Both answers
    // come as long after their taps, so the same stretch of each is compared: its start (the
    // match's sound comes at once) and the whole answer.
    const std::size_t after = static_cast<std::size_t>(answerAfter / blockSeconds);
    for (const double seconds : {0.2, 0.8}) {
        const std::size_t count = static_cast<std::size_t>(seconds / blockSeconds);
        const double missLoudness = Loudness(levels, miss + after, count);
        const double matchLoudness = Loudness(levels, match + after, count);
        EXPECT_GE(matchLoudness - missLoudness, 4.0) << "over " << seconds << " s: match " << matchLoudness
                                                     << " dB, miss " << missLoudness << " dB (RMS)";
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
