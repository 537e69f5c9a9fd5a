/*
 * Checks sound sources, the mixer and clip loading on the headless backend, where playback
 * positions advance with game time, so stepping frames is enough to predict them. The fixture
 * makes a tone of a chosen length and a source that plays it. Tests then move the source through
 * play, pause, loop and stop, copy it, or compute its output gain from volume, group and master.
 * The last two load sound files, whole or streamed.
 */
#include "platform/audio/Audio.h"

#include "ToneClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/files/Paths.h"
#include "platform/object/Instantiate.h"
#include "support/EngineFixture.h"

#include <fstream>

using namespace platform;

namespace {

class AudioTest : public testing_support::EngineFixture {
protected:
    // The fixture keeps one clip, so a second call in the same test would free the clip the first
    // source still points at.
    AudioSource& MakeSource(float seconds) {
        _clip = testing_support::ToneClip(seconds);
        auto* source = CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = _clip.get();
        return *source;
    }

    std::unique_ptr<AudioClip> _clip;
};

TEST_F(AudioTest, HeadlessPositionsFollowGameTimeAndPitchAndStopAtTheEnd) {
    AudioSource& source = MakeSource(1.0f);
    EXPECT_EQ(engine().audio().backend().name(), std::string("headless"));
    source.pitch = 2.0f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 15 frames are 0.25 seconds, and pitch 2 doubles that to 0.5 seconds of sound. At 44100
    // samples a second this is sample 22050.
    StepFrames(15);
    EXPECT_NEAR(source.time(), 0.5f, 0.01f);
    EXPECT_NEAR(static_cast<double>(source.timeSamples()), 22050.0, 500.0);

    Time::SetTimeScale(0.0f);
    StepFrames(30);
    EXPECT_NEAR(source.time(), 0.5f, 0.01f) << "a frozen game freezes headless sound";
    // The time scale is set through a static call, so it is put back before the steps that need
    // time to move.
    Time::SetTimeScale(1.0f);

    // The remaining 0.5 seconds take 15 frames at double pitch; the sixteenth makes sure the end
    // is passed. A finished source goes back to position 0.
    StepFrames(16);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(AudioTest, PauseHoldsThePositionLoopWrapsAndDisablingStops) {
    AudioSource& source = MakeSource(0.5f);
    source.loop = true;
    source.Play();
    StepFrames(12);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    const float held = source.time();
    StepFrames(30);
    EXPECT_EQ(source.time(), held);
    source.UnPause();
    StepFrames(30);
    EXPECT_TRUE(source.isPlaying()) << "a loop never ends by itself";
    // 30 frames are 0.5 seconds, exactly one pass of the clip, so the position comes round to
    // where it was held.
    EXPECT_NEAR(source.time(), std::fmod(held + 0.5f, 0.5f), 0.02f);

    source.sceneObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Waking the object does not resume the sound; it takes a new Play.
    source.sceneObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, SourcesWithoutAClipOrInactiveOnesPlayNothing) {
    auto* empty = CreateObject("Empty")->AddComponent<AudioSource>();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());

    auto* object = CreateObject("Asleep");
    object->SetActive(false);
    auto* asleep = object->AddComponent<AudioSource>();
    asleep->Play();
    EXPECT_FALSE(asleep->isPlaying());
    // Both Play calls do nothing, but only the inactive object is reported this way, and once.
    EXPECT_EQ(log().Count(LogLevel::Error, "not active"), 1);
}

TEST_F(AudioTest, CopiesTakeTheSettingsButNotThePlayback) {
    AudioSource& source = MakeSource(1.0f);
    source.pitch = 1.5f;
    source.loop = true;
    source.Play();
    SceneObject* copy = Instantiate(source.sceneObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip.get(), _clip.get());
    EXPECT_EQ(copied->pitch, 1.5f);
    EXPECT_TRUE(copied->loop);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(engine().audio().sources().size(), 2u);
    Destroy(copy);
    // The destroyed copy leaves the engine's list of sources by the end of this frame.
    StepFrames(1);
    EXPECT_EQ(engine().audio().sources().size(), 1u);
}

TEST_F(AudioTest, MixerParametersDriveTheirGroupsInDecibels) {
    AudioMixer& mixer = engine().audio().mixer();
    AudioMixerGroup* music = mixer.FindGroup("Music");
    AudioMixerGroup* outdoor = mixer.FindGroup("Outdoor");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(outdoor, nullptr);
    ASSERT_NE(mixer.FindGroup("Effects"), nullptr);

    struct Case {
        const char* parameter;
        float decibels;
        AudioMixerGroup* group;
        float gain;
    };
    // Gain is 10^(dB / 20): -6.0206 gives 0.5 and 6.0206 gives 2. -80 gives 0.0001, which the
    // tolerance counts as silence.
    for (const Case& c :
         {Case{"Music_Volume", -6.0206f, music, 0.5f}, Case{"Outdoor_Volume", -80.0f, outdoor, 0.0f},
          Case{"Music_Volume", 0.0f, music, 1.0f}, Case{"Outdoor_Volume", 6.0206f, outdoor, 2.0f}}) {
        EXPECT_TRUE(mixer.SetFloat(c.parameter, c.decibels));
        // No case uses 1, so a GetFloat that leaves its output untouched is caught.
        float read = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(c.parameter, read));
        EXPECT_EQ(read, c.decibels);
        EXPECT_NEAR(c.group->gain(), c.gain, 1e-3f) << c.parameter << " " << c.decibels;
    }
    // Outdoor is still at gain 2 from the last case, and halving the master brings it to 1. The
    // source checks below build on both values.
    mixer.master().SetVolume(-6.0206f);
    EXPECT_NEAR(outdoor->gain(), 1.0f, 1e-3f) << "the master's volume scales every group";

