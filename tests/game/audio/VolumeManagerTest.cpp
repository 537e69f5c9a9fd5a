/*
 * Runs the volume manager through fades, screen transitions, player levels and menu sliders, and
 * reads the outcome in decibels from the mixer's music and outdoor parameters. A full fade takes
 * one second between 0 and -80 dB, so the tests step the engine and compare levels on the way. The
 * player's levels are stored and combined with the fades, and they return after an engine restart
 * once the manager is asked for again.
 */
#include "game/audio/VolumeManager.h"

#include "game/audio/VolumeSlider.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerGroupVolume.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <gtest/gtest.h>

namespace Tamboro::ZibboGloomfen {
namespace {

using Time = VolumeManager::TransitionTime;

class VolumeManagerTest : public testing_support::EngineFixture {
protected:
    /// A manager made inactive, so data can be set before it wakes, then woken.
    VolumeManager* Make(bool followTransition) {
        platform::SceneObject* object = CreateObject("Volume");
        object->SetActive(false);
        auto* manager = object->AddComponent<VolumeManager>();
        manager->fadeInOutOnTransition = followTransition;
        object->SetActive(true);
        EXPECT_EQ(VolumeManager::Instance(), manager);
        return manager;
    }

    // Reads the current engine's mixer, whatever mixer the manager itself is using, and fails the
    // test if the parameter is missing.
    static float Decibels(const char* parameter) {
        float value = 0.0f;
        EXPECT_TRUE(platform::Audio::Current().mixer().GetFloat(parameter, value));
        return value;
    }
};

TEST_F(VolumeManagerTest, AFadeOutReachesHalfWayAndSilence) {
    VolumeManager* manager = Make(false);
    EXPECT_EQ(manager->time(), Time::None);
    manager->OnFadeOut();
    StepSeconds(0.5f);
    // The fade is even in decibels: half of the second gives half of -80. One frame is about 1.3
    // dB, which the tolerance covers.
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), -40.0f, 2.0f);
    EXPECT_NEAR(Decibels(VolumeManager::OutdoorVolume), -40.0f, 2.0f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f);
}

TEST_F(VolumeManagerTest, AFadeInHalfWayThroughAFadeOutGoesOnFromTheLevelReached) {
    VolumeManager* manager = Make(false);
    manager->OnFadeOut();
    StepSeconds(0.25f);
    manager->OnFadeIn();
    StepFrames(1);
    // A quarter of a second has brought the level to -20 dB. The fade in starts there and not at
    // silence, so at the same 80 dB per second it needs only another 0.25 s, which the next two
    // checks bracket.
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), -20.0f, 2.0f);
    StepSeconds(0.2f);
    EXPECT_LT(Decibels(VolumeManager::MusicVolume), -0.5f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f);
    EXPECT_EQ(manager->time(), Time::In);
}

TEST_F(VolumeManagerTest, TwoFadeOutsInARowStartOne) {
    VolumeManager* manager = Make(false);
    manager->OnFadeOut();
    StepSeconds(0.5f);
    // A restart would put the level back near 0 dB, and the remaining 0.6 s would then not be
    // enough to reach -80.
    manager->OnFadeOut();
    StepFrames(1);
    EXPECT_NEAR(Decibels(VolumeManager::MusicVolume), -40.0f, 3.0f) << "the second did not start again";
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f);
}

TEST_F(VolumeManagerTest, MusicFadesWithEveryTransition) {
    Make(true);
    Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    // The second round shows that the manager still follows after a complete transition.
    for (int round = 0; round < 2; ++round) {
        transition->InOutTransition(nullptr, 2.0f, nullptr);
        // By now the fade out is over and the screen is still in transition. The next 2.5 s take
        // it past its end, with the music back at full level.
        StepSeconds(1.5f);
        EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f) << round;
        EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f) << round;
        StepSeconds(2.5f);
        EXPECT_FALSE(transition->loading());
        EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f) << round;
    }
}

TEST_F(VolumeManagerTest, ThePlayersLevelsAreKeptAndSitOnTopOfTheFades) {
    VolumeManager* manager = Make(false);
    manager->SetMusicVolume(0.5f);
    manager->SetOutdoorVolume(0.0f);
    // The level is a fraction and the mixer works in decibels, so the expected value goes through
    // the same conversion. Level 0 gives the floor of -80 dB.
    const float half = platform::MixerGroupVolume::LevelToDecibels(0.5f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), half);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f);
    EXPECT_FLOAT_EQ(VolumeManager::Volume(VolumeManager::MusicVolume), 0.5f);

    manager->OnFadeOut();
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), -80.0f);
    manager->OnFadeIn();
    StepSeconds(1.1f);
    // The fade in ends at the player's level, not at 0 dB.
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), half);

    RestartEngine();
    // Check this before asking for the manager: the new mixer stands at 0 dB until Instance()
    // brings the manager back, and with it the stored levels. The old pointer is not used after
    // the restart.
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f);
    ASSERT_NE(VolumeManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), half);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::OutdoorVolume), -80.0f);
}

TEST_F(VolumeManagerTest, AMenuSliderSetsTheLevelAndShowsTheStoredOne) {
    Make(false);
    platform::SceneObject* object = CreateObject("Music Slider");
    auto* slider = object->AddComponent<platform::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    auto* relay = object->AddComponent<VolumeSlider>();
    // The slider's value is scaled by its range: 2.5 out of 0 to 10 is level 0.25.
    relay->SetLevel(2.5f);
    EXPECT_FLOAT_EQ(VolumeManager::Volume(VolumeManager::MusicVolume), 0.25f);
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), platform::MixerGroupVolume::LevelToDecibels(0.25f));

    platform::SceneObject* another = CreateObject("Another Slider");
    auto* shown = another->AddComponent<platform::Slider>();
    shown->maxValue = 10.0f;
    another->AddComponent<VolumeSlider>();
    // Nobody sets this slider. Within a frame it takes up the stored level, 0.25 * 10 = 2.5.
    StepFrames(1);
    EXPECT_FLOAT_EQ(shown->value, 2.5f);
}

TEST_F(VolumeManagerTest, AMixerWithoutTheParametersIsPassedOverQuietly) {
    VolumeManager* manager = Make(false);
    platform::AudioMixer bare;
    manager->mixer = &bare;
    manager->OnFadeOut();
    StepSeconds(1.1f);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    // The engine's own mixer was not the one being faded, so it stays at 0 dB.
    EXPECT_FLOAT_EQ(Decibels(VolumeManager::MusicVolume), 0.0f);
    // The bare mixer is local to this test while the manager lives on, so the pointer is cleared
    // first.
    manager->mixer = nullptr;
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
