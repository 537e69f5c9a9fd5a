// The cost of a frame with 500 animators, each playing a looping state with three curves, beside
// the limit: a plain loop evaluating the same three curves and writing the same transforms.
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int AnimatorCount = 500;

// All three curves span the clip's full 2 seconds. At the wrap y is continuous (0, up to 1 at 1 s,
// back to 0), while x drops from 1 to 0 and the scale from 2 to 1.
platform::AnimationClip MakeClip() {
    platform::AnimationClip clip;
    clip.SetName("bob");
    clip.length = 2.0f;
    clip.loop = true;
    // PlainCurveLoop reads these by index, 0 and 1 for the position and 2 for the scale, so
    // reordering them changes what it writes.
    clip.curves = {
        {"", "localPosition.x", platform::AnimationCurve::EaseInOut(0, 0, 2, 1)},
        {"", "localPosition.y", platform::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}})},
        {"", "localScale.x", platform::AnimationCurve::Linear(0, 1, 2, 2)},
    };
    return clip;
}

void AnimatorFrame(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    platform::AnimationClip clip = MakeClip();
    platform::AnimatorController controller;
    platform::AnimatorControllerLayer layer;
    layer.states.push_back({"bob", &clip, 1.0f, {}});
    // The layer is copied here, so its states must be filled in first. The clip and the controller
    // are passed by address and shared by all 500 animators, so both must outlive the ticks.
    controller.layers.push_back(layer);
    for (int i = 0; i < AnimatorCount; ++i) {
        auto* animator = engine.world().CreateObject("ghost")->AddComponent<platform::Animator>();
        animator->controller = &controller;
    }
    // One tick before the timed loop keeps first-frame work out of the figure.
    engine.Tick();
    for (auto _ : state) {
        engine.Tick();
    }
    state.SetItemsProcessed(state.iterations() * AnimatorCount);
}
BENCHMARK(AnimatorFrame)->Unit(benchmark::kMicrosecond);

void PlainCurveLoop(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    const platform::AnimationClip clip = MakeClip();
    std::vector<platform::Transform*> transforms;
    for (int i = 0; i < AnimatorCount; ++i) {
        transforms.push_back(&engine.world().CreateObject("ghost")->transform());
    }
    float time = 0.0f;
    for (auto _ : state) {
        // Keeps the time in [0, 2): 1.99 s plus a 60th is about 2.0067, which wraps to 0.0067.
        time = std::fmod(time + 1.0f / 60.0f, clip.length);
        for (platform::Transform* transform : transforms) {
            transform->SetLocalPosition(
                {clip.curves[0].curve.Evaluate(time), clip.curves[1].curve.Evaluate(time), 0.0f});
            transform->SetLocalScale({clip.curves[2].curve.Evaluate(time), 1.0f, 1.0f});
        }
        // Makes the compiler treat the transforms as read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * AnimatorCount);
}
BENCHMARK(PlainCurveLoop)->Unit(benchmark::kMicrosecond);

} // namespace
