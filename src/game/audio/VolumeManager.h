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
/// decibels) out and in with the scene transition, and keeps the player's own level of each,
/// set from the menu's sliders, in the stored preferences.
class VolumeManager : public Tools::MonoSingleton<VolumeManager>, public Tools::FrameJobHook {
public:
    enum class TransitionTime { In = 0, Out = 1, None = 2 };
    using TransitionState = Tools::Transition::TransitionState;

    static constexpr const char* MusicVolume = "Music_Volume";
    static constexpr const char* OutdoorVolume = "Outdoor_Volume";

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

    /// The player's level of a parameter, 0 (silent) to 1 (full), kept in the stored
    /// preferences under the parameter's name and applied at once, on top of any fade.
    void SetVolume(std::string_view parameter, float level);
    /// The stored level; 1 when none was set.
    static float Volume(std::string_view parameter);
    void SetMusicVolume(float level) { SetVolume(MusicVolume, level); }
    void SetOutdoorVolume(float level) { SetVolume(OutdoorVolume, level); }

    void Awake() override;

protected:
    void Init() override;
    void Deinit() override;

private:
    struct Running {
        TransitionTime time = TransitionTime::None;
        float t = 0.0f;
        /// The share of full volume the fades last set (full until the first fade).
        float level = 1.0f;
        int subscription = 0;
    };

    bool FadeIn();
    bool FadeOut();
    /// Sets both parameters for the fade's share of full volume.
    void Apply(float share);
    void ApplyOne(std::string_view parameter, float share);
    platform::AudioMixer* Mixer() const;

    platform::RunState<Running> _run;
};

} // namespace Tamboro::ZibboGloomfen
