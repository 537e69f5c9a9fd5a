#pragma once

#include "core/Property/MinMaxSlider.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

namespace Tamboro::ZibboGloomfen {

/// Starts its object's music at a random point of the clip each time it is enabled, so the
/// music does not always begin at its start.
class RandomStartMusic : public platform::Behaviour {
public:
    RandomStartMusic() = default;
    RandomStartMusic(const RandomStartMusic& other) = default;

    /// Where to start, as a share of the clip.
    Tools::Property::MinMaxSlider rangeStartMusic;

    platform::AudioSource* audioSource() const { return _run->audioSource.get(); }

    void OnEnable() override;

private:
    struct Running {
        platform::Ref<platform::AudioSource> audioSource;
    };

    platform::RunState<Running> _run;
};

} // namespace Tamboro::ZibboGloomfen
