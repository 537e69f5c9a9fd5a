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
#include "platform/object/Ref.h"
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

// The free callables the game holds, each made, held, run by the runner for a few frames until it
// ends, and dropped: one owner shared with the job (a selector's timer, a sound or effect
// container), a player's run (its owner and the hold it belongs to), and a ghost pair waiting for
// both ghosts (four references and the step to take). Beside each, the limit: the same lambdas
// in a vector of std::function, called once a frame and erased once done.
namespace {

constexpr int CallableCount = 1000;
constexpr int CallableFrames = 4;

struct Countdown {
    int left = 0;
    unsigned run = 0;
    bool Tick() { return --left > 0; }
    bool RunFrame(unsigned of) { return of == run && Tick(); }
};

struct SharedOwner {
    explicit SharedOwner(platform::Engine&) {
        for (int i = 0; i < CallableCount; ++i) {
            owners.push_back(std::make_shared<Countdown>());
        }
    }
    auto Make(int i) {
        std::shared_ptr<Countdown> job = owners[static_cast<std::size_t>(i)];
        job->left = CallableFrames;
        return [job] { return job->Tick(); };
    }
    std::vector<std::shared_ptr<Countdown>> owners;
};

struct PlayerRun : SharedOwner {
    using SharedOwner::SharedOwner;
    auto Make(int i) {
        std::shared_ptr<Countdown> self = owners[static_cast<std::size_t>(i)];
        self->left = CallableFrames;
        const unsigned run = ++self->run;
        return [self, run] { return self->RunFrame(run); };
    }
};

struct GhostPair {
    struct Pair {
        platform::Ref<WorkerComponent> first;
        platform::Ref<WorkerComponent> second;
        platform::Ref<WorkerComponent> firstGhost;
        platform::Ref<WorkerComponent> secondGhost;
    };
    explicit GhostPair(platform::Engine& engine) {
        for (int i = 0; i < 4; ++i) {
            ghosts.push_back(engine.world().CreateObject("Ghost")->AddComponent<WorkerComponent>());
        }
    }
    auto Make(int) {
        const Pair pair{ghosts[0], ghosts[1], ghosts[2], ghosts[3]};
        std::function<void(WorkerComponent&)> step = [](WorkerComponent& ghost) { ghost.Step(); };
        return [pair, step = std::move(step), left = CallableFrames]() mutable {
            WorkerComponent* first = pair.first.get();
            WorkerComponent* second = pair.second.get();
            if (first == nullptr || second == nullptr || pair.firstGhost.get() == nullptr ||
                pair.secondGhost.get() == nullptr) {
                return false;
            }
            if (--left > 0) {
                return true;
            }
            step(*first);
            return false;
        };
    }
    std::vector<WorkerComponent*> ghosts;
};

template <class Shape> void HeldFromCallables(benchmark::State& state) {
    using Tamboro::Tools::CoroutineHolder;
    using Tamboro::Tools::Poolable;
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    Shape shape(engine);
    auto life = [&] {
        for (int i = 0; i < CallableCount; ++i) {
            CoroutineHolder::HoldPoolable(Poolable::From(shape.Make(i)));
        }
        for (int frame = 0; frame < CallableFrames; ++frame) {
            engine.Tick();
        }
    };
    life();
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        life();
    }
    state.counters["allocations/job"] = static_cast<double>(allocations.load() - before) /
                                        static_cast<double>(state.iterations() * CallableCount);
    state.SetItemsProcessed(state.iterations() * CallableCount);
}

template <class Shape> void StdFunctionCallables(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    Shape shape(engine);
    std::vector<std::function<bool()>> jobs;
    jobs.reserve(CallableCount);
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < CallableCount; ++i) {
            jobs.emplace_back(shape.Make(i));
        }
        while (!jobs.empty()) {
            std::erase_if(jobs, [](const std::function<bool()>& job) { return !job(); });
        }
    }
    state.counters["allocations/job"] = static_cast<double>(allocations.load() - before) /
                                        static_cast<double>(state.iterations() * CallableCount);
    state.SetItemsProcessed(state.iterations() * CallableCount);
}

BENCHMARK(HeldFromCallables<SharedOwner>)->Name("FromSharedOwner")->Unit(benchmark::kMicrosecond);
BENCHMARK(StdFunctionCallables<SharedOwner>)->Name("FromSharedOwnerLimit")->Unit(benchmark::kMicrosecond);
BENCHMARK(HeldFromCallables<PlayerRun>)->Name("FromPlayerRun")->Unit(benchmark::kMicrosecond);
BENCHMARK(StdFunctionCallables<PlayerRun>)->Name("FromPlayerRunLimit")->Unit(benchmark::kMicrosecond);
BENCHMARK(HeldFromCallables<GhostPair>)->Name("FromGhostPair")->Unit(benchmark::kMicrosecond);
BENCHMARK(StdFunctionCallables<GhostPair>)->Name("FromGhostPairLimit")->Unit(benchmark::kMicrosecond);

} // namespace
