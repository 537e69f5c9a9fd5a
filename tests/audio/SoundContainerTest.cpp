/*
 * Checks how long a container holds its source and that it reports the release once. Start()
 * builds a clip and a source, subscribes to the release and begins the hold; the tests then step
 * frames of 1/60 s and compare the remaining lifetime and the recorded releases. Pausing, a
 * stopped clock, an abort and a destroyed source each change when or how that release arrives.
 */
#include "audio/SoundContainer.h"

#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace platform;
using Tamboro::Tools::SoundContainer;

namespace {

class SoundContainerTest : public testing_support::EngineFixture {
protected:
    // The clip and source are kept in the fixture because the container refers to them while it
    // runs.
    std::shared_ptr<SoundContainer> Start(float seconds, bool loop, float pitch = 1.0f) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050.0f), 1000);
        _clip = AudioClip::Create("clip", 1, 22050, std::move(samples));
        _source = CreateObject("Pooled")->AddComponent<AudioSource>();
        _source->clip = _clip.get();
        _source->loop = loop;
        _source->pitch = pitch;
        auto container = std::make_shared<SoundContainer>(_source, "Pooled", loop);
        // Subscribed before Hold() so that no release can be missed. A destroyed source is
        // recorded as null.
        container->onRelease += [this](const std::string& id, Ref<AudioSource> source) {
            _released.emplace_back(id, source.get());
        };
        container->Hold();
        return container;
    }

    std::unique_ptr<AudioClip> _clip;
    AudioSource* _source = nullptr;
    std::vector<std::pair<std::string, AudioSource*>> _released;
};

TEST_F(SoundContainerTest, ReleasesOnceAfterTheClipLengthInGameTimeWhateverThePitch) {
    for (const float pitch : {1.0f, 2.0f}) {
        _released.clear();
        auto container = Start(0.5f, false, pitch);
        EXPECT_TRUE(_source->isPlaying());
        EXPECT_FLOAT_EQ(container->lifetime(), 0.5f);
        // 28 frames are 0.467 s, just short of the clip's 0.5 s; three more make 0.517 s. At pitch
        // 2 the audio itself ends after 0.25 s, so the second round shows that the hold ignores
        // pitch.
        StepFrames(28);
        EXPECT_TRUE(_released.empty()) << "pitch " << pitch;
        EXPECT_NEAR(container->lifetime(), 0.5f - 28.0f / 60.0f, 1e-4f);
        StepFrames(3);
        ASSERT_EQ(_released.size(), 1u) << "pitch " << pitch;
        EXPECT_EQ(_released[0].first, "Pooled");
        EXPECT_EQ(_released[0].second, _source);
        EXPECT_TRUE(container->released());
        EXPECT_FALSE(_source->isPlaying());
        StepFrames(30);
        EXPECT_EQ(_released.size(), 1u) << "released once";
    }
}

TEST_F(SoundContainerTest, AFrozenGameHoldsTheSound) {
    auto container = Start(0.25f, false);
    Time::SetTimeScale(0.0f);
    // Four times the clip's 15 frames pass, but at time scale 0 none of them counts.
    StepFrames(60);
    EXPECT_TRUE(_released.empty());
    EXPECT_TRUE(_source->isPlaying());
    Time::SetTimeScale(1.0f);
    StepFrames(16);
    EXPECT_EQ(_released.size(), 1u);
}

TEST_F(SoundContainerTest, ALoopPlaysUntilAbortedAndAPausedOneOnlyAfterResume) {
    auto container = Start(0.2f, true);
    // Ten passes of the 0.2 s loop.
    StepFrames(120);
    EXPECT_TRUE(_released.empty()) << "a loop never ends by itself";
    EXPECT_TRUE(_source->isPlaying());

    container->Pause();
    EXPECT_TRUE(container->paused());
    EXPECT_TRUE(_source->isPaused());
    const float position = _source->time();
    container->Abort();
    StepFrames(30);
    EXPECT_TRUE(_released.empty()) << "a paused container takes no abort";
    EXPECT_EQ(_source->time(), position);

    container->Resume();
    EXPECT_TRUE(_source->isPlaying());
    // The abort given during the pause is kept, and takes effect on the first frame after
    // resuming.
    StepFrames(1);
    ASSERT_EQ(_released.size(), 1u);
    EXPECT_FALSE(_source->isPlaying());
}

TEST_F(SoundContainerTest, PausedTimeDoesNotCountAndTheSourceGoingAwayIsHarmless) {
    auto container = Start(0.5f, false);
    StepFrames(10);
    container->Pause();
    StepFrames(100);
    EXPECT_NEAR(container->lifetime(), 0.5f - 10.0f / 60.0f, 1e-4f);
    container->Resume();
    Destroy(&_source->sceneObject());
    // 20 of the 30 frames remain after the pause, so 25 are enough to reach the release.
    StepFrames(25);
    ASSERT_EQ(_released.size(), 1u);
    EXPECT_EQ(_released[0].second, nullptr) << "the release reports the source gone";
}

} // namespace