    AudioSource& source = MakeSource(1.0f);
    source.volume = 0.5f;
    source.outputAudioMixerGroup = "Outdoor";
    // Volume 0.5 times Outdoor's 1 is 0.5; through the master alone it is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(source.outputGain(), 0.5f, 1e-3f);
    source.outputAudioMixerGroup = "No such group";
    EXPECT_NEAR(source.outputGain(), 0.25f, 1e-3f) << "an unknown group is the master";
    source.mute = true;
    EXPECT_EQ(source.outputGain(), 0.0f);

    float unused = 0.0f;
    EXPECT_FALSE(mixer.SetFloat("Nothing_Volume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Nothing_Volume", unused));
    // Setting and getting both fail, yet only one error line may name the parameter.
    EXPECT_EQ(log().Count(LogLevel::Error, "Nothing_Volume"), 1);
}

TEST_F(AudioTest, ClipsDecodeFromFilesAndUnreadableOnesAreLogged) {
    const auto sounds = Paths::ContentPath() / "sounds";
    for (const char* file : {"select_first.wav", "night_ambience.wav"}) {
        auto clip = AudioClip::LoadFile(sounds / file);
        ASSERT_NE(clip, nullptr) << file;
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_GT(clip->samples(), 0);
        EXPECT_GE(clip->frequency(), 22050);
        EXPECT_GE(clip->channels(), 1);
        EXPECT_EQ(clip->name() + ".wav", file);
    }
    EXPECT_EQ(AudioClip::LoadFile(dataFolder() / "missing.wav"), nullptr);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. It starts like a WAV file, so the first four letters alone must not be enough.
    std::ofstream(dataFolder() / "broken.wav") << "RIFF nonsense";
    EXPECT_EQ(AudioClip::LoadFile(dataFolder() / "broken.wav"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "cannot read sound"), 2);
}

// A long sound streams: it holds no frames and is as long as decoded.
TEST_F(AudioTest, LongClipsStreamWithTheLengthTheyDecodeTo) {
    const auto music = Paths::ContentPath() / "sounds" / "music_loop.wav";
    const auto decoded = AudioClip::LoadFile(music);
    // The same file is loaded both ways, so the decoded clip gives the exact counts that the
    // streamed one must report without holding any samples.
    const auto streamed = AudioClip::LoadFile(music, AudioClip::StreamedSeconds);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_FALSE(decoded->data()->streamed());
    EXPECT_TRUE(streamed->data()->streamed());
    EXPECT_TRUE(streamed->data()->interleaved.empty());
    EXPECT_EQ(streamed->samples(), decoded->samples());
    EXPECT_EQ(streamed->channels(), decoded->channels());
    EXPECT_EQ(streamed->frequency(), decoded->frequency());
}

} // namespace
