/*
 * Plays short generated clips through the pooled sound emitter and checks where each source comes
 * from and where it goes afterwards. A request picks a clip and a source template by index, the
 * emitter hands out an idle source or makes one, and stepping the engine's time lets the sound end
 * and its source return to the stack. Most checks therefore compare two counts before and after a
 * step: idle sources under a name, and sources in the world. The later fixtures load the game's
 * own banks, or templates written to a temporary folder before the emitter is first used.
 */
#include "audio/GlobalSoundEmmiter.h"

#include "audio/PlayAudio.h"
#include "audio/RemoteSoundEmmiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/files/Paths.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

using namespace platform;
using namespace Tamboro::Tools;

namespace {

/// What a test needs to be there; a missing one fails the test.
template <class T> T& Live(T* object) {
    // Throws instead of using an ASSERT macro, because those return void and cannot sit in a
    // function that returns a reference. GoogleTest reports the uncaught exception as a failure,
    // and the test stops before it dereferences null.
    if (object == nullptr) {
        throw std::runtime_error("expected an object, found none");
    }
    return *object;
}
template <class T> T& Live(const Ref<T>& object) {
    return Live(object.get());
}
// The container still leads to its source after release, so tests can look at a source once it is
// idle again.
AudioSource& SourceOf(const std::shared_ptr<SoundContainer>& container) {
    return Live(Live(container.get()).elements);
}

// One channel at 22050 samples a second, so 0.5 s gives 11025 samples. The constant level of 800
// is enough, since the tests depend on the clip's length and not on how it sounds.
std::unique_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, 1, 22050,
                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050.0f), 800));
}

/// Banks made in code over the project's templates: two clips (0.5 s and 1 s) and one source
/// template, "Bell".
class GlobalSoundEmmiterTest : public testing_support::EngineFixture {
protected:
    // The banks hold plain pointers to clips and a template owned by the fixture. The emitter is
    // not touched here, which lets a derived fixture change the content folder first.
    GlobalSoundEmmiterTest() {
        _short = Clip("short", 0.5f);
        _long = Clip("long", 1.0f);
        _clips = std::make_unique<ClipBank>();
        _clips->audioClips = {_short.get(), _long.get()};
        // Detached, so the template is not in the world and Sources() does not count it.
        _bell = SceneObject::CreateDetached("Bell");
        _bell->AddComponent<AudioSource>();
        _sources = std::make_unique<SourceBank>();
        _sources->audioSources = {_bell.get()};
    }

    // Every index but 0 gets the name "long", even -1 and 2. Those two test the range check on the
    // index, with a name that does exist in the bank.
    PlayAudio Request(int clip, const std::string& speaker = "") const {
        PlayAudio request;
        request.play.item = _clips.get();
        request.play.index = clip;
        request.play.trigger = clip == 0 ? "short" : "long";
        request.speaker = speaker;
        return request;
    }

    // A name other than "Bell" makes a selection whose stored name no longer matches its template,
    // while index 0 still finds it.
    DataEnum_SourceBank Bell(const std::string& name = "Bell") const {
        DataEnum_SourceBank with;
        with.item = _sources.get();
        with.index = 0;
        with.trigger = name;
        return with;
    }

    GlobalSoundEmmiter& Emitter() { return Live(GlobalSoundEmmiter::Instance()); }
    // A name without a stack counts as 0, so a test may ask about "Bell" before a source has been
    // returned under it.
    std::size_t Idle(const std::string& name) {
        const auto found = Emitter().pool().find(name);
        return found == Emitter().pool().end() ? 0 : found->second.size();
    }
    // Passing true counts inactive objects too. Used sources are switched off while idle, and
    // without it they would seem to be destroyed.
    std::size_t Sources() { return world().FindObjectsOfType<AudioSource>(true).size(); }

    // Members are destroyed in reverse order, so each bank goes before the clips or the template
    // it points at.
    std::unique_ptr<AudioClip> _short;
    std::unique_ptr<AudioClip> _long;
    std::unique_ptr<ClipBank> _clips;
    std::unique_ptr<SceneObject> _bell;
    std::unique_ptr<SourceBank> _sources;
};

