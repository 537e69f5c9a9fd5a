/*
 * Turns play commands into started requests and keeps track of the containers they return. Play
 * chooses indices by mode and hands them to PlayEntry, which starts the request, subscribes to the
 * container's release and stores it in the run state; Released takes it out again. Pause, Resume
 * and Abort act on that same list. PingPong and Loop advance positionPlay before they play, so
 * from position 0 the first sound is entry 1 when there are several.
 */
#include "audio/SoundEmitter.h"

#include "audio/GlobalSoundEmmiter.h"
#include "audio/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tamboro::Tools {

void SoundEmitter::Play() {
    const int count = static_cast<int>(resource.size());
    if (count == 0) {
        return;
    }
    switch (playMode) {
    case Mode::Random:
        PlayEntry(platform::Random::Range(0, count));
        break;
    case Mode::PingPong: {
        ++positionPlay;
        const int last = count - 1;
        // A single entry would make the period 0, which the folding below divides by.
        if (last == 0) {
            PlayEntry(0);
            break;
        }
        const int period = 2 * last;
        // Folds the running position into one there-and-back period. With 3 entries the period is
        // 4, so positions 1, 2, 3, 4, 5 play entries 1, 2, 1, 0, 1. Rounding down rather than
        // toward zero keeps negative positions in range: -1 folds to 3, which plays entry 1.
        const int bounced = std::clamp(
            positionPlay - period * static_cast<int>(std::floor(static_cast<double>(positionPlay) / period)),
            0, period);
        PlayEntry(last - std::abs(bounced - last));
        break;
    }
    case Mode::Clamp:
        positionPlay = std::clamp(positionPlay, 0, count - 1);
        PlayEntry(positionPlay);
        break;
    case Mode::Loop:
        positionPlay = (positionPlay + 1) % count;
        // The remainder keeps the sign of a negative position: with 3 entries, -5 gives -1 here
        // and becomes 2.
        if (positionPlay < 0) {
            positionPlay += count;
        }
        PlayEntry(positionPlay);
        break;
    case Mode::All:
        for (int i = 0; i < count; ++i) {
            PlayEntry(i);
        }
        break;
    case Mode::Position:
        // Clamped for this call only: with 3 entries, position 7 plays entry 2 and stays 7,
        // whereas Clamp mode stores the 2.
        PlayEntry(std::clamp(positionPlay, 0, count - 1));
        break;
    }
}

void SoundEmitter::PlayEntry(int index) {
    if (index < 0 || index >= static_cast<int>(resource.size())) {
        return;
    }
    std::shared_ptr<SoundContainer> container =
        resource[static_cast<std::size_t>(index)].Play(transform().position(), &sceneObject());
    if (container == nullptr) {
        return;
    }
    // The container is shared and can outlive this emitter, so the handler holds a reference it
    // can check instead of a bare pointer.
    container->onRelease += [self = platform::Ref<SoundEmitter>(this)](
                                const std::string&, const platform::Ref<platform::AudioSource>& source) {
        if (SoundEmitter* emitter = self.get()) {
            emitter->Released(source);
        }
    };
    // Comes last because the move empties the local pointer that the subscription above needs.
    _run->containers.push_back(std::move(container));
}

void SoundEmitter::PlayAudioClipAtIndex(int audioIndex) {
    PlayEntry(audioIndex);
}

void SoundEmitter::PlayAudioClip(const std::string& audioName) {
    const auto found = std::find_if(resource.begin(), resource.end(),
                                    [&](const PlayAudio& request) { return request.name() == audioName; });
    if (found != resource.end()) {
        PlayEntry(static_cast<int>(found - resource.begin()));
    }
}

void SoundEmitter::PlayAudioClip_Single(platform::AudioClip* clip) {
    if (positionPlay >= 0 && positionPlay < static_cast<int>(resource.size())) {
        resource[static_cast<std::size_t>(positionPlay)].PlayAudioClip(clip, transform().position(),
                                                                       &sceneObject());
        return;
    }
    GlobalSoundEmmiter::PlaySound(clip, transform().position(), 1.0f);
}

// Pause, Resume and Abort each walk a copy of the list. If a release fires during a call, Released
// erases from the live list, which would invalidate the loop's iterators; the copy also keeps each
// container alive until its call returns.
void SoundEmitter::Pause() {
    for (const auto& container : std::vector(_run->containers)) {
        container->Pause();
    }
}

void SoundEmitter::Resume() {
    for (const auto& container : std::vector(_run->containers)) {
        container->Resume();
    }
}

void SoundEmitter::Abort() {
    for (const auto& container : std::vector(_run->containers)) {
        container->Abort();
    }
}

// Matches by source because that is what the release event passes along; a source not in the list
// is ignored.
void SoundEmitter::Released(const platform::Ref<platform::AudioSource>& source) {
    auto& list = _run->containers;
    const auto found = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<SoundContainer>& c) {
        return c->elements == source;
    });
    if (found != list.end()) {
        list.erase(found);
    }
}

void RegisterSoundEmitterTypes() {
    platform::RegisterEnum<SoundEmitter::Mode>("Tamboro.Tools.SoundEmitter.Mode",
                                               {{"Random", SoundEmitter::Mode::Random},
                                                {"PingPong", SoundEmitter::Mode::PingPong},
                                                {"Clamp", SoundEmitter::Mode::Clamp},
                                                {"Loop", SoundEmitter::Mode::Loop},
                                                {"All", SoundEmitter::Mode::All},
                                                {"Position", SoundEmitter::Mode::Position}});
    // These strings are the names data uses, so renaming a C++ member must leave them unchanged.
    // Since positionPlay can be set from data, it may start negative or past the end, which Play's
    // modes allow for.
    platform::RegisterClass<SoundEmitter, platform::Behaviour>("Tamboro.Tools.SoundEmitter")
        .Field("playMode", &SoundEmitter::playMode)
        .Field("resource", &SoundEmitter::resource)
        .Field("positionPlay", &SoundEmitter::positionPlay)
        .Operation("Play", &SoundEmitter::Play)
        .Operation("PlayAudioClipAtIndex", &SoundEmitter::PlayAudioClipAtIndex)
        .Operation("PlayAudioClip", &SoundEmitter::PlayAudioClip)
        .Operation("Pause", &SoundEmitter::Pause)
        .Operation("Resume", &SoundEmitter::Resume)
        .Operation("Abort", &SoundEmitter::Abort);
}

} // namespace Tamboro::Tools
