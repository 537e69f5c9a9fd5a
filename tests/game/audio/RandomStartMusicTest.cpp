/*
 * Activates an object again and again and checks that its music starts at a sample within the
 * configured fractions of the clip. Equal bounds pin the start to one sample, while the full range
 * only limits it.
 */
#include "game/audio/RandomStartMusic.h"

#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace Tamboro::ZibboGloomfen {
namespace {

class RandomStartMusicTest : public testing_support::EngineFixture {};

TEST_F(RandomStartMusicTest, StartsWithinTheRangeOfTheClip) {
    // With 1000 samples a fraction reads directly as a position: 0.5 is sample 500.
    std::vector<std::int16_t> samples(1000, 0);
    const auto clip = platform::AudioClip::Create("hum", 1, 1000, std::move(samples));
    struct Case {
        float min;
        float max;
        std::int64_t lowest;
        std::int64_t highest;
    };
    // The end of the clip, 1.0, must give 999, the last sample, and not 1000, which lies past it.
    for (const Case c : {Case{0.5f, 0.5f, 500, 500}, Case{0.0f, 1.0f, 0, 999}, Case{1.0f, 1.0f, 999, 999}}) {
        platform::SceneObject* object = CreateObject("Music");
        // Kept inactive until clip and range are set, since activation picks the start.
        object->SetActive(false);
        auto* source = object->AddComponent<platform::AudioSource>();
        source->clip = clip.get();
        source->loop = true;
        auto* music = object->AddComponent<RandomStartMusic>();
        music->rangeStartMusic.min = c.min;
        music->rangeStartMusic.max = c.max;
        for (int i = 0; i < 20; ++i) {
            object->SetActive(true);
            EXPECT_EQ(music->audioSource(), source);
            EXPECT_GE(source->timeSamples(), c.lowest) << c.min << " " << c.max;
            EXPECT_LE(source->timeSamples(), c.highest) << c.min << " " << c.max;
            object->SetActive(false);
        }
    }
    // Without a source it does nothing.
    auto* alone = CreateObject("Quiet")->AddComponent<RandomStartMusic>();
    EXPECT_EQ(alone->audioSource(), nullptr);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
