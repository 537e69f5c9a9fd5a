// Checks a content folder the way a child would meet it: every scene and asset loads without an
// error, every level is in the level list and can be won, every spot and story stays where every
// screen from 4:3 to 21:9 shows it. Levels that arrive in asset bundles are checked as the map
// would take them: the archive mounted, its first scene a level after the built-in ones. Prints
// each fault and exits with 1 when there is any.
//
//   gloomfen_check_content [content folder] [--bundle FILE]...
#include "game/RegisterTypes.h"
#include "game/TriggerData.h"
#include "game/TriggerInteraction.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/path/Line.h"
#include "platform/archive/AssetArchive.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tamboro::ZibboGloomfen;

// What a 4:3 window of the levels' camera (half height 5.4) shows across.
constexpr float SafeHalfWidth = 7.2f;
// The width follows from this: 5.4 x 4 / 3 = 7.2. With the same half height a wider window only
// shows more at the sides, so what fits 4:3 fits up to 21:9 as well.
constexpr float SafeHalfHeight = 5.4f;
constexpr const char* LevelList = "data/LevelData.json";

// Collects what is wrong, both from the checks and from errors the engine logs while it loads and
// runs. The log keeps a pointer to the object from construction to destruction, which is why it
// cannot be copied.
class Faults final : public platform::LogSink {
public:
    Faults() { platform::Log::AddSink(this); }
    ~Faults() override { platform::Log::RemoveSink(this); }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

    void Write(platform::LogLevel level, std::string_view text) override {
        // Only errors become faults; messages of other levels are dropped.
        if (level == platform::LogLevel::Error) {
            Report(std::string(text));
        }
    }
    void Report(const std::string& fault) {
        if (_context.empty()) {
            _faults.push_back(fault);
        } else {
            _faults.push_back(_context + ": " + fault);
        }
    }
    // Stays in force until the next call, so an error logged during a later tick is listed under
    // the latest context. Set it before the work it describes.
    void SetContext(std::string context) { _context = std::move(context); }
    const std::vector<std::string>& faults() const { return _faults; }

private:
    std::string _context;
    std::vector<std::string> _faults;
};

// Walks the tree with a list of its own instead of recursion, taking the newest entry first, so
// the order is not that of the scene. The pointers are borrowed from the scene and end with it.
std::vector<platform::SceneObject*> Everything(const platform::Scene& scene) {
    std::vector<platform::SceneObject*> all;
    std::vector<platform::SceneObject*> open(scene.GetRootGameObjects());
    while (!open.empty()) {
        platform::SceneObject* object = open.back();
        open.pop_back();
        all.push_back(object);
        for (const auto& child : object->children()) {
            open.push_back(child.get());
        }
    }
    return all;
}

// The edges themselves count as inside, and z is ignored. To test a single point, pass it as both
// corners.
bool InsideSafeRectangle(const glm::vec3& low, const glm::vec3& high) {
    return low.x >= -SafeHalfWidth && high.x <= SafeHalfWidth && low.y >= -SafeHalfHeight &&
           high.y <= SafeHalfHeight;
}

// Every trigger id an interaction answers is in the table (the scene reader already reports calls
// of operations a target lacks).
void CheckInteractions(const platform::Scene& scene, Faults& faults) {
    TriggerData* table = TriggerData::GetDefaultData();
    for (platform::SceneObject* object : Everything(scene)) {
        for (TriggerInteraction* interaction : object->GetComponents<TriggerInteraction>()) {
            for (auto& tuple : interaction->interactions) {
                // Without a trigger table the ids cannot be looked up, and this check then reports
                // nothing.
                if (table != nullptr && table->NameFromId(tuple.idTriggerType) == nullptr) {
                    faults.Report(object->name() + " answers \"" + tuple.idTriggerType +
                                  "\", which is not in the trigger table");
                }
            }
        }
    }
}

