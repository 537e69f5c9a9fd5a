/*
 * Combines two factors into the mixer's decibels: the share set by the transition fades and the
 * levels chosen by the player. Transition events reach OnFadeOut and OnFadeIn, which set the
 * direction and hand a frame job to the CoroutineHolder; the job moves `t`, reads its curve and
 * calls Apply. SetVolume takes the other path: it stores a changed level and applies it over the
 * share last kept in `_run->level`. Both meet in ApplyOne, so a slider moved during a fade and a
 * fade run after a slider change agree.
 */
#include "game/audio/VolumeManager.h"

#include "core/CoroutineHolder.h"
#include "game/TypeRegistrations.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::ZibboGloomfen {
namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// A fade of no length is at its end at once.
float Ratio(float t, float length) {
    return length > 0.0f ? t / length : 1.0f;
}

// Levels are kept in thousandths: the preferences keep whole numbers.
constexpr float LevelScale = 1000.0f;

} // namespace

// The default curves are both read from 0 to 1 over their fade: the one for fading in rises from 0
// to 1, the one for fading out falls from 1 to 0.
VolumeManager::VolumeManager()
    : rangeDB{-80.0f, 20.0f, -80.0f, 0.0f, false},
      fadeInCurve(platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
      fadeOutCurve(platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

platform::AudioMixer* VolumeManager::Mixer() const {
    if (platform::AudioMixer* own = mixer.get()) {
        return own;
    }
    return &platform::Audio::Current().mixer();
}

void VolumeManager::Awake() {
    if (!fadeInOutOnTransition) {
        return;
    }
    Tools::Transition* transition = Tools::Transition::Instance();
    if (transition == nullptr) {
        return;
    }
    // The handler holds a Ref and not `this`, so an event that arrives after the manager is gone
    // finds null and does nothing.
    _run->subscription = transition->transitionEvent.Subscribe(
        [self = platform::Ref<VolumeManager>(this)](Tools::Transition&, const Tools::TransitionEvent& event) {
            VolumeManager* manager = self.get();
            if (manager == nullptr) {
                return;
            }
            // Tested first, so if both states are set to the same value the fade out is the one
            // that runs.
            if (event.state == manager->onFadeOut) {
                manager->OnFadeOut();
            } else if (event.state == manager->onFadeIn) {
                manager->OnFadeIn();
            }
        });
}

void VolumeManager::Init() {
    if (dontDestroyOnLoad) {
        platform::DontDestroyOnLoad(sceneObject());
    }
    // The player's own levels hold from the start; the fades leave the mixer alone until then.
    if (LevelOf(MusicVolume)->stored) {
        ApplyOne(MusicVolume, _run->level);
    }
    if (LevelOf(SoundsVolume)->stored) {
        ApplyOne(OutdoorVolume, _run->level);
        ApplyEffects();
    }
}

void VolumeManager::Deinit() {
    if (!destroyRequested()) {
        platform::World::Current().Destroy(this);
    }
    // 0 stands for no subscription; setting it back below keeps a second call from unsubscribing
    // again.
    if (fadeInOutOnTransition && _run->subscription != 0) {
        // Not Instance(): no transition is to be made for a manager that goes.
        if (auto* transition = dynamic_cast<Tools::Transition*>(
                Tools::ManagedEnvironment::Instance().Get(typeid(Tools::Transition)))) {
            transition->transitionEvent.Unsubscribe(_run->subscription);
        }
        _run->subscription = 0;
    }
}

void VolumeManager::OnFadeOut() {
    if (_run->time == TransitionTime::Out) {
        return;
    }
    // The first fade out starts from full, with `t` at its whole length. Later ones go on from
    // where `t` stands: with both times at 1 and linear curves, a fade in turned round at 0.4 is
    // read at 1 - 0.4 = 0.6, which gives 0.4 again, so the volume does not jump.
    if (_run->time == TransitionTime::None) {
        _run->t = fadeOutTime;
    }
    _run->time = TransitionTime::Out;
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::Of<&VolumeManager::FadeOut>(this));
}

void VolumeManager::OnFadeIn() {
    if (_run->time == TransitionTime::In) {
        return;
    }
    // `t` is left as it is: 0 before any fade, so the first fade in starts from the beginning of
    // its curve.
    _run->time = TransitionTime::In;
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::Of<&VolumeManager::FadeIn>(this));
}

bool VolumeManager::FadeIn() {
    // The other direction has taken over; stopping here keeps two jobs from moving `t` against
    // each other.
    if (_run->time != TransitionTime::In) {
        return false;
    }
    const float share = fadeInCurve.Evaluate(Clamp01(Ratio(_run->t, fadeInTime)));
    Apply(Clamp01(share));
    _run->t += platform::Time::deltaTime();
    // The end is judged by the curve's value and not by the time, so a curve set in the scene must
    // reach 1 for the fade to finish. `time` stays In afterwards, and a repeated OnFadeIn is
    // ignored until a fade out has begun.
    return share < 1.0f;
}

bool VolumeManager::FadeOut() {
    if (_run->time != TransitionTime::Out) {
        return false;
    }
    // `t` counts down here, so the ratio is turned round to read the curve forwards: with a length
    // of 2 and `t` at 1.5 the curve is read at 0.25, where the default one gives 0.75.
    const float share = fadeOutCurve.Evaluate(Clamp01(1.0f - Ratio(_run->t, fadeOutTime)));
    Apply(Clamp01(share));
    _run->t -= platform::Time::deltaTime();
    return share > 0.0f;
}

