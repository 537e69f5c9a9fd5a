#include "platform/files/WholeFile.h"
#include "platform/video/VideoPlayer.h"
#include "promo/ads/VideoPlayerToRawImage.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using platform::VideoPlayer;
using Tamboro::Ads::VideoPlayerToRawImage;

const std::string Video = GLOOMFEN_PROMO_DIR "/videos/video_mothlantern.mp4";

class VideoTest : public testing_support::EngineFixture {
protected:
    VideoPlayer* Player(const std::string& url) {
        platform::SceneObject* object = CreateObject("Video");
        auto* player = object->AddComponent<VideoPlayer>();
        player->audioSource = object->AddComponent<platform::AudioSource>();
        player->url = url;
        return player;
    }

    VideoPlayerToRawImage* Surface(const std::string& url) {
        platform::SceneObject* object = CreateObject("Surface");
        object->AddComponent<platform::RawImage>();
        object->AddComponent<VideoPlayer>()->url = url;
        return object->AddComponent<VideoPlayerToRawImage>();
    }
};

TEST_F(VideoTest, PicturesFollowTheSoundsClockAndRewindToTheFirst) {
    VideoPlayer* player = Player(Video);
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->isPlaying(); }));
    platform::Texture* pictures = player->texture();
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->width(), 640);
    EXPECT_EQ(pictures->height(), 360);
    platform::AudioSource* sound = player->audioSource.get();
    ASSERT_NE(sound, nullptr);
    // The sound decodes beside the first pictures and joins them a frame or two later.
    EXPECT_TRUE(StepUntil([&] { return sound->isPlaying(); }));
    // A second of real time at 30 pictures a second, in frames as a window plays them; the loop
    // ends by the clock, not by a count of frames, as a frame takes longer under the sanitizers.
    const double soundAtStart = sound->time();
    const auto started = std::chrono::steady_clock::now();
    std::chrono::duration<double> elapsed{};
    double soundAtLastFrame = soundAtStart;
    while (elapsed < std::chrono::seconds(1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        StepFrames(1);
        soundAtLastFrame = sound->time();
        elapsed = std::chrono::steady_clock::now() - started;
    }
    // The pictures keep the sound's time, whatever real time did; on a loaded machine the
    // mixer itself may fall tens of milliseconds behind, so real time is only roughly its pace.
    const double playedTo = player->time();
    EXPECT_NEAR(playedTo, soundAtLastFrame, 0.05);
    EXPECT_NEAR(playedTo - soundAtStart, elapsed.count(), 0.25);
    EXPECT_NEAR(static_cast<double>(player->frame()), playedTo * 30.0, 4.0);
    player->Pause();
    StepSeconds(0.5f);
    EXPECT_NEAR(player->time(), playedTo, 0.05);
    player->Rewind();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(player->time(), 0.0);
    player->Play();
    // Three seconds long: it ends by itself, without looping.
    EXPECT_TRUE(StepUntil([&] { return !player->isPlaying(); }, 10.0));
    EXPECT_TRUE(player->error().empty());
}

TEST_F(VideoTest, ADamagedOrTruncatedFileStopsWithAnErrorAndNeverHangs) {
    const std::string whole = platform::ReadFileWhole(Video).value_or("");
    ASSERT_FALSE(whole.empty());
    const struct {
        std::string name;
        std::string bytes;
        bool errorLogged;
    } cases[] = {
        {"garbage.mp4", std::string(20000, 'g'), true},
        {"header-only.mp4", whole.substr(0, 600), true},
        {"cut-in-half.mp4", whole.substr(0, whole.size() / 2), false},
        {"empty.mp4", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dataFolder() / c.name;
        ASSERT_TRUE(platform::WriteFileWhole(path, c.bytes));
        log().Clear();
        VideoPlayer* player = Player(path.string());
        player->Play();
        // Whatever of it decodes plays; then it stops.
        EXPECT_TRUE(StepUntil(
            [&] { return !player->isPlaying() && (player->isPrepared() || !player->error().empty()); },
            10.0));
        EXPECT_TRUE(StepUntil([&] { return !player->isPlaying(); }, 10.0));
        if (c.errorLogged) {
            EXPECT_GE(log().Count(platform::LogLevel::Error, "The video "), 1);
        }
    }
}

TEST_F(VideoTest, OneSurfacePlaysAtATimeAndPlayToggles) {
    VideoPlayerToRawImage* first = Surface(Video);
    VideoPlayerToRawImage* second = Surface(Video);
    // A play asked for while preparing starts the moment it is ready.
    first->ShowAndPlay();
    EXPECT_FALSE(first->ready());
    VideoPlayer* firstPlayer = first->vp();
    platform::RawImage* firstImage = first->ri();
    ASSERT_NE(firstPlayer, nullptr);
    ASSERT_NE(firstImage, nullptr);
    ASSERT_TRUE(StepUntil([&] { return firstPlayer->isPlaying(); }));
    EXPECT_TRUE(first->ready());
    EXPECT_EQ(firstImage->texture.get(), firstPlayer->texture());

    second->ShowAndPlay();
    VideoPlayer* secondPlayer = second->vp();
    ASSERT_NE(secondPlayer, nullptr);
    ASSERT_TRUE(StepUntil([&] { return secondPlayer->isPlaying(); }));
    EXPECT_FALSE(firstPlayer->isPlaying());
    EXPECT_FALSE(first->sceneObject().activeSelf());

    second->Play();
    EXPECT_FALSE(secondPlayer->isPlaying());
    second->Play();
    EXPECT_TRUE(secondPlayer->isPlaying());
}

} // namespace
