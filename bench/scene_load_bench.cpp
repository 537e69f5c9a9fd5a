// Loading a scene file of 1,000 objects (each with a transform, a component of a dozen fields and
// references to other objects of the file) beside the limit for a JSON format: nlohmann's own
// parse of the same bytes, which every load pays before it builds anything.
#include "platform/data/JsonFile.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/SceneReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Measures a full scene load against a bare JSON parse of the same text. SceneText generates the
// scene, Text keeps that one string for both benchmarks, and SceneLoad takes it through ParseJson,
// ReadSceneObjects and Attach into a new scene on each iteration. The type name and field keys in
// the generated text have to match the Bench.Lantern registration, which runs during static
// initialisation. Both cases report bytes per second, so their rates compare directly.
constexpr int ObjectCount = 1000;

enum class Shade { Pale, Dark };

class Lantern final : public platform::Behaviour {
public:
    bool lit = false;
    int index = 0;
    float brightness = 1.0f;
    std::string label;
    Shade shade = Shade::Pale;
    glm::vec3 offset{0.0f};
    std::vector<int> pattern;
    platform::Ref<platform::SceneObject> neighbour;
    platform::Ref<Lantern> leader;
};

// Variables in one source file are initialised in order of definition, so the Shade names are
// registered before the class that has a Shade field. SceneText writes these same names as
// strings.
const auto shadeRegistration =
    platform::RegisterEnum<Shade>("Bench.Shade", {{"Pale", Shade::Pale}, {"Dark", Shade::Dark}});
const auto lanternRegistration = platform::RegisterClass<Lantern, platform::Behaviour>("Bench.Lantern")
                                     .Field("lit", &Lantern::lit)
                                     .Field("index", &Lantern::index)
                                     .Field("brightness", &Lantern::brightness)
                                     .Field("label", &Lantern::label)
                                     .Field("shade", &Lantern::shade)
                                     .Field("offset", &Lantern::offset)
                                     .Field("pattern", &Lantern::pattern)
                                     .Field("neighbour", &Lantern::neighbour)
                                     .Field("leader", &Lantern::leader);

// The neighbour references form a ring: each names the next object's id, and for the last one
// (1999 + 2) % 2000 = 1 leads back to the first. Each leader reference is 2, the component of the
// first object.
std::string SceneText() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < ObjectCount; ++i) {
        // Objects take odd ids and their components the even id after: i = 0 gives 1 and 2, i =
        // 999 gives 1999 and 2000, so none collide.
        const int id = i * 2 + 1;
        nlohmann::json fields = {{"lit", i % 2 == 0},
                                 {"index", i},
                                 {"brightness", 0.5 + i * 0.001},
                                 {"label", "lantern " + std::to_string(i)},
                                 {"shade", i % 3 == 0 ? "Dark" : "Pale"},
                                 {"offset", {i * 0.1, 1.5, -2.0}},
                                 {"pattern", {1, 2, 3, 4}},
                                 {"neighbour", {{"ref", (id + 2) % (ObjectCount * 2)}}},
                                 {"leader", {{"ref", 2}}}};
        objects.push_back(
            {{"id", id},
             {"name", "Lantern " + std::to_string(i)},
             {"position", {i * 1.0, 2.0, 0.0}},
             {"rotation", {0.0, 0.0, i % 360}},
             {"scale", {1.0, 1.0, 1.0}},
             {"components", {{{"id", id + 1}, {"type", "Bench.Lantern"}, {"fields", fields}}}}});
    }
    return nlohmann::json{{"type", "Scene"}, {"objects", objects}}.dump(2);
}

const std::string& Text() {
    static const std::string text = SceneText();
    return text;
}

void SceneLoad(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine;
    for (auto _ : state) {
        platform::ParsedJson parsed = platform::ParseJson(Text(), "bench.json");
        auto roots = platform::ReadSceneObjects(*parsed.value, "bench.json");
        platform::Scene& scene = engine.world().CreateScene("bench");
        engine.world().Attach(std::move(roots), scene);
        // Unloading runs with the clock stopped, so the result covers parsing, building and
        // attaching only.
        state.PauseTiming();
        engine.world().UnloadScene(scene);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(SceneLoad)->Unit(benchmark::kMillisecond);

void NlohmannParseLimit(benchmark::State& state) {
    for (auto _ : state) {
        // The document is destroyed at the end of each iteration, so freeing the tree is timed
        // along with the parse.
        nlohmann::json document = nlohmann::json::parse(Text());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(NlohmannParseLimit)->Unit(benchmark::kMillisecond);

} // namespace
