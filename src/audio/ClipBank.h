#pragma once

#include "audio/SourceBankSelections.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Ref.h"
#include "platform/resources/DataAsset.h"

#include <vector>

namespace Tamboro::Tools {

/// Clips, with the source template used when a request names none.
class ClipBank : public platform::DataAsset {
public:
    DataEnum_SourceBank defaultPrefab;
    std::vector<platform::Ref<platform::AudioClip>> audioClips;

    /// The clip at the position, or null outside the bank.
    platform::AudioClip* ClipAt(int index) const;
};

/// The clip at the position of a bank's clips, or null outside them.
platform::AudioClip* ClipOf(const std::vector<platform::Ref<platform::AudioClip>>& clips, int index);

/// The same, for the pooled audio manager.
class AudioClipBank : public platform::DataAsset {
public:
    DataEnum_AudioSourceBank defaultPrefab;
    std::vector<platform::Ref<platform::AudioClip>> audioClips;

    platform::AudioClip* ClipAt(int index) const;
};

} // namespace Tamboro::Tools
