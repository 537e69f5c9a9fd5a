/*
 * Checks how the manager turns fades and player levels into decibels on the shared mixer. The
 * music and outdoor parameters carry a fade plus a level, while the effects group carries a level
 * alone. A fade moves in a straight line between 0 and -80 dB and takes one second, so the tests
 * step part of that second and read the mixer. Levels are stored, which is checked by restarting
 * the engine and by showing a new slider. Fades are started by hand except in the transition test,
 * which needs a manager made to follow transitions.
 */
#include "game/audio/VolumeManager.h"

#include "game/audio/VolumeSlider.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <gtest/gtest.h>
#include <string_view>

namespace Tamboro::ZibboGloomfen {
namespace {

using Time = VolumeManager::TransitionTime;

class VolumeManagerTest : public testing_support::EngineFixture {
protected:
    /// A manager made inactive, so data can be set before it wakes, then woken.
    VolumeManager* Make(bool followTransition) {
        // fadeInOutOnTransition has to be in place before the manager wakes, so the component is
        // added while its object is inactive and the object is switched on last.
        platform::SceneObject* object = CreateObject("Volume");
        object->SetActive(false);
        auto* manager = object->AddComponent<VolumeManager>();
        manager->fadeInOutOnTransition = followTransition;
        object->SetActive(true);
        EXPECT_EQ(VolumeManager::Instance(), manager);
        return manager;
    }

    static float Decibels(const char* parameter) {
        float value = 0.0f;
        // An unknown parameter fails the test here; otherwise the 0 set above would pass for a
        // real reading of full volume.
        EXPECT_TRUE(platform::Audio::Current().mixer().GetFloat(parameter, value));
        return value;
    }

    static float EffectsDecibels() {
        const platform::AudioMixerGroup* effects =
            platform::Audio::Current().mixer().FindGroup(VolumeManager::EffectsGroup);
        // An EXPECT does not stop the function, so a missing group is recorded as a failure and
        // then answered as 0 instead of being read through null.
        EXPECT_NE(effects, nullptr);
        return effects != nullptr ? effects->volume() : 0.0f;
    }
};

// 20 log10 of the level: half is -6.02 dB, a quarter -12.04 dB.
constexpr float HalfDecibels = -6.0206f;
constexpr float QuarterDecibels = -12.0412f;

TEST_F(VolumeManagerTest, AFadeOutReachesHalfWayAndSilence) {
    VolumeManager* manager = Make(false);
    EXPECT_EQ(manager->time(), Time::None);
    manager->OnFadeOut();
    StepSeconds(0.5f);
    // Half of the one second is half of 80 dB. One frame moves the level by 80 / 60, about 1.3 dB,
    // so a tolerance of 2 allows for being one frame off.
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), -40.0f, 2.0f);
    EXPECT_NEAR(Decibels(VolumeManager::OutdoorVolume), -40.0f, 2.0f);
    // 1.1 s in all takes the fade past its end, where it must rest at exactly -80.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f);
}

TEST_F(VolumeManagerTest, AFadeInHalfWayThroughAFadeOutGoesOnFromTheLevelReached) {
    VolumeManager* manager = Make(false);
    manager->OnFadeOut();
    StepSeconds(0.25f);
    // A quarter of a second has brought the level to about -20. The way back runs at the same 80
    // dB a second, so it needs about 0.25 s: it is not there yet after 0.2 s and has arrived after
    // 0.3 s. A fade in that began at -80 would fail the first check.
    manager->OnFadeIn();
    StepFrames(1);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), -20.0f, 2.0f);
    StepSeconds(0.2f);
    EXPECT_LT(Decibels(VolumeManager::MusicVolume), -0.5f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f);
    // The state stays In once the level has arrived; it does not return to None.
    EXPECT_EQ(manager->time(), Time::In);
}

TEST_F(VolumeManagerTest, TwoFadeOutsInARowStartOne) {
    VolumeManager* manager = Make(false);
    manager->OnFadeOut();
    StepSeconds(0.5f);
    manager->OnFadeOut();
    // One frame more brings the level to about -41.3, inside the tolerance. A fade begun again
    // from 0 would read about -1.3 here.
    StepFrames(1);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), -40.0f, 3.0f) << "the second did not start again";
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f);
}

TEST_F(VolumeManagerTest, MusicFadesWithEveryTransition) {
    Make(true);
    Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    // The second round shows that the music follows a later transition too, from a level that came
    // fully back.
    for (int round = 0; round < 2; ++round) {
        transition->InOutTransition(nullptr, 2.0f, nullptr);
        StepSeconds(1.5f);
        EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f) << round;
        EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f) << round;
        StepSeconds(2.5f);
        EXPECT_FALSE(transition->loading());
        EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f) << round;
    }
}