std::vector<ObjectGhost*> Spots(const LevelManager& manager) {
    std::vector<ObjectGhost*> spots;
    for (const auto& entry : manager.objectGhosts()) {
        // Entries of the level manager may be empty; leaving them out here spares the callers a
        // null check.
        if (ObjectGhost* spot = entry.get()) {
            spots.push_back(spot);
        }
    }
    return spots;
}

void CheckSafeRectangle(const platform::Scene& scene, const LevelManager& manager, Faults& faults) {
    for (ObjectGhost* spot : Spots(manager)) {
        const auto* renderer = spot->sceneObject().GetComponent<platform::SpriteRenderer>();
        const platform::Sprite* sprite = renderer != nullptr ? renderer->sprite.get() : nullptr;
        if (sprite == nullptr) {
            faults.Report(spot->name() + " has no picture to tap");
            continue;
        }
        // Pixels become world units and are halved: a picture 200 pixels wide at 100 pixels per
        // unit reaches 1.0 to each side. With its centre at x = 6.5 it would end at 7.5, beyond
        // 7.2, and be reported.
        const glm::vec2 half = sprite->size() / sprite->pixelsPerUnit * 0.5f;
        const glm::vec3 centre = spot->transform().position();
        if (!InsideSafeRectangle(centre - glm::vec3(half, 0.0f), centre + glm::vec3(half, 0.0f))) {
            faults.Report(spot->name() + " reaches outside what a 4:3 screen shows");
        }
        // The hotspot is an offset from the spot's position. The ghost is tested as a point,
        // without its own size.
        const glm::vec3 ghostAt = centre + spot->hotspot;
        if (!InsideSafeRectangle(ghostAt, ghostAt)) {
            faults.Report(spot->name() + "'s ghost appears outside what a 4:3 screen shows");
        }
    }
    // The story may start beyond the edge, but every walk ends where it is seen.
    for (platform::SceneObject* object : Everything(scene)) {
        if (const auto* line = object->GetComponent<Tamboro::Utils::Line>()) {
            const glm::vec3 end = line->endPosition();
            if (!InsideSafeRectangle(end, end)) {
                faults.Report(object->name() + " ends outside what a 4:3 screen shows");
            }
        }
    }
}

// Plays the level as the rules allow: pairs by kind, until 100 % and the last step has fired.
void Play(platform::Engine& engine, LevelManager& manager, Faults& faults) {
    // At the fixed step of 1/60 second, 60 * 120 frames are two minutes of play, after which a
    // level that does not reach 100 % is given up.
    for (int frame = 0; frame < 60 * 120 && manager.Percentage() < 100; ++frame) {
        ObjectGhost* first = nullptr;
        ObjectGhost* second = nullptr;
        bool busy = false;
        const std::vector<ObjectGhost*> spots = Spots(manager);
        for (ObjectGhost* spot : spots) {
            const Ghost* ghost = spot->GetGhost();
            // No new pair is started while a triggered spot has not been won yet, or while the
            // ghost of a won spot is not ready.
            busy = busy || (spot->triggered() && !spot->won()) ||
                   (ghost != nullptr && !ghost->Ready() && spot->won());
        }
        if (!busy) {
            for (ObjectGhost* spot : spots) {
                if (spot->triggered()) {
                    continue;
                }
                if (first == nullptr) {
                    first = spot;
                    // The first spot is triggered before its partner is sought, and its ghost is
                    // read afterwards. As it is the first one untriggered, the partner can only
                    // come later in the list: with kinds A, B, A, B the pairs are spots 0 and 2,
                    // then 1 and 3.
                    first->TriggerGhost();
                    continue;
                }
                const Ghost* mine = first->GetGhost();
                const Ghost* theirs = spot->GetGhost();
                if (second == nullptr && mine != nullptr && theirs != nullptr &&
                    theirs->Identifier() == mine->Identifier()) {
                    second = spot;
                }
            }
            // Another attempt would meet the same spots, so the level is given up at once. When
            // all spots are triggered both pointers are null, and the loop merely ticks on until
            // the percentage arrives.
            if (first != nullptr && second == nullptr) {
                faults.Report(first->name() + " has no partner of its kind");
                return;
            }
            if (second != nullptr) {
                second->TriggerGhost();
            }
        }
        engine.Tick();
    }
    if (manager.Percentage() != 100) {
        faults.Report("could not be won, stuck at " + std::to_string(manager.Percentage()) + " %");
        return;
    }
    // The win does not fire the last step at once, so it gets up to one more minute. Only the last
    // entry is waited for; the loop below then reports each step that has not fired by that time.
    for (int frame = 0;
         frame < 60 * 60 && !manager.progression.empty() && !manager.progression.back().Triggered();
         ++frame) {
        engine.Tick();
    }
    for (const auto& step : manager.progression) {
        if (!step.Triggered()) {
            faults.Report("the step at " + std::to_string(step.progression) + " % never played");
        }
    }
}

