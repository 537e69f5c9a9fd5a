/*
 * Moves the object's audio source to a random frame of its clip on enabling. The source is looked
 * up again each time and kept in `_run` for the accessor; without a source or a clip nothing is
 * moved.
 */
#include "game/audio/RandomStartMusic.h"

#include "game/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Random.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RandomStartMusic::OnEnable() {
    _run->audioSource = sceneObject().GetComponent<platform::AudioSource>();
    platform::AudioSource* source = _run->audioSource.get();
    const platform::AudioClip* clip = source != nullptr ? source->clip.get() : nullptr;
    if (clip == nullptr) {
        return;
    }
    const float share = platform::Random::Range(rangeStartMusic.min, rangeStartMusic.max);
    const std::int64_t frames = clip->samples();
    // A share of 1 would be one past the last frame.
    const auto position = static_cast<std::int64_t>(share * static_cast<float>(frames));
    // For 1000 frames a share of 0.5 gives frame 500, and a share of 1 gives 1000, held to 999.
    // The inner max keeps the upper bound at 0 for an empty clip, since clamp needs its bounds in
    // order.
    source->SetTimeSamples(std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(frames - 1, 0)));
}

void RegisterRandomStartMusicTypes() {
    platform::RegisterClass<RandomStartMusic, platform::Behaviour>("Tamboro.ZibboGloomfen.RandomStartMusic")
        .Field("rangeStartMusic", &RandomStartMusic::rangeStartMusic);
}

} // namespace Tamboro::ZibboGloomfen
