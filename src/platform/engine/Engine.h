#pragma once

#include "platform/audio/Audio.h"
#include "platform/drawing/FrameDrawer.h"
#include "platform/engine/FramePhase.h"
#include "platform/input/Input.h"
#include "platform/network/Web.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/services/RunRecord.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Preferences;

struct EngineOptions {
    /// Every frame steps fixedTimeStep, so runs repeat (tests, headless runs); otherwise the real
    /// time since the last frame.
    bool fixedStep = true;
    float fixedTimeStep = 1.0f / 60.0f;
    /// The longest step a slow frame may take, so game time never leaps.
    float maximumTimeStep = 1.0f / 3.0f;
    /// The step between frames waits for scene files still being parsed, so a scene asked for
    /// in one frame is built at the start of the next.
    bool waitForParses = true;
    std::optional<std::uint32_t> seed;
};

/// The running engine: its clocks, input, world and routines, and the frame. One engine is current
/// at a time; the shorthands (Time, Input::Current, World::Current) read it.
class Engine {
public:
    /// Sound goes to the backend handed in; without one, to the headless backend (nothing heard,
    /// positions follow game time).
    explicit Engine(EngineOptions options = {}, std::unique_ptr<AudioBackend> audio = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    /// Unique to this engine within the process (1, 2, ...), so state kept across engines can tell
    /// which one it belongs to even when a new engine reuses an old one's address.
    std::uint64_t serial() const { return _serial; }

    /// One frame with the configured step (fixed, or measured).
    void Tick();
    /// One frame with the given unscaled step.
    void Tick(float unscaledStep);

    /// Asks the main loop to stop after this frame.
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    /// Application-quit hooks, then every object destroyed; the engine can be dropped after it.
    void Shutdown();

    void SetDrawer(FrameDrawer* drawer) { _drawer = drawer; }
    /// Told of each phase as it starts, for tracing the frame.
    void SetPhaseListener(std::function<void(FramePhase)> listener) { _phaseListener = std::move(listener); }

    const EngineOptions& options() const { return _options; }
    Clock& clock() { return _clock; }
    Input& input() { return _input; }
    RoutineScheduler& routines() { return _routines; }
    Audio& audio() { return _audio; }
    World& world() { return _world; }
    /// Opened in the persistent data folder on first use; saved and closed with the engine.
    Preferences& preferences();
    SceneManager& sceneManager() { return _sceneManager; }
    Web& web() { return _web; }
    RunRecord& runRecord() { return _runRecord; }

private:
    void Enter(FramePhase phase);

    EngineOptions _options;
    // First, so it goes last: what it holds may point at the engine's objects as they go.
    RunRecord _runRecord;
    Clock _clock;
    Input _input;
    RoutineScheduler _routines;
    // Before the world, so every source is gone before the device closes.
    Audio _audio;
    World _world;
    std::unique_ptr<Preferences> _preferences;
    SceneManager _sceneManager;
    Web _web;
    FrameDrawer* _drawer = nullptr;
    std::function<void(FramePhase)> _phaseListener;
    std::optional<double> _lastTickRealtime;
    bool _quitRequested = false;
    bool _shutDown = false;
    Engine* _previous = nullptr;
    Services _services;
    const Services* _previousServices = nullptr;
    std::uint64_t _serial;
};

} // namespace platform