void CheckLevel(platform::Engine& engine, LevelData& list, int index, Faults& faults) {
    const std::string scene = list.levels[static_cast<std::size_t>(index)].scene;
    faults.SetContext(scene);
    const auto load = engine.sceneManager().LoadSceneAsync(scene);
    if (load == nullptr) {
        faults.Report("is in the level list but not in the build list");
        return;
    }
    // The load completes during a tick, so the scene and its level manager are looked up only
    // after it.
    engine.Tick();
    platform::Scene* loaded = engine.sceneManager().GetSceneByHandle(load->sceneHandle());
    auto* manager = platform::FindObjectOfType<LevelManager>();
    if (loaded == nullptr || manager == nullptr) {
        faults.Report("has no level manager");
        return;
    }
    const int spots = manager->TotalGhosts();
    if (spots < 2) {
        // Reported without returning, so that the remaining checks still add their faults in the
        // same run.
        faults.Report("has " + std::to_string(spots) + " hiding spots; a level needs at least two");
    }
    for (const std::string& fault : manager->DealingFaults(list, index)) {
        faults.Report(fault);
    }
    // These checks read the scene as loaded. They come before InitLevel and Play, which deal the
    // ghosts and let objects move.
    CheckInteractions(*loaded, faults);
    CheckSafeRectangle(*loaded, *manager, faults);
    manager->InitLevel(&list, index);
    Play(engine, *manager, faults);
}

// Mounts the bundle; its level, as the level map takes it: its first scene.
std::string MountBundle(const std::string& file, Faults& faults) {
    faults.SetContext(file);
    std::string error;
    std::shared_ptr<platform::AssetArchive> archive = platform::AssetArchive::OpenFile(file, error);
    if (archive == nullptr) {
        faults.Report("does not open: " + error);
        return {};
    }
    // From here on the archive's files can be found as resources. It stays mounted even if no
    // scene turns up below.
    platform::Resources::Mount(archive);
    for (const std::string& name : archive->names()) {
        if (name.starts_with("scenes/") && name.ends_with(".json")) {
            // The scene's name is the file name without folder and ending: "scenes/Swamp.json"
            // gives "Swamp". An empty result tells the caller that there is no level to add.
            return std::filesystem::path(name).stem().string();
        }
    }
    faults.Report("holds no level scene");
    return {};
}

} // namespace

