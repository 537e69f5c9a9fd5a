// The cost of a frame with 10,000 behaviours doing a trivial Update, beside the limit: a plain loop
// of virtual calls over the same 10,000 counters on the heap, the least any engine must do.
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int BehaviourCount = 10000;

class Counter final : public platform::Behaviour {
public:
    void Update() override { ++ticks; }
    std::int64_t ticks = 0;
};

void EngineFrame(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    for (int i = 0; i < BehaviourCount; ++i) {
        engine.world().CreateObject("counter")->AddComponent<Counter>();
    }
    engine.Tick();
    for (auto _ : state) {
        engine.Tick();
    }
    state.SetItemsProcessed(state.iterations() * BehaviourCount);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

class PlainUpdatable {
public:
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};

class PlainCounter final : public PlainUpdatable {
public:
    void Update() override { ++ticks; }
    std::int64_t ticks = 0;
};

class PlainIdle final : public PlainUpdatable {
public:
    void Update() override {}
};

void PlainLoopLimit(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> items;
    for (int i = 0; i < BehaviourCount; ++i) {
        items.push_back(std::make_unique<PlainCounter>());
    }
    // One idle item of another class keeps the calls virtual, as they are in any engine.
    items.push_back(std::make_unique<PlainIdle>());
    for (auto _ : state) {
        for (const auto& item : items) {
            item->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BehaviourCount);
}

BENCHMARK(PlainLoopLimit)->Unit(benchmark::kMicrosecond);

} // namespace
