// A curve evaluated by progress along its length over 1,000,000 samples, beside the limit: a
// plain linear interpolation over the same sample table, indexed directly. And the shortest path
// over square grid graphs of growing size, to show the search grows linearly with the graph.
#include "geometry/Curve.h"
#include "geometry/Djikstra.h"

#include <benchmark/benchmark.h>
#include <glm/common.hpp>

namespace {

using Tamboro::Tools::Curve;

constexpr int Samples = 1000000;

Curve Winding() {
    Curve curve;
    curve.precision = 10;
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i) * 10.0f;
        const float y = (i % 2 == 0) ? 0.0f : 6.0f;
        curve.path.emplace_back(glm::vec3(x, y, 0), glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0),
                                Curve::NodeDataType::Symmetry, "node");
    }
    curve.ComputePath();
    return curve;
}

void CurveByProgress(benchmark::State& state) {
    Curve curve = Winding();
    for (auto _ : state) {
        glm::vec3 sum(0.0f);
        for (int i = 0; i < Samples; ++i) {
            sum += curve.EvalLocal(static_cast<float>(i) / Samples);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Samples);
}
BENCHMARK(CurveByProgress)->Unit(benchmark::kMillisecond);

void LinearOverTheTable(benchmark::State& state) {
    const Curve curve = Winding();
    const auto& table = curve.preComputedPath;
    const float last = static_cast<float>(table.size() - 1);
    for (auto _ : state) {
        glm::vec3 sum(0.0f);
        for (int i = 0; i < Samples; ++i) {
            const float at = static_cast<float>(i) / Samples * last;
            const auto k = static_cast<std::size_t>(at);
            const std::size_t next = k + 1 < table.size() ? k + 1 : k;
            sum += glm::mix(table[k].position, table[next].position, at - static_cast<float>(k));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Samples);
}
BENCHMARK(LinearOverTheTable)->Unit(benchmark::kMillisecond);

// A side x side grid, each node linked to its right and upper neighbours and back, searched
// corner to corner.
void ShortestPathOnAGrid(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    Tamboro::Utils::Djikstra graph;
    // Nodes arrive before their neighbours, so links resolve when those neighbours are added;
    // outside identifiers are offset so none is mistaken for an internal id.
    const std::int32_t offset = side * side;
    for (std::int32_t y = 0; y < side; ++y) {
        for (std::int32_t x = 0; x < side; ++x) {
            std::vector<std::int32_t> links;
            const std::int32_t self = y * side + x;
            if (x + 1 < side)
                links.push_back(offset + self + 1);
            if (x > 0)
                links.push_back(offset + self - 1);
            if (y + 1 < side)
                links.push_back(offset + self + side);
            if (y > 0)
                links.push_back(offset + self - side);
            graph.AddNode(offset + self, links);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(graph.ShortestPath(0, side * side - 1));
    }
    state.SetComplexityN(static_cast<std::int64_t>(side) * side);
}
// 10,000, 40,000 and 100,489 nodes.
BENCHMARK(ShortestPathOnAGrid)
    ->Arg(100)
    ->Arg(200)
    ->Arg(317)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