void VolumeManager::Apply(float share) {
    // Kept so that SetVolume can reapply a parameter at the share the fade has reached.
    _run->level = share;
    ApplyOne(MusicVolume, share);
    ApplyOne(OutdoorVolume, share);
}

void VolumeManager::ApplyOne(std::string_view parameter, float share) {
    platform::AudioMixer* target = Mixer();
    float current = 0.0f;
    // A parameter the mixer does not expose is passed over quietly, every frame of a fade.
    if (target == nullptr || !target->GetFloat(parameter, current)) {
        return;
    }
    // The share is spread evenly over decibels: with a range from -80 to 0, a share of 0.5 gives
    // -40 before the player's level is added.
    const float faded = rangeDB.min + share * (rangeDB.max - rangeDB.min);
    // The night ambience follows the sounds slider.
    const float level = Volume(parameter == MusicVolume ? MusicVolume : SoundsVolume);
    // A level of 0 goes straight to the minimum without a conversion to decibels; the sum for
    // other levels is held at the minimum or above.
    const float decibels =
        level <= 0.0f ? rangeDB.min : std::max(rangeDB.min, faded + platform::LevelToDecibels(level));
    target->SetFloat(parameter, decibels);
}

void VolumeManager::ApplyEffects() {
    if (platform::AudioMixerGroup* effects = Mixer()->FindGroup(EffectsGroup)) {
        effects->SetVolume(platform::LevelToDecibels(Volume(SoundsVolume)));
    }
}

// Returns a pointer into `_run`, so SetVolume changes the kept level through it. A key that is
// absent leaves the level at 1000 with `stored` false, which is how Init knows to leave the
// mixer's own setting alone.
VolumeManager::PlayerLevel* VolumeManager::LevelOf(std::string_view volume) {
    if (!_run->levelsRead) {
        _run->levelsRead = true;
        platform::Preferences& preferences = platform::Preferences::Current();
        for (auto [key, kept] :
             {std::pair{MusicVolume, &_run->music}, std::pair{SoundsVolume, &_run->sounds}}) {
            if (preferences.HasKey(key)) {
                // The preference may hold any whole number: 1500 is read as 1000, -5 as 0.
                kept->thousandths = std::clamp(preferences.GetInt(key), 0, static_cast<int>(LevelScale));
                kept->stored = true;
            }
        }
    }
    if (volume == MusicVolume) {
        return &_run->music;
    }
    return volume == SoundsVolume ? &_run->sounds : nullptr;
}

void VolumeManager::SetVolume(std::string_view volume, float level) {
    PlayerLevel* kept = LevelOf(volume);
    if (kept == nullptr) {
        platform::Log::Error(name() + ": no volume \"" + std::string(volume) + "\" to set");
        return;
    }
    // Rounded to the nearest thousandth: 0.3337 becomes 334, which Volume gives back as 0.334.
    const int thousandths = static_cast<int>(std::lround(Clamp01(level) * LevelScale));
    // A dragged slider sets a level every frame: the preferences are written when it changes.
    if (kept->stored && kept->thousandths == thousandths) {
        return;
    }
    kept->thousandths = thousandths;
    kept->stored = true;
    platform::Preferences::Current().SetInt(volume, thousandths);
    if (volume == MusicVolume) {
        ApplyOne(MusicVolume, _run->level);
    } else {
        ApplyOne(OutdoorVolume, _run->level);
        ApplyEffects();
    }
}

float VolumeManager::Volume(std::string_view volume) {
    const PlayerLevel* kept = LevelOf(volume);
    return kept != nullptr ? static_cast<float>(kept->thousandths) / LevelScale : 1.0f;
}

void RegisterVolumeManagerTypes() {
    platform::RegisterEnum<VolumeManager::TransitionTime>(
        "Tamboro.ZibboGloomfen.VolumeManager.TransitionTime",
        {{"In", VolumeManager::TransitionTime::In},
         {"Out", VolumeManager::TransitionTime::Out},
         {"None", VolumeManager::TransitionTime::None}});
    platform::RegisterClass<VolumeManager, Tools::MonoSingletonBase>("Tamboro.ZibboGloomfen.VolumeManager")
        .Field("dontDestroyOnLoad", &VolumeManager::dontDestroyOnLoad)
        .Field("mixer", &VolumeManager::mixer)
        .Field("rangeDB", &VolumeManager::rangeDB)
        .Field("fadeInOutOnTransition", &VolumeManager::fadeInOutOnTransition)
        .Field("onFadeIn", &VolumeManager::onFadeIn)
        .Field("onFadeOut", &VolumeManager::onFadeOut)
        .Field("fadeInTime", &VolumeManager::fadeInTime)
        .Field("fadeInCurve", &VolumeManager::fadeInCurve)
        .Field("fadeOutTime", &VolumeManager::fadeOutTime)
        .Field("fadeOutCurve", &VolumeManager::fadeOutCurve)
        .Operation("OnFadeIn", &VolumeManager::OnFadeIn)
        .Operation("OnFadeOut", &VolumeManager::OnFadeOut)
        .Operation("SetMusicVolume", &VolumeManager::SetMusicVolume)
        .Operation("SetSoundsVolume", &VolumeManager::SetSoundsVolume);
}

} // namespace Tamboro::ZibboGloomfen