TEST_F(VolumeManagerTest, BothLevelsSitOnTopOfTheFadesAndAreKeptAcrossARestart) {
    VolumeManager* manager = Make(false);
    manager->SetMusicVolume(0.5f);
    manager->SetSoundsVolume(0.25f);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), HalfDecibels, 1e-3f);
    // The night ambience and the effects follow the sounds slider.
    EXPECT_NEAR(Decibels(VolumeManager::OutdoorVolume), QuarterDecibels, 1e-3f);
    EXPECT_NEAR(EffectsDecibels(), QuarterDecibels, 1e-3f);

    // The fade takes music and outdoor down to -80 and no further: the half level does not push
    // music to -86. The effects have no fade and keep their -12 dB.
    manager->OnFadeOut();
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f);
    EXPECT_NEAR(EffectsDecibels(), QuarterDecibels, 1e-3f);
    manager->OnFadeIn();
    StepSeconds(1.1f);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), HalfDecibels, 1e-3f);

    RestartEngine();
    // The new engine's mixer stands at 0 dB until the manager is asked for. Instance() then brings
    // one up, which applies the stored levels. The pointer from before the restart must not be
    // used any more.
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f);
    EXPECT_FLOAT_EQ(EffectsDecibels(), 0.0f);
    VolumeManager* again = VolumeManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), HalfDecibels, 1e-3f);
    EXPECT_NEAR(Decibels(VolumeManager::OutdoorVolume), QuarterDecibels, 1e-3f);
    EXPECT_NEAR(EffectsDecibels(), QuarterDecibels, 1e-3f);
    EXPECT_FLOAT_EQ(again->Volume(VolumeManager::MusicVolume), 0.5f);
    EXPECT_FLOAT_EQ(again->Volume(VolumeManager::SoundsVolume), 0.25f);
}

TEST_F(VolumeManagerTest, AtZeroAndZeroNothingTheGamePlaysIsHeard) {
    VolumeManager* manager = Make(false);
    // A level of 0 has no finite value in decibels, and -80 dB would still let through a gain of
    // 0.0001. The sources are therefore compared with a gain of exactly 0.
    manager->SetMusicVolume(0.0f);
    manager->SetSoundsVolume(0.0f);
    // The menu's lullaby, then a level's music, ambience and first taps' sounds.
    int playing = 0;
    for (const char* scene : {"Menu", "Level1"}) {
        ASSERT_NE(engine().sceneManager().LoadSceneAsync(scene), nullptr);
        StepSeconds(3.0f);
        if (std::string_view(scene) == "Level1") {
            // A tap in the level sets off effect sounds, so they are among the sources checked as
            // well.
            Click(glm::vec2(640.0f, 400.0f));
            StepSeconds(0.2f);
        }
        for (const platform::AudioSource* source : platform::Audio::Current().sources()) {
            if (source->isPlaying()) {
                ++playing;
                EXPECT_EQ(source->outputGain(), 0.0f)
                    << source->name() << " in " << source->outputAudioMixerGroup;
            }
        }
    }
    // Without a source playing the loop would have checked nothing and passed, so at least one
    // must have been found.
    EXPECT_GT(playing, 0);
}

TEST_F(VolumeManagerTest, AMenuSliderSetsTheLevelAndShowsTheStoredOne) {
    Make(false);
    platform::SceneObject* object = CreateObject("Music Slider");
    auto* slider = object->AddComponent<platform::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    auto* relay = object->AddComponent<VolumeSlider>();
    // The relay divides by the slider's range: 2.5 out of 10 is stored as 0.25.
    relay->SetLevel(2.5f);
    EXPECT_FLOAT_EQ(VolumeManager::Instance()->Volume(VolumeManager::MusicVolume), 0.25f);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), QuarterDecibels, 1e-3f);

    platform::SceneObject* another = CreateObject("Another Slider");
    auto* shown = another->AddComponent<platform::Slider>();
    shown->maxValue = 10.0f;
    another->AddComponent<VolumeSlider>();
    // The second slider was never given a value. After one frame it shows the stored 0.25 on its
    // own scale, 0.25 * 10 = 2.5.
    StepFrames(1);
    EXPECT_FLOAT_EQ(shown->value, 2.5f);
}

TEST_F(VolumeManagerTest, AMixerWithoutTheParametersIsPassedOverQuietly) {
    VolumeManager* manager = Make(false);
    // This mixer has neither parameters nor groups, so the fade finds nothing to write to. The
    // shared mixer must stay at 0 as well.
    platform::AudioMixer bare;
    manager->mixer = &bare;
    manager->OnFadeOut();
    StepSeconds(1.1f);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f);
    // `bare` ends with this function while the manager lives on until the engine is taken down, so
    // the pointer to it is cleared first.
    manager->mixer = nullptr;
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
