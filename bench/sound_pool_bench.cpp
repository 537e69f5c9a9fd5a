// Eight short sound requests a round, played and released through the pooled emitter; beside the
// limit it is compared with: eight fresh copies of the same template made, played and destroyed
// each round. The "sources" counter shows that steady pooled play makes no new sources.
#include "audio/GlobalSoundEmmiter.h"
#include "audio/PlayAudio.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"

#include <benchmark/benchmark.h>

namespace {

using Tamboro::Tools::ClipBank;
using Tamboro::Tools::GlobalSoundEmmiter;
using Tamboro::Tools::PlayAudio;

constexpr int SoundsPerRound = 8;
// Two frames at the fixed step: each round's sounds end within the round.
constexpr float ClipSeconds = 2.0f / 60.0f;
constexpr int FramesPerRound = 3;

std::unique_ptr<platform::AudioClip> ShortClip() {
    return platform::AudioClip::Create(
        "tick", 1, 22050, std::vector<std::int16_t>(static_cast<std::size_t>(ClipSeconds * 22050), 500));
}

void PooledSounds(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    auto clip = ShortClip();
    ClipBank bank;
    bank.audioClips = {clip.get()};
    PlayAudio request;
    request.play.item = &bank;
    GlobalSoundEmmiter::Instance();
    for (auto _ : state) {
        for (int i = 0; i < SoundsPerRound; ++i) {
            benchmark::DoNotOptimize(request.Play(glm::vec3(0.0f), nullptr));
        }
        for (int frame = 0; frame < FramesPerRound; ++frame) {
            engine.Tick();
        }
    }
    state.counters["sources"] =
        static_cast<double>(engine.world().FindObjectsOfType<platform::AudioSource>(true).size());
}
BENCHMARK(PooledSounds);

void FreshSources(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    auto clip = ShortClip();
    auto source = platform::SceneObject::CreateDetached("AudioPool");
    source->AddComponent<platform::AudioSource>();
    for (auto _ : state) {
        std::vector<platform::SceneObject*> made;
        for (int i = 0; i < SoundsPerRound; ++i) {
            platform::SceneObject* copy = platform::Instantiate(*source);
            auto* audio = copy->GetComponent<platform::AudioSource>();
            audio->clip = clip.get();
            audio->Play();
            made.push_back(copy);
        }
        for (int frame = 0; frame < FramesPerRound; ++frame) {
            engine.Tick();
        }
        for (platform::SceneObject* copy : made) {
            platform::Destroy(copy);
        }
    }
    engine.Tick();
    state.counters["sources"] =
        static_cast<double>(engine.world().FindObjectsOfType<platform::AudioSource>(true).size());
}
BENCHMARK(FreshSources);

} // namespace
