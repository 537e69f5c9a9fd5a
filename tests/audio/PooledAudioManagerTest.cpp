/*
 * Starts sounds through an AudioController and checks what the pooled manager does with their
 * sources. Each test gives the controller containers that point into the fixture's clip bank,
 * plays them by id and then steps engine time until a clip ends or an abort takes hold. The
 * results are read from both sides: the player the controller lists, and the manager's idle pool
 * and speaker map. Aborts are checked after a stepped frame, because a source returns to its pool
 * on a later update and not inside the call.
 */
#include "audio/PooledAudioManager.h"

#include "audio/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <stdexcept>

using namespace platform;
using namespace Tamboro::Tools;

namespace {

// Makes a mono clip of constant samples; the length is cut to whole samples, so 0.5 seconds gives
// 11025 of them at 22050 Hz.
std::unique_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, 1, 22050,
                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050.0f), 800));
}

/// A clip bank of one half-second clip whose default source is the "Chime" template.
class PooledAudioManagerTest : public testing_support::EngineFixture {
protected:
    PooledAudioManagerTest() {
        _clip = Clip("tap", 0.5f);
        _chime = SceneObject::CreateDetached("Chime");
        _chime->AddComponent<AudioSource>();
        _sources = std::make_unique<AudioSourceBank>();
        // The banks are given raw pointers, while the unique_ptr members own the clip, the
        // template and the banks; those members must live as long as anything plays from them.
        _sources->audioSources = {_chime.get()};
        _clips = std::make_unique<AudioClipBank>();
        _clips->audioClips = {_clip.get()};
        _clips->defaultPrefab.item = _sources.get();
        _clips->defaultPrefab.index = 0;
        _controller = CreateObject("Buttons")->AddComponent<AudioController>();
    }

    AudioContainer Container(const std::string& id) const {
        AudioContainer container;
        container.name.value = id;
        container.play.item = _clips.get();
        container.play.index = 0;
        return container;
    }

    PooledAudioManager& Manager() {
        PooledAudioManager* manager = PooledAudioManager::Instance();
        if (manager == nullptr) {
            throw std::runtime_error("no pooled audio manager");
        }
        return *manager;
    }
    // Gives 0 both for a name that has no pool yet and for a pool with nothing idle, so a test
    // can't tell the two apart by this.
    std::size_t Idle(const std::string& name) {
        const auto found = Manager().pool().find(name);
        return found == Manager().pool().end() ? 0 : found->second.size();
    }
    // Throws instead of using a fatal assertion, since those need a function returning void and
    // this one returns the player.
    std::shared_ptr<AudioPlayer> Only(const std::string& id) {
        auto players = _controller->GetPlayers(id);
        if (!players || players->size() != 1) {
            throw std::runtime_error("expected one player of " + id);
        }
        return players->front();
    }

    std::unique_ptr<AudioClip> _clip;
    std::unique_ptr<SceneObject> _chime;
    std::unique_ptr<AudioSourceBank> _sources;
    std::unique_ptr<AudioClipBank> _clips;
    AudioController* _controller = nullptr;
};

TEST_F(PooledAudioManagerTest, ASoundWithoutASourceUsesTheBankDefaultAndGoesBackToItsPool) {
    _controller->resources = {Container("tap")};
    _controller->Play("tap");
    const auto player = Only("tap");
    EXPECT_EQ(player->audioId, "Chime");
    EXPECT_FLOAT_EQ(_controller->GetLifetime("tap"), 0.5f);
    AudioSource& source = *player->elements.get();
    EXPECT_TRUE(source.isPlaying());
    // Steps just past the end of the half-second clip, so the player has finished and its source
    // has gone back.
    StepSeconds(0.55f);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(Idle("Chime"), 1u);
    EXPECT_FALSE(source.sceneObject().activeSelf());
    EXPECT_FALSE(Manager().sceneObject().transform().Find("AudioPool")->sceneObject().activeSelf())
        << "the pre-made default copy starts inactive";

    _controller->Play("tap");
    EXPECT_EQ(Only("tap")->elements.get(), &source) << "reused, last in first out";
}

TEST_F(PooledAudioManagerTest, ALoopRunsUntilAbortedEvenWhilePaused) {
    AudioContainer loop = Container("loop");
    loop.loop = true;
    _controller->resources = {loop};
    _controller->Play("loop");
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(_controller->GetLifetime("loop"), -1.0f);
    const auto player = Only("loop");
    // Pausing before the abort shows that a paused loop doesn't hold the abort back: one frame is
    // enough to release it.
    _controller->Pause("loop");
    _controller->Abort("loop");
    StepFrames(1);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_FALSE(_controller->GetPlayers("loop").value().size());
}

TEST_F(PooledAudioManagerTest, ASecondSoundOnASpeakerAbortsTheFirst) {
    AudioContainer first = Container("first");
    first.useSpeaker = true;
    first.speaker.value = "narrator";
    // A copy of the first container, so both name the speaker "narrator" and differ only in their
    // id.
    AudioContainer second = first;
    second.name.value = "second";
    _controller->resources = {first, second};
    _controller->Play("first");
    const auto before = Only("first");
    _controller->Play("second");
    EXPECT_EQ(Manager().speakers().at("narrator"), Only("second"));
    // The first source is still out at this point, so the second sound had to take another one;
    // the pool only gains the first after the next frame.
    EXPECT_EQ(Idle("Chime"), 0u);
    StepFrames(1);
    EXPECT_TRUE(before->IsReleased());
    EXPECT_EQ(Idle("Chime"), 1u) << "the first's source is back one update later";
    EXPECT_EQ(Manager().speakers().at("narrator"), Only("second"));
}

TEST_F(PooledAudioManagerTest, DetachedSourcesAreDestroyedNotReused) {
    AudioContainer detached = Container("detached");
    detached.detachFromPool = true;
    _controller->resources = {detached};
    _controller->Play("detached");
    const auto player = Only("detached");
    // A separate reference to the source, tested again after the clip's end, where it must read as
    // empty because the object is gone.
    Ref<AudioSource> source = player->elements;
    EXPECT_EQ(source->transform().parent(), nullptr) << "moved out of the manager";
    StepSeconds(0.6f);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_FALSE(source) << "destroyed at its end";
    EXPECT_EQ(Idle("Chime"), 0u);
    EXPECT_TRUE(_controller->GetPlayers("detached").value().empty())
        << "the controller still saw the release";
}

TEST_F(PooledAudioManagerTest, AClipSelectionOutOfRangePlaysNothing) {
    AudioContainer outside = Container("outside");
    // The bank holds one clip, so index 0 is the only valid choice and 1 is just past the end.
    outside.play.index = 1;
    _controller->resources = {outside};
    _controller->Play("outside");
    // An id that never played has no player list at all, unlike a finished sound, whose list
    // exists but is empty.
    EXPECT_FALSE(_controller->GetPlayers("outside").has_value());
}

} // namespace
