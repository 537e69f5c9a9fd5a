// Writing and reading a save of 200 levels, each beside its limit: encoding the graph beside
// copying the same bytes; decoding beside one pass that touches every byte; the whole-file write
// of the save (encode, temporary file, flush, rename) beside the whole-file write of bytes
// already made, so the difference is what the format costs.
#include "game/save/SaveFileFormat.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <numeric>

using namespace Tamboro::ZibboGloomfen;

namespace {

// Three pairs of benchmarks time work on a 200-level save against plain handling of its encoded
// bytes. TwoHundredLevels builds the graph, and SaveFileFormat::Encode turns it into the string
// that the decoding, copying, summing and plain writing cases prepare before their timed loops.
// Only the work inside a loop over the state is measured. The two writing cases share one
// temporary path, and each removes the file after its loop.
constexpr int LevelCount = 200;

// Statuses cycle through 1, 2 and 3 (i = 4 gives 1 + 1 = 2), so neighbouring levels differ in
// value as well as in name.
SaveFile TwoHundredLevels() {
    SaveFile save;
    for (int i = 0; i < LevelCount; ++i) {
        save.Set("Level_" + std::to_string(i) + "_Haunted_Marsh", static_cast<EActStatus>(1 + i % 3));
    }
    save.RebuildDatas();
    return save;
}

void EncodeSave(benchmark::State& state) {
    const SaveFile save = TwoHundredLevels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFileFormat::Encode(save));
    }
    state.SetItemsProcessed(state.iterations() * LevelCount);
}
BENCHMARK(EncodeSave)->Unit(benchmark::kMicrosecond);

void CopySaveBytes(benchmark::State& state) {
    const std::string bytes = SaveFileFormat::Encode(TwoHundredLevels());
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(CopySaveBytes)->Unit(benchmark::kMicrosecond);

void DecodeSave(benchmark::State& state) {
    const std::string bytes = SaveFileFormat::Encode(TwoHundredLevels());
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFileFormat::Decode(bytes, error));
    }
    state.SetItemsProcessed(state.iterations() * LevelCount);
}
BENCHMARK(DecodeSave)->Unit(benchmark::kMicrosecond);

void SumSaveBytes(benchmark::State& state) {
    const std::string bytes = SaveFileFormat::Encode(TwoHundredLevels());
    for (auto _ : state) {
        // The 0u start makes the running sum unsigned, so it wraps instead of overflowing, and
        // DoNotOptimize keeps the pass from being dropped as unused.
        benchmark::DoNotOptimize(std::accumulate(bytes.begin(), bytes.end(), 0u));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(SumSaveBytes)->Unit(benchmark::kMicrosecond);

const std::filesystem::path BenchFile = std::filesystem::temp_directory_path() / "gloomfen-save-bench.dat";

void WriteSaveFile(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    SaveFile save = TwoHundredLevels();
    for (auto _ : state) {
        // Rebuilding sits inside the loop, so its cost counts towards the save's write together
        // with the encoding.
        save.RebuildDatas();
        benchmark::DoNotOptimize(platform::WriteFileWhole(BenchFile, SaveFileFormat::Encode(save)));
    }
    std::filesystem::remove(BenchFile);
}
BENCHMARK(WriteSaveFile)->Unit(benchmark::kMicrosecond);

void WritePlainFile(benchmark::State& state) {
    // Encoded once up front, which leaves only the file write in the loop.
    const std::string bytes = SaveFileFormat::Encode(TwoHundredLevels());
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::WriteFileWhole(BenchFile, bytes));
    }
    std::filesystem::remove(BenchFile);
}
BENCHMARK(WritePlainFile)->Unit(benchmark::kMicrosecond);

} // namespace
