// 10,000 frame jobs held, run by the holder's runner in the frame's routine phase, and released,
// every frame, by owners with a frame-job hook (FrameJobs), by plain owners, found through the
// index (FrameJobsIndexed), and by hooked components, which the list keeps alive while held, as the
// game's own owners are (FrameJobsOfComponents); beside the limit: a plain vector of std::function
// calls on the same owners, filled, called and cleared every frame. The counters show what a warmed-up frame
// allocates in all and in the routine phase, where the runner makes its pass.
#include "core/CoroutineHolder.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Behaviour.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/World.h"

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

class WorkerComponent : public platform::Behaviour, public Tamboro::Tools::FrameJobHook {
public:
    std::int64_t ticks = 0;
    bool Step() {
        ++ticks;
        return true;
    }
};

template <class Worker> struct Workers {
    explicit Workers(platform::Engine&) : all(JobCount) {}
    std::vector<Worker> all;
};
template <> struct Workers<WorkerComponent> {
    explicit Workers(platform::Engine& engine) {
        for (int i = 0; i < JobCount; ++i) {
            all.push_back(engine.world().CreateObject("Worker")->AddComponent<WorkerComponent>());
        }
    }
    std::vector<WorkerComponent*> all;
};

template <class Worker> Worker& Of(Worker& worker) {
    return worker;
}
template <class Worker> Worker& Of(Worker* worker) {
    return *worker;
}

// What a frame allocated since `before`, and the jobs it ran.
void CountFrames(benchmark::State& state, std::int64_t before) {
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * JobCount);
}

template <class Worker> void HoldRunRelease(benchmark::State& state) {
    using Tamboro::Tools::CoroutineHolder;
    using Tamboro::Tools::Poolable;
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    Workers<Worker> made(engine);
    auto& workers = made.all;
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
        for (auto& worker : workers) {
            CoroutineHolder::HoldPoolable(Poolable::Of<&Worker::Step>(&Of(worker)));
        }
        engine.Tick();
        for (auto& worker : workers) {
            CoroutineHolder::ReleasePoolable(Poolable::Of<&Worker::Step>(&Of(worker)));
        }
    };
    frame();
    frame();
    passAllocations = 0;
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        frame();
    }
    CountFrames(state, before);
    state.counters["allocations/pass"] =
        static_cast<double>(passAllocations) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(Of(workers.front()).ticks);
}
BENCHMARK(HoldRunRelease<Worker>)->Name("FrameJobs")->Unit(benchmark::kMicrosecond);
BENCHMARK(HoldRunRelease<PlainWorker>)->Name("FrameJobsIndexed")->Unit(benchmark::kMicrosecond);
BENCHMARK(HoldRunRelease<WorkerComponent>)->Name("FrameJobsOfComponents")->Unit(benchmark::kMicrosecond);

template <class Worker> void StdFunctionVector(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    Workers<Worker> made(engine);
    std::vector<std::function<bool()>> jobs;
    jobs.reserve(JobCount);
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        for (auto& worker : made.all) {
            jobs.emplace_back([&worker] { return Of(worker).Step(); });
        }
        for (const auto& job : jobs) {
            benchmark::DoNotOptimize(job());
        }
        jobs.clear();
    }
    CountFrames(state, before);
    benchmark::DoNotOptimize(Of(made.all.front()).ticks);
}
BENCHMARK(StdFunctionVector<Worker>)->Name("StdFunctionVectorLimit")->Unit(benchmark::kMicrosecond);
// The limit for the components: the same calls on the same components.
BENCHMARK(StdFunctionVector<WorkerComponent>)
    ->Name("StdFunctionVectorOfComponentsLimit")
    ->Unit(benchmark::kMicrosecond);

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
