// Loading the bonus level from its packed bundle (opened from the cache, mounted, its scene read
// and built) beside the limit it is held to: the same level loaded from a content folder that
// holds the bundle's files as plain files. Each pass starts with an empty resource store, so both
// read their templates and pictures afresh.
#include "platform/archive/AssetArchive.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// The game's content with the bonus bundle's files laid in and its scene in the build list.
const fs::path& MergedContent() {
    static const fs::path folder = [] {
        const fs::path made =
            fs::temp_directory_path() / ("gloomfen-bundle-bench-" + std::to_string(getpid()));
        fs::remove_all(made);
        fs::copy(GLOOMFEN_CONTENT_DIR, made, fs::copy_options::recursive);
        fs::copy(GLOOMFEN_SOURCE_DIR "/bundles/bonus", made,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::string text = platform::ReadFileWhole(made / "scenes" / "build.json").value_or("");
        text.replace(text.rfind(']'), 1, ", \"scenes/Bonus1.json\"]");
        platform::WriteFileWhole(made / "scenes" / "build.json", text);
        return made;
    }();
    return folder;
}

void Unload(platform::Engine& engine, benchmark::State& state) {
    state.PauseTiming();
    if (platform::Scene* scene = engine.sceneManager().GetSceneByName("Bonus1")) {
        engine.sceneManager().UnloadScene(*scene);
    }
    engine.world().DestroyEverything();
    platform::Resources::UnloadAll();
    state.ResumeTiming();
}

void BonusFromCachedBundle(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Paths::SetContentPath(GLOOMFEN_CONTENT_DIR);
    platform::Engine engine;
    for (auto _ : state) {
        std::string error;
        auto archive = platform::AssetArchive::OpenFile(GLOOMFEN_BUNDLES_DIR "/bonus", error);
        platform::Resources::Mount(archive);
        benchmark::DoNotOptimize(engine.sceneManager().LoadScene("Bonus1"));
        Unload(engine, state);
    }
}
BENCHMARK(BonusFromCachedBundle)->Unit(benchmark::kMillisecond);

void BonusFromContentFolderLimit(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Paths::SetContentPath(MergedContent());
    platform::Engine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.sceneManager().LoadScene("Bonus1"));
        Unload(engine, state);
    }
    platform::Paths::SetContentPath(GLOOMFEN_CONTENT_DIR);
}
BENCHMARK(BonusFromContentFolderLimit)->Unit(benchmark::kMillisecond);

} // namespace