TEST_F(GlobalSoundEmmiterTest, SetUpMakesOneIdleSourcePerTemplate) {
    GlobalSoundEmmiter& emitter = Emitter();
    EXPECT_EQ(emitter.sceneObject().name(), "[SINGLETON]GlobalSoundEmmiter");
    ASSERT_TRUE(GlobalSoundEmmiter::defaultSource);
    EXPECT_EQ(GlobalSoundEmmiter::defaultSource->name(), "AudioPool");
    for (const char* name : {"AudioPool", "Music", "Ambience", "MenuMusic"}) {
        EXPECT_EQ(Idle(name), 1u) << name;
    }
    // One source for each of the four names above; later tests start from this count.
    EXPECT_EQ(Sources(), 4u);
    for (const auto& [name, stack] : emitter.pool()) {
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(Live(stack.back()).sceneObject().name(), name);
        EXPECT_EQ(Live(stack.back()).sceneObject().parent(), &emitter.sceneObject());
        EXPECT_TRUE(Live(stack.back()).sceneObject().activeSelf()) << "set-up copies stay as instantiated";
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(GlobalSoundEmmiterTest, PoolsAreLastInFirstOutGrowOnDemandAndNeverShrink) {
    std::vector<AudioSource*> playing;
    for (int i = 0; i < 3; ++i) {
        // The first play takes the idle source from set-up, and the next two find the stack empty
        // and make their own: 4 + 2 = 6 sources in the world.
        auto container = Request(0).Play(glm::vec3(1, 2, 3), nullptr);
        ASSERT_NE(container, nullptr);
        playing.push_back(&SourceOf(container));
        EXPECT_TRUE(playing.back()->isPlaying());
        EXPECT_EQ(playing.back()->transform().position(), glm::vec3(1, 2, 3));
    }
    EXPECT_EQ(std::set<AudioSource*>(playing.begin(), playing.end()).size(), 3u);
    EXPECT_EQ(Idle("AudioPool"), 0u);
    EXPECT_EQ(Sources(), 6u) << "two new sources for the default template";

    // Just past the 0.5 s clip, so all three sources have come back.
    StepSeconds(0.55f);
    EXPECT_EQ(Idle("AudioPool"), 3u);
    for (AudioSource* source : playing) {
        EXPECT_FALSE(source->sceneObject().activeSelf()) << "an idle used source is inactive";
        EXPECT_EQ(source->sceneObject().parent(), &Emitter().sceneObject());
    }
    // Noted before the next play, which takes this source off the stack.
    const AudioSource* last = Emitter().pool().at("AudioPool").back().get();
    auto next = Request(1).Play(glm::vec3(0.0f), nullptr);
    EXPECT_EQ(&SourceOf(next), last) << "the last one in comes out first";
    EXPECT_TRUE(SourceOf(next).sceneObject().activeSelf());
    EXPECT_EQ(SourceOf(next).clip.get(), _long.get());
    StepSeconds(1.05f);
    EXPECT_EQ(Idle("AudioPool"), 3u);
    EXPECT_EQ(Sources(), 6u) << "nothing made, nothing destroyed";
}

TEST_F(GlobalSoundEmmiterTest, ANewSoundOnABusySpeakerStopsTheOldOne) {
    auto first = Request(1, "Narrator").Play(glm::vec3(0.0f), nullptr);
    auto second = Request(1, "Narrator").Play(glm::vec3(0.0f), nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The abort is marked at once, but the source returns on the next update. The second sound
    // therefore cannot reuse it and gets a new one, which is why the stack ends with two.
    EXPECT_TRUE(first->aborted());
    EXPECT_EQ(Emitter().speakers().at("Narrator"), second);
    EXPECT_EQ(Idle("AudioPool"), 0u);

    StepFrames(1);
    EXPECT_TRUE(first->released());
    EXPECT_FALSE(SourceOf(first).isPlaying());
    EXPECT_EQ(Idle("AudioPool"), 1u) << "the stopped sound's source is back one update later";
    EXPECT_EQ(Emitter().speakers().at("Narrator"), second)
        << "the old sound leaves the new one on the speaker";
    EXPECT_TRUE(SourceOf(second).isPlaying());

    StepSeconds(1.05f);
    EXPECT_TRUE(second->released());
    // The speaker's entry stays in the map with a null container, so the size checked below is
    // still 1.
    EXPECT_EQ(Emitter().speakers().at("Narrator"), nullptr);
    EXPECT_EQ(Idle("AudioPool"), 2u);

    auto plain = Request(0).Play(glm::vec3(0.0f), nullptr);
    StepSeconds(0.55f);
    EXPECT_EQ(Emitter().speakers().size(), 1u) << "a sound without a speaker never touches the speakers";
}

TEST_F(GlobalSoundEmmiterTest, ClipSelectionsOutsideTheBankPlayNothing) {
    // A request without a bank gives null, just like an index outside it.
    PlayAudio unset;
    EXPECT_EQ(unset.Play(glm::vec3(0.0f), nullptr), nullptr);
    // The nearest indices on either side of the bank's valid range, 0 to 1.
    for (const int index : {-1, 2}) {
        EXPECT_EQ(Request(index).Play(glm::vec3(0.0f), nullptr), nullptr) << index;
    }
    EXPECT_EQ(Idle("AudioPool"), 1u) << "no source taken";
    EXPECT_EQ(Sources(), 4u);
}

TEST_F(GlobalSoundEmmiterTest, PitchRules) {
    struct Case {
        bool random;
        float min, max, pitch;
    };
    // With random pitch on, the slider's range replaces the request's own pitch: the second case
    // plays at 1.0, not 2.0. Without it, 1.3 is used unchanged.
    for (const Case& c :
         {Case{false, 1.0f, 1.0f, 1.3f}, Case{true, 1.0f, 1.0f, 2.0f}, Case{true, 0.9f, 1.2f, 2.0f}}) {
        PlayAudio request = Request(0);
        request.useRandomPitch = c.random;
        request.slider.min = c.min;
        request.slider.max = c.max;
        request.Pitch(c.pitch);
        std::set<float> seen;
        for (int i = 0; i < 20; ++i) {
            auto container = request.Play(glm::vec3(0.0f), nullptr);
            const float pitch = SourceOf(container).pitch;
            if (!c.random) {
                EXPECT_EQ(pitch, c.pitch);
            } else {
                EXPECT_GE(pitch, c.min);
                EXPECT_LE(pitch, c.max);
            }
            seen.insert(pitch);
            // No frame passes inside the loop, so each of the 20 plays holds a different source.
            // The step after the loop lets the aborted sounds return theirs before the next case.
            container->Abort();
        }
        // Only the range 0.9 to 1.2 can give different pitches; a fixed pitch or an empty range
        // leaves a single value in the set.
        EXPECT_EQ(seen.size() > 1, c.random && c.min < c.max) << c.min << " to " << c.max;
        StepFrames(1);
    }
    EXPECT_EQ(PlayAudio().slider.min, 1.0f);
    EXPECT_EQ(PlayAudio().slider.limitMin, -3.0f);
    EXPECT_EQ(PlayAudio().slider.limitMax, 3.0f);
    EXPECT_EQ(PlayAudio().Pitch(), 1.0f);
}

TEST_F(GlobalSoundEmmiterTest, AttachedSoundsFollowTheirObjectAndGoWithIt) {
    SceneObject* ghost = CreateObject("Ghost");
    ghost->transform().SetPosition(glm::vec3(5, 0, 0));
    PlayAudio request = Request(1);
    request.attachToObject = true;
    auto container = request.Play(glm::vec3(0, 1, 0), ghost);
    AudioSource* source = &SourceOf(container);
    EXPECT_EQ(source->sceneObject().parent(), ghost);
    // For an attached sound the given point is an offset from the object, so it stays (0, 1, 0)
    // although the object is at x = 5.
    EXPECT_EQ(source->transform().localPosition(), glm::vec3(0, 1, 0));

    auto placed = Request(0).Play(ghost);
    EXPECT_EQ(SourceOf(placed).sceneObject().parent(), &Emitter().sceneObject()) << "not attached";
    EXPECT_EQ(SourceOf(placed).transform().position(), glm::vec3(5, 0, 0));
    StepSeconds(0.55f);
    // The unattached 0.5 s sound is back by now, while the attached 1 s sound is still playing on
    // its object.
    const std::size_t idle = Idle("AudioPool");

    Destroy(ghost);
    StepSeconds(1.0f);
    EXPECT_TRUE(container->released());
    EXPECT_EQ(Idle("AudioPool"), idle) << "a source gone with its object is not returned";
    const std::size_t before = Sources();
    // The first play uses up the one idle source and the second has to make another, hence one
    // more than before.
    Request(0).Play(glm::vec3(0.0f), nullptr);
    Request(0).Play(glm::vec3(0.0f), nullptr);
    EXPECT_EQ(Sources(), before + 1) << "the pool makes a new one when needed";
}

TEST_F(GlobalSoundEmmiterTest, SourceBankSelectionsPoolUnderTheTemplatesName) {
    PlayAudio request = Request(0);
    request.with = Bell();
    auto first = request.Play(glm::vec3(0.0f), nullptr);
    EXPECT_EQ(first->id, "Bell");
    EXPECT_EQ(SourceOf(first).sceneObject().name(), "Bell");
    StepSeconds(0.55f);
    EXPECT_EQ(Idle("Bell"), 1u);
    EXPECT_EQ(&SourceOf(request.Play(glm::vec3(0.0f), nullptr)), &SourceOf(first));
    StepSeconds(0.55f);

    // The lookup uses the stored name, but a finished source is filed under its template's name.
    // Each play thus misses the stack and adds a source to "Bell": 1 + 2 = 3.
    request.with = Bell("Old name");
    const std::size_t before = Sources();
    for (int i = 0; i < 2; ++i) {
        request.Play(glm::vec3(0.0f), nullptr);
        StepSeconds(0.55f);
    }
    EXPECT_EQ(Sources(), before + 2) << "a stored name unlike the template's never finds its stack";
    EXPECT_EQ(Idle("Bell"), 3u);

    // The bank has one template, so index 4 logs an error and plays nothing, with no fallback to
    // the default source.
    request.with.index = 4;
    EXPECT_EQ(request.Play(glm::vec3(0.0f), nullptr), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "no template at 4"), 1);
}

TEST_F(GlobalSoundEmmiterTest, ClipBankDefaultTemplateIsUsedWhenTheRequestNamesNone) {
    _clips->defaultPrefab = Bell();
    auto container = Request(0).Play(glm::vec3(0.0f), nullptr);
    EXPECT_EQ(Live(container.get()).id, "Bell");
}

TEST_F(GlobalSoundEmmiterTest, DirectPlaysReleaseAfterTheClipAndReportTheClip) {
    std::vector<int> stopped;
    AudioSource* folder = GlobalSoundEmmiter::PlaySound(
        _short.get(), glm::vec3(0.0f), 2.0f, {}, false, [&](int id) { stopped.push_back(id); }, nullptr,
        "Music");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->sceneObject().name(), "Music");
    EXPECT_EQ(folder->pitch, 2.0f);
    EXPECT_TRUE(folder->isPlaying());
    EXPECT_EQ(Idle("Music"), 0u);
    // At pitch 2 the clip's sound would be over after 0.25 s, yet the source is still held at 0.45
    // s and given back by 0.55 s.
    StepSeconds(0.45f);
    EXPECT_TRUE(stopped.empty()) << "held for the clip's length whatever the pitch";
    StepSeconds(0.1f);
    EXPECT_EQ(stopped, std::vector<int>{_short->instanceId()});
    EXPECT_EQ(Idle("Music"), 1u);

    // Captured by reference, so setting it later is what the emitter sees on its next update.
    // Until then the source is held, here for four times the clip's length.
    bool release = false;
    AudioSource* looped = GlobalSoundEmmiter::PlaySound(
        _short.get(), Bell(), glm::vec3(0.0f), 1.0f, [&](AudioSource&) { return release; }, true);
    StepSeconds(2.0f);
    EXPECT_TRUE(looped->isPlaying());
    release = true;
    StepFrames(1);
    EXPECT_FALSE(looped->sceneObject().activeSelf());
    EXPECT_EQ(Idle("Bell"), 1u);

    EXPECT_EQ(GlobalSoundEmmiter::PlaySound(nullptr, glm::vec3(0.0f)), nullptr);
}

TEST_F(GlobalSoundEmmiterTest, RemoteEmitterIgnoresImmediateRepeatsWhenAsked) {
    auto* remote = CreateObject("Remote")->AddComponent<RemoteSoundEmmiter>();
    remote->preventRepeat = true;
    const std::size_t before = Idle("AudioPool");
    int played = 0;
    // Short, short, long, short: only the second is an immediate repeat, so three play. The last
    // short one counts because the long clip came between.
    for (AudioClip* clip : {_short.get(), _short.get(), _long.get(), _short.get()}) {
        const std::size_t sources = Sources();
        const std::size_t idle = Idle("AudioPool");
        remote->PlayAudio3D(clip);
        // A play shows up either as a new source or as one fewer idle, depending on whether the
        // stack had one to give.
        played += (Sources() > sources || Idle("AudioPool") < idle) ? 1 : 0;
    }
    EXPECT_EQ(played, 3);
    StepSeconds(1.05f);
    EXPECT_GE(Idle("AudioPool"), before);

    remote->resource = Request(0);
    const std::size_t idle = Idle("AudioPool");
    // With fewer than two idle sources, the second play would make a new one and the count below
    // could not drop by two.
    ASSERT_GE(idle, 2u);
    remote->PlayAudioBank();
    remote->PlayAudioBank();
    EXPECT_EQ(Idle("AudioPool") + 2, idle) << "the request plays every time";
}

} // namespace

