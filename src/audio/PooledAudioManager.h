#pragma once

#include "audio/AudioPlayer.h"
#include "audio/ClipBankSelections.h"
#include "audio/PooledSoundPlayer.h"
#include "audio/SourceBankSelections.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

namespace Tamboro::Tools {

/// The second sound player, for audio controllers: its own pools and speakers, kept by the same
/// rules as the global sound emitter's. Its pre-made copy of the default template starts
/// inactive. It lives in the scene where it was made.
class PooledAudioManager final : public PooledSoundPlayer<PooledAudioManager, AudioPlayer> {
public:
    /// The bank's clip on a source of `with`, else of the clip bank's default, else of the
    /// default template, run by a player; on a speaker when one is named.
    static std::shared_ptr<AudioPlayer>
    PlaySound(const DataEnum_AudioClipBank& play, const DataEnum_AudioSourceBank& with,
              const glm::vec3& position = glm::vec3(0.0f), float pitch = 1.0f, bool loop = false,
              platform::Transform* parent = nullptr, const std::string& speaker = "");
    /// A clip on a source of `with`'s bank, or of the default template.
    static platform::AudioSource* PlaySound(platform::AudioClip* clip, const DataEnum_AudioSourceBank& with,
                                            const glm::vec3& position = glm::vec3(0.0f), float pitch = 1.0f,
                                            ReleaseCondition releaseCondition = {}, bool loop = false,
                                            StopCallback stopCallback = {},
                                            platform::Transform* parent = nullptr);
    /// The bank's clip, released by the release routine; the speaker is not used.
    static platform::AudioSource*
    PlaySoundFlowControl(const DataEnum_AudioClipBank& play, const DataEnum_AudioSourceBank& with,
                         const glm::vec3& position, float pitch, ReleaseCondition releaseCondition = {},
                         bool loop = false, StopCallback stopCallback = {},
                         platform::Transform* parent = nullptr, const std::string& speaker = "");
    /// A clip on a source of the named folder template, or of the default template.
    static platform::AudioSource* PlaySoundFlowControl(platform::AudioClip* clip, const glm::vec3& position,
                                                       float pitch, ReleaseCondition releaseCondition = {},
                                                       bool loop = false, StopCallback stopCallback = {},
                                                       platform::Transform* parent = nullptr,
                                                       const std::string& templateName = "");
    /// A source taken as the first PlaySound takes it, for the caller to own: nothing plays and
    /// nothing gives it back.
    static platform::AudioSource* GetAudioSource_SelfManaged(const DataEnum_AudioClipBank& play,
                                                             const DataEnum_AudioSourceBank& with);

    void ReleaseSound(Player& player);
    void ReleaseSpeaker(Player& player);

protected:
    void Init() override;
};

} // namespace Tamboro::Tools