// Exits with 2 when the arguments or the data folder are at fault, before any content is looked
// at, and with 1 for faults in the content.
int main(int argc, char** argv) {
    gloomfen::game::RegisterTypes();
    std::string content;
    std::vector<std::string> bundles;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A --bundle without a file after it fails this test and, as it begins with two dashes,
        // the next one too, so it ends in the usage text. So does a second content folder.
        if (argument == "--bundle" && i + 1 < argc) {
            bundles.emplace_back(argv[++i]);
        } else if (content.empty() && !argument.starts_with("--")) {
            content = argument;
        } else {
            std::fprintf(stderr, "usage: gloomfen_check_content [content folder] [--bundle FILE]...\n");
            return 2;
        }
    }
    // A folder of this run's own: two checks may run at once (CTest runs them in parallel).
    std::string folder = (std::filesystem::temp_directory_path() / "gloomfen-check-content-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in the string, so the path
    // is taken from the string only afterwards.
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "content check: cannot make a data folder in %s\n", folder.c_str());
        return 2;
    }
    const std::filesystem::path data = folder;
    // Set before the engine is made, so that whatever the played levels store goes to the
    // temporary folder and not into a player's data.
    platform::Paths::SetPersistentDataPath(data);
    if (!content.empty()) {
        platform::Paths::SetContentPath(std::filesystem::absolute(content));
    }
    // Errors still reach the sink below and are printed once, with their context, at the end.
    platform::Log::SetConsoleEnabled(false);
    // Lives outside the engine's block, so it still listens while the engine shuts down and is
    // destroyed.
    Faults faults;
    {
        platform::EngineOptions options;
        // Fixed steps and a fixed seed make runs repeatable, and the step of 1/60 second is what
        // the frame limits in Play are reckoned in.
        options.fixedStep = true;
        options.waitForParses = true;
        options.fixedTimeStep = 1.0f / 60.0f;
        options.seed = 1u;
        platform::Engine engine(options);
        platform::SceneManager& scenes = engine.sceneManager();
        std::vector<std::string> bonusLevels;
        for (const std::string& bundle : bundles) {
            // Mounted before any scene or resource is loaded, so the later passes see the bundles'
            // content too. A bundle without a level has already been reported and adds no name.
            if (std::string level = MountBundle(bundle, faults); !level.empty()) {
                bonusLevels.push_back(std::move(level));
            }
        }

        for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
            faults.SetContext(scenes.GetScenePathByBuildIndex(i));
            const auto load = scenes.LoadSceneAsync(i);
            engine.Tick();
            // A single tick has to be enough to finish a load; the engine was told to wait for its
            // parses.
            if (load == nullptr || !load->isDone()) {
                faults.Report("does not load");
            }
        }
        faults.SetContext("resources");
        // The predicate accepts everything and the result is dropped. The point is the loading
        // itself, whose errors arrive through the log.
        platform::Resources::LoadAllObjects("", [](const platform::Object&) { return true; });

        faults.SetContext(LevelList);
        auto* list = platform::Resources::Load<LevelData>(LevelList);
        // A bundle's level joins the list once the map is up, after the built-in ones.
        for (const std::string& level : bonusLevels) {
            // A scene that is already listed is not added again, so two bundles with the same
            // level name lead to one check.
            if (list != nullptr && list->IndexOfScene(level) < 0) {
                list->levels.push_back({level, {}});
            }
        }
        if (list == nullptr || list->levels.empty()) {
            faults.Report("there is no level list");
        } else {
            std::set<std::string> listed;
            for (int i = 0; i < static_cast<int>(list->levels.size()); ++i) {
                listed.insert(list->levels[static_cast<std::size_t>(i)].scene);
                CheckLevel(engine, *list, i, faults);
            }
            // A level scene the list does not know would be played as nobody's level.
            for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
                faults.SetContext(scenes.GetScenePathByBuildIndex(i));
                const auto load = scenes.LoadSceneAsync(i);
                engine.Tick();
                platform::Scene* loaded = load ? scenes.GetSceneByHandle(load->sceneHandle()) : nullptr;
                if (loaded != nullptr && platform::FindObjectOfType<LevelManager>() != nullptr &&
                    listed.count(loaded->name()) == 0) {
                    faults.Report("is a level but not in the level list");
                }
            }
        }
        faults.SetContext("shutdown");
        // Shut down inside the block and under a context of its own, so that errors logged on the
        // way out are counted as well.
        engine.Shutdown();
    }
    std::error_code ignored;
    // A folder that cannot be removed does not change the verdict on the content, so the error is
    // dropped.
    std::filesystem::remove_all(data, ignored);
    for (const std::string& fault : faults.faults()) {
        std::printf("content check: %s\n", fault.c_str());
    }
    if (!faults.faults().empty()) {
        std::printf("content check: %zu faults\n", faults.faults().size());
        return 1;
    }
    std::printf("content check: every scene, asset and level is sound\n");
    return 0;
}