namespace {

using GameSoundsTest = testing_support::EngineFixture;

TEST_F(GameSoundsTest, TheGamesBanksLoadWithTheirSoundsAndRouteMusicToItsGroup) {
    const ClipBank& effects = Live(Resources::Load<ClipBank>("data/audio/GameSounds"));
    std::vector<std::string> names;
    for (const auto& clip : effects.audioClips) {
        const AudioClip& live = Live(clip);
        names.push_back(live.name());
        EXPECT_GT(live.length(), 0.1f) << live.name();
        // The won level's fanfare may take its time; the sounds of a tap must not.
        EXPECT_LT(live.length(), live.name() == "level_fanfare" ? 4.0f : 2.0f) << live.name();
    }
    // The order matters as well as the names, because requests select a clip by its index.
    EXPECT_EQ(names,
              (std::vector<std::string>{"select_first", "select_second", "pair_won", "pair_failed",
                                        "ghost_reveal", "level_fanfare", "confetti_pop", "decor_tap"}));

    ClipBank& background = Live(Resources::Load<ClipBank>("data/audio/BackgroundSounds"));
    ASSERT_EQ(background.audioClips.size(), 3u) << "the lullaby, the night sounds and the waltz";
    // No source template is set on the request, so the bank's default decides the source and,
    // through it, the mixer group.
    PlayAudio music;
    music.play.item = &background;
    music.play.index = 0;
    music.loop = true;
    auto playing = music.Play(glm::vec3(0.0f), nullptr);
    AudioSource& source = SourceOf(playing);
    EXPECT_EQ(source.sceneObject().name(), "Music") << "the bank's default template";
    EXPECT_EQ(source.outputAudioMixerGroup, "Music");
    EXPECT_TRUE(source.loop);
    // Turning the group down to -80 dB must silence the source completely, which shows that its
    // output really passes through that group.
    engine().audio().mixer().SetFloat("Music_Volume", -80.0f);
    EXPECT_EQ(source.outputGain(), 0.0f);
    // Half a second past the clip's end, when a sound that does not loop would have stopped.
    StepSeconds(background.audioClips[0]->length() + 0.5f);
    EXPECT_TRUE(source.isPlaying()) << "the music loops";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace

namespace {

// Call Content before anything that reaches the emitter, because its set-up reads the templates
// from the content folder in use at that moment.
class SoundTemplatesTest : public GlobalSoundEmmiterTest {
protected:
    /// A content folder of its own, holding these files.
    void Content(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((_content.path() / path).parent_path());
            // The temporary stream closes at the end of the statement, so each file is complete
            // before the content path is switched.
            std::ofstream(_content.path() / path) << text;
        }
        Paths::SetContentPath(_content.path());
    }
    // The name goes into the JSON text as it is, so it must not contain quotes or backslashes.
    static std::string Template(const std::string& name) {
        return R"({"type": "Template", "root": {"name": ")" + name +
               R"(", "components": [{"type": "AudioSource"}]}})";
    }

    testing_support::TempFolder _content;
};

