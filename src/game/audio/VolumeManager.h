#pragma once

#include "core/FrameJobHook.h"
#include "core/MonoSingleton.h"
#include "core/Property/MinMaxSlider.h"
#include "platform/audio/AudioMixer.h"
#include "platform/math/AnimationCurve.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "ui/transition/Transition.h"

#include <string>
#include <string_view>

namespace Tamboro::ZibboGloomfen {

/// Fades the music and the night ambience (the mixer's "Music_Volume" and "Outdoor_Volume", in
/// decibels) out and in with the scene transition, and holds the player's two levels set from the
/// settings' sliders: the music's, and the sounds' (the effects group and the night ambience).
/// The levels live here, read from the stored preferences once and written back only when they
/// change; the fades take them from memory.
class VolumeManager : public Tools::MonoSingleton<VolumeManager>, public Tools::FrameJobHook {
public:
    enum class TransitionTime { In = 0, Out = 1, None = 2 };
    using TransitionState = Tools::Transition::TransitionState;

    static constexpr const char* MusicVolume = "Music_Volume";
    static constexpr const char* OutdoorVolume = "Outdoor_Volume";
    /// The sounds slider's level, kept under this key.
    static constexpr const char* SoundsVolume = "Sounds_Volume";
    /// The mixer group of the effects, set from the sounds level without fading.
    static constexpr const char* EffectsGroup = "Effects";

    VolumeManager();
    VolumeManager(const VolumeManager& other) = default;

    bool dontDestroyOnLoad = true;
    /// The engine's mixer when unset.
    platform::Ref<platform::AudioMixer> mixer;
    /// Silence at min, full volume at max.
    Tools::Property::MinMaxSlider rangeDB;
    bool fadeInOutOnTransition = false;
    TransitionState onFadeIn = TransitionState::Opening;
    TransitionState onFadeOut = TransitionState::PreClosing;
    float fadeInTime = 1.0f;
    platform::AnimationCurve fadeInCurve;
    float fadeOutTime = 1.0f;
    platform::AnimationCurve fadeOutCurve;

    TransitionTime time() const { return _run->time; }
    /// The fade position, shared by both directions.
    float t() const { return _run->t; }

    void OnFadeIn();
    void OnFadeOut();

    /// The player's level of MusicVolume or SoundsVolume, 0 (silent) to 1 (full), applied at once
    /// on top of any fade and kept in the stored preferences under that name.
    void SetVolume(std::string_view volume, float level);
    /// The player's level; 1 when none was ever set.
    float Volume(std::string_view volume);
    void SetMusicVolume(float level) { SetVolume(MusicVolume, level); }
    void SetSoundsVolume(float level) { SetVolume(SoundsVolume, level); }

    void Awake() override;

protected:
    void Init() override;
    void Deinit() override;

private:
    /// One of the player's levels, in thousandths as the preferences keep it.
    struct PlayerLevel {
        int thousandths = 1000;
        bool stored = false;
    };
    struct Running {
        TransitionTime time = TransitionTime::None;
        float t = 0.0f;
        /// The share of full volume the fades last set (full until the first fade).
        float level = 1.0f;
        int subscription = 0;
        bool levelsRead = false;
        PlayerLevel music;
        PlayerLevel sounds;
    };

    bool FadeIn();
    bool FadeOut();
    /// Sets both parameters for the fade's share of full volume.
    void Apply(float share);
    void ApplyOne(std::string_view parameter, float share);
    void ApplyEffects();
    /// The level of MusicVolume or SoundsVolume, read from the preferences the first time; null
    /// for another name.
    PlayerLevel* LevelOf(std::string_view volume);
    platform::AudioMixer* Mixer() const;

    platform::RunState<Running> _run;
};

} // namespace Tamboro::ZibboGloomfen
