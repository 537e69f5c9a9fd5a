// 10,000 frame jobs held, run by the holder's runner in the frame's routine phase, and released,
// every frame, by owners with a frame-job hook (FrameJobs) and by plain owners, found through the
// index (FrameJobsIndexed); beside the limit: a plain vector of std::function calls, filled,
// called and cleared every frame. The counters show what a warmed-up frame allocates in all and
// in the routine phase, where the runner makes its pass.
#include "core/CoroutineHolder.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace {

std::atomic<std::int64_t> allocations{0};

// Out of line, so the compiler does not pair the replaced new with the C library's free.
[[gnu::noinline]] void Release(void* pointer) noexcept {
    std::free(pointer);
}

} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* pointer = std::malloc(size == 0 ? 1 : size)) {
        return pointer;
    }
    throw std::bad_alloc();
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}

namespace {

constexpr int JobCount = 10000;

struct Plain {};

template <class Base> struct WorkerOf : Base {
    std::int64_t ticks = 0;
    bool Step() {
        ++ticks;
        return true;
    }
};
using Worker = WorkerOf<Tamboro::Tools::FrameJobHook>;
using PlainWorker = WorkerOf<Plain>;

template <class Worker> void HoldRunRelease(benchmark::State& state) {
    using Tamboro::Tools::CoroutineHolder;
    using Tamboro::Tools::Poolable;
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    std::vector<Worker> workers(JobCount);
    // Counted over the routine phase alone, where the runner makes its pass.
    std::int64_t passAllocations = 0;
    std::int64_t phaseStart = 0;
    engine.SetPhaseListener([&](platform::FramePhase phase) {
        if (phase == platform::FramePhase::Routines) {
            phaseStart = allocations.load();
        } else if (phase == platform::FramePhase::LateUpdate) {
            passAllocations += allocations.load() - phaseStart;
        }
    });
    auto frame = [&] {
        for (Worker& worker : workers) {
            CoroutineHolder::HoldPoolable(Poolable::Of<&Worker::Step>(&worker));
        }
        engine.Tick();
        for (Worker& worker : workers) {
            CoroutineHolder::ReleasePoolable(Poolable::Of<&Worker::Step>(&worker));
        }
    };
    frame();
    frame();
    passAllocations = 0;
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocations/pass"] =
        static_cast<double>(passAllocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * JobCount);
    benchmark::DoNotOptimize(workers.front().ticks);
}
void FrameJobs(benchmark::State& state) {
    HoldRunRelease<Worker>(state);
}
BENCHMARK(FrameJobs)->Unit(benchmark::kMicrosecond);

void FrameJobsIndexed(benchmark::State& state) {
    HoldRunRelease<PlainWorker>(state);
}
BENCHMARK(FrameJobsIndexed)->Unit(benchmark::kMicrosecond);

void StdFunctionVectorLimit(benchmark::State& state) {
    std::vector<Worker> workers(JobCount);
    std::vector<std::function<bool()>> jobs;
    jobs.reserve(JobCount);
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        for (Worker& worker : workers) {
            jobs.emplace_back([&worker] { return worker.Step(); });
        }
        for (const auto& job : jobs) {
            benchmark::DoNotOptimize(job());
        }
        jobs.clear();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * JobCount);
    benchmark::DoNotOptimize(workers.front().ticks);
}
BENCHMARK(StdFunctionVectorLimit)->Unit(benchmark::kMicrosecond);

// The pass alone: the same jobs stay held and are called once per frame.
void FrameJobsHeldAcrossFrames(benchmark::State& state) {
    using Tamboro::Tools::CoroutineHolder;
    using Tamboro::Tools::Poolable;
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    std::vector<Worker> workers(JobCount);
    for (Worker& worker : workers) {
        CoroutineHolder::HoldPoolable(Poolable::Of<&Worker::Step>(&worker));
    }
    engine.Tick();
    for (auto _ : state) {
        engine.Tick();
    }
    for (Worker& worker : workers) {
        CoroutineHolder::ReleasePoolable(Poolable::Of<&Worker::Step>(&worker));
    }
    state.SetItemsProcessed(state.iterations() * JobCount);
    benchmark::DoNotOptimize(workers.front().ticks);
}
BENCHMARK(FrameJobsHeldAcrossFrames)->Unit(benchmark::kMicrosecond);

void StdFunctionCallsLimit(benchmark::State& state) {
    std::vector<Worker> workers(JobCount);
    std::vector<std::function<bool()>> jobs;
    for (Worker& worker : workers) {
        jobs.emplace_back([&worker] { return worker.Step(); });
    }
    for (auto _ : state) {
        for (const auto& job : jobs) {
            benchmark::DoNotOptimize(job());
        }
    }
    state.SetItemsProcessed(state.iterations() * JobCount);
    benchmark::DoNotOptimize(workers.front().ticks);
}
BENCHMARK(StdFunctionCallsLimit)->Unit(benchmark::kMicrosecond);

} // namespace
