/*
 * Owns the backend and mixer and passes each registered source its frame step. Sources are held as
 * plain pointers, so one must unregister before it is destroyed.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace platform {

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : _backend(std::move(backend)), _mixer(AudioMixer::CreateDefault()) {}

Audio::~Audio() {
    // Sources that outlive the engine (held by someone past shutdown) keep their voices but stop
    // calling back.
    for (AudioSource* source : _sources) {
        source->_run->audio = nullptr;
    }
}

Audio& Audio::Current() {
    return *Services::Current().audio;
}

void Audio::Update(float deltaTime) {
    // Sync must not register or unregister a source, as changing the list would invalidate this
    // loop.
    for (AudioSource* source : _sources) {
        source->Sync(deltaTime);
    }
}

std::unique_ptr<AudioVoice> Audio::Register(AudioSource& source) {
    _sources.push_back(&source);
    return _backend->CreateVoice();
}

void Audio::Unregister(AudioSource& source) {
    const auto found = std::find(_sources.begin(), _sources.end(), &source);
    // The last source fills the gap, so removal does not keep the order; an unknown source is
    // ignored.
    if (found != _sources.end()) {
        *found = _sources.back();
        _sources.pop_back();
    }
}

} // namespace platform
