/*
 * Drives a sound emitter through its play modes and reads back which clip each call chose. Every
 * request in the list points at a clip named after its own index, so the name of the clip on the
 * newest source tells which entry was picked. Other tests follow the emitter's list of started
 * sounds through looping, pausing and aborting. A clip played outside the list doesn't appear
 * there and has to be looked for among the world's sources.
 */
#include "audio/SoundEmitter.h"

#include "audio/GlobalSoundEmmiter.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace Tamboro::Tools;

namespace {

/// An emitter over four requests, one clip each, named "0" to "3"; what played is read back
/// from the clips on the sources it started.
class SoundEmitterTest : public testing_support::EngineFixture {
protected:
    SoundEmitterTest() {
        _bank = std::make_unique<ClipBank>();
        for (int i = 0; i < 4; ++i) {
            // Each clip has 11025 samples at 22050 Hz, half a second, and its name is the number
            // that Played() parses back.
            _clips.push_back(
                AudioClip::Create(std::to_string(i), 1, 22050, std::vector<std::int16_t>(11025, 500)));
            _bank->audioClips.emplace_back(_clips.back().get());
        }
        _emitter = CreateObject("Emitter")->AddComponent<SoundEmitter>();
    }

    // Replaces the whole list; request i plays bank entry i, so count can be at most the four
    // clips of the bank.
    void Requests(int count, bool loop = false) {
        _emitter->resource.clear();
        for (int i = 0; i < count; ++i) {
            PlayAudio request;
            request._name = std::to_string(i);
            request.play.item = _bank.get();
            request.play.index = i;
            request.loop = loop;
            _emitter->resource.push_back(request);
        }
    }
    /// The index of the clip of the latest sound started.
    int Played() const {
        const auto& started = _emitter->containers();
        const AudioSource* source = started.empty() ? nullptr : started.back()->elements.get();
        const AudioClip* clip = source != nullptr ? source->clip.get() : nullptr;
        // Gives -1 when nothing was started or the source has no clip, a value that matches no
        // entry.
        return clip != nullptr ? std::stoi(clip->name()) : -1;
    }

    std::unique_ptr<ClipBank> _bank;
    std::vector<std::unique_ptr<AudioClip>> _clips;
    SoundEmitter* _emitter = nullptr;
};

TEST_F(SoundEmitterTest, ModesPickTheirEntries) {
    // Clamp pulls 9 down to the last index, 3, and stores it, while Position plays the same entry
    // but leaves 9 in place. PingPong and Loop advance before they play. PingPong's position only
    // counts up and is folded onto the list: over three entries 1, 2, 3, 4, 5 play 1, 2, 1, 0, 1.
    // Loop wraps the position itself, so three calls end on 0.
    const struct {
        SoundEmitter::Mode mode;
        int entries;
        int start;
        std::vector<int> played;
        int positionAfter;
    } rows[] = {
        {SoundEmitter::Mode::Clamp, 4, 9, {3, 3}, 3},
        {SoundEmitter::Mode::Position, 4, 9, {3, 3}, 9},
        {SoundEmitter::Mode::PingPong, 2, 0, {1, 0, 1, 0}, 4},
        {SoundEmitter::Mode::PingPong, 3, 0, {1, 2, 1, 0, 1}, 5},
        {SoundEmitter::Mode::PingPong, 1, 0, {0, 0}, 2},
        {SoundEmitter::Mode::Loop, 3, 0, {1, 2, 0}, 0},
    };
    for (const auto& row : rows) {
        Requests(row.entries);
        _emitter->playMode = row.mode;
        _emitter->positionPlay = row.start;
        std::vector<int> played;
        for (std::size_t i = 0; i < row.played.size(); ++i) {
            _emitter->Play();
            played.push_back(Played());
        }
        EXPECT_EQ(played, row.played) << "mode " << static_cast<int>(row.mode) << " over " << row.entries;
        EXPECT_EQ(_emitter->positionPlay, row.positionAfter);
    }
}

TEST_F(SoundEmitterTest, AllPlaysEveryEntryAndAbortStopsThemLoopsIncluded) {
    Requests(4, true);
    _emitter->playMode = SoundEmitter::Mode::All;
    _emitter->Play();
    ASSERT_EQ(_emitter->containers().size(), 4u);
    _emitter->PlayAudioClip("2");
    // A name that matches no request adds nothing, so the count goes from four to five for the two
    // calls.
    _emitter->PlayAudioClip("nothing of that name");
    EXPECT_EQ(_emitter->containers().size(), 5u);
    // Four times the length of a clip, so a sound that didn't loop would have left the list by
    // now.
    StepSeconds(2.0f);
    EXPECT_EQ(_emitter->containers().size(), 5u) << "loops keep playing";
    _emitter->Pause();
    _emitter->Abort();
    StepFrames(1);
    EXPECT_EQ(_emitter->containers().size(), 5u) << "a paused sound takes its abort after resuming";
    _emitter->Resume();
    StepFrames(1);
    EXPECT_TRUE(_emitter->containers().empty());
}

TEST_F(SoundEmitterTest, ASingleClipBeyondTheListPlaysOnTheDefaultTemplate) {
    Requests(2);
    // With two requests, position 5 has no entry to take settings from.
    _emitter->positionPlay = 5;
    _emitter->PlayAudioClip_Single(_clips[3].get());
    EXPECT_TRUE(_emitter->containers().empty());
    bool playing = false;
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>()) {
        // The source must be playing this very clip and sit on an object that carries the default
        // template's name.
        playing = playing || (source->isPlaying() && source->clip.get() == _clips[3].get() &&
                              source->sceneObject().name() == GlobalSoundEmmiter::RESOURCE_PATH);
    }
    EXPECT_TRUE(playing);
}

} // namespace