TEST_F(SoundTemplatesTest, DuplicateTemplateNamesAreLoggedAndTheSecondIsLeftOut) {
    Content({{"AudioPool.json", Template("AudioPool")},
             {"AudioPools/A.json", Template("Chime")},
             {"AudioPools/B.json", Template("Chime")},
             {"AudioPools/C.json", Template("AudioPool")}});
    EXPECT_EQ(Idle("AudioPool"), 1u);
    EXPECT_EQ(Idle("Chime"), 1u);
    EXPECT_EQ(Sources(), 2u);
    // One error for the second "Chime" and one for the "AudioPool" in the subfolder, which clashes
    // with the default template. Each name keeps one source.
    EXPECT_EQ(log().Count(LogLevel::Error, "two sound templates are named"), 2);
}

TEST_F(SoundTemplatesTest, WithoutADefaultTemplateSoundsStillPlayOnAPlainSource) {
    Content({{"AudioPools/A.json", Template("Chime")}});
    auto container = Request(0).Play(glm::vec3(0.0f), nullptr);
    EXPECT_TRUE(SourceOf(container).isPlaying());
    EXPECT_EQ(container->id, "AudioPool");
    EXPECT_EQ(log().Count(LogLevel::Error, "no sound template"), 1);
}

TEST_F(GlobalSoundEmmiterTest, AGivenClipPlaysAtTheOriginOrOnTheObjectItself) {
    SceneObject* ghost = CreateObject("Ghost");
    ghost->transform().SetPosition(glm::vec3(2, 0, 0));
    PlayAudio request = Request(0);
    // The given clip replaces the request's own short one, and the point (9, 9, 9) has no effect.
    // Unattached, the sound plays at the world's origin, not at the object's x = 2.
    request.PlayAudioClip(_long.get(), glm::vec3(9, 9, 9), ghost);
    request.attachToObject = true;
    request.PlayAudioClip(_long.get(), glm::vec3(9, 9, 9), ghost);
    std::vector<AudioSource*> playing;
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>()) {
        // Idle copies from set-up are active too, so being found in the world is not enough to
        // count as playing.
        if (source->isPlaying()) {
            playing.push_back(source);
            EXPECT_EQ(source->clip.get(), _long.get());
        }
    }
    ASSERT_EQ(playing.size(), 2u);
    auto* attached = ghost->GetComponentInChildren<AudioSource>();
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->transform().localPosition(), glm::vec3(0.0f));
    for (AudioSource* source : playing) {
        if (source != attached) {
            EXPECT_EQ(source->transform().position(), glm::vec3(0.0f));
        }
    }
}

TEST_F(GlobalSoundEmmiterTest, TheAudioSourceBankSelectionIsNamedByItsTemplate) {
    AudioSourceBank bank;
    bank.audioSources = {_bell.get()};
    DataEnum_AudioSourceBank with;
    with.item = &bank;
    with.trigger = "Stale name";
    // The name is read from the template at the index, whatever name was stored. An index past the
    // end, such as 1 in a bank of one, gives an empty name.
    EXPECT_EQ(with.Trigger(), "Bell");
    with.index = 1;
    EXPECT_EQ(with.Trigger(), "");
}

} // namespace
