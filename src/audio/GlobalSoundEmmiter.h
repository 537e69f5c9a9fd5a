#pragma once

#include "audio/ClipBankSelections.h"
#include "audio/PooledSoundPlayer.h"
#include "audio/SoundContainer.h"
#include "audio/SourceBankSelections.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Plays sounds on pooled audio sources (`SourcePool`). A named speaker holds at most one sound:
/// a new sound on a busy speaker aborts the old one.
///
/// A sound that does not loop but was given a release condition is released when the condition
/// holds or when the clip's length has passed, whichever comes first.
class GlobalSoundEmmiter final : public PooledSoundPlayer<GlobalSoundEmmiter, SoundContainer> {
public:
    /// (a) A clip on a source of `with`'s bank, or of the default template when that bank is not set.
    static platform::AudioSource* PlaySound(platform::AudioClip* clip, const DataEnum_SourceBank& with,
                                            const glm::vec3& position = glm::vec3(0.0f), float pitch = 1.0f,
                                            ReleaseCondition releaseCondition = {}, bool loop = false,
                                            StopCallback stopCallback = {},
                                            platform::Transform* parent = nullptr);
    /// (b) The bank's clip; the source from `with`, else the clip bank's default, else the default
    /// template. The speaker is not used.
    static platform::AudioSource* PlaySound(const DataEnum_ClipBank& play, const DataEnum_SourceBank& with,
                                            const glm::vec3& position = glm::vec3(0.0f), float pitch = 1.0f,
                                            ReleaseCondition releaseCondition = {}, bool loop = false,
                                            StopCallback stopCallback = {},
                                            platform::Transform* parent = nullptr,
                                            const std::string& speaker = "");
    /// (c) A clip on a source of the named folder template, or of the default template.
    static platform::AudioSource*
    PlaySound(platform::AudioClip* clip, const glm::vec3& position = glm::vec3(0.0f), float pitch = 1.0f,
              ReleaseCondition releaseCondition = {}, bool loop = false, StopCallback stopCallback = {},
              platform::Transform* parent = nullptr, const std::string& templateName = "");
    /// (d) As (b), run by a container that the caller may pause, resume or abort; on a speaker
    /// when one is named.
    static std::shared_ptr<SoundContainer> PlaySound(const DataEnum_ClipBank& play,
                                                     const DataEnum_SourceBank& with,
                                                     const glm::vec3& position, float pitch, bool loop,
                                                     platform::Transform* parent, const std::string& speaker);

    /// Back to the pool under `id`, if the source still exists.
    void ReleaseSound(const std::string& id, const platform::Ref<platform::AudioSource>& source);
    /// Frees the speaker playing this very source, then as ReleaseSound.
    void ReleaseSpeaker(const std::string& id, const platform::Ref<platform::AudioSource>& source);

protected:
    void Init() override;
};

} // namespace Tamboro::Tools
