#pragma once

#include <functional>

namespace platform {

class Audio;
class Clock;
class Input;
class Preferences;
class RunRecord;
class SceneManager;
class Web;
class World;

/// The services of the current engine, where the lower folders reach them (Time, Input::Current,
/// World::Current...) without knowing the engine. The engine publishes its own while it runs and
/// puts back the previous engine's when it goes.
class Services {
public:
    /// Throws when no engine is running.
    static const Services& Current();
    static bool Running();

    Clock* clock = nullptr;
    Input* input = nullptr;
    Audio* audio = nullptr;
    World* world = nullptr;
    SceneManager* sceneManager = nullptr;
    Web* web = nullptr;
    /// The state classes keep for this engine outside its objects.
    RunRecord* runRecord = nullptr;
    /// Opened on first use.
    std::function<Preferences&()> preferences;

private:
    friend class Engine;
    /// Returns what was current before.
    static const Services* Publish(const Services* services);
};

} // namespace platform
