// The cost of a frame with 10,000 behaviours doing a trivial Update, beside the limit: a plain loop
// making the same virtual calls over a vector. Reported as time per frame; the ratio of the two
// is the engine's own overhead (phases, activity checks, input, routines).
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

void PlainLoopLimit(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> items;
    for (int i = 0; i < BehaviourCount; ++i) {
        items.push_back(std::make_unique<PlainCounter>());
    }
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
