#include "platform/engine/Engine.h"

#include "platform/audio/headless/HeadlessAudioBackend.h"
#include "platform/engine/LargeAllocations.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace platform {
namespace {

Engine* current = nullptr;
// Atomic, so engines built on different threads still get distinct serials; fetch_add returns the
// old value, so the first is 1.
std::atomic<std::uint64_t> nextSerial{1};

} // namespace

Engine::Engine(EngineOptions options, std::unique_ptr<AudioBackend> audio)
    : _options(options), _routines(_clock),
      _audio(audio != nullptr ? std::move(audio) : std::make_unique<headless::HeadlessAudioBackend>()),
      _world(_routines), _sceneManager(_world), _previous(current),
      _serial(nextSerial.fetch_add(1, std::memory_order_relaxed)) {
    ReturnLargeAllocationsToSystem();
    if (_options.seed) {
        Random::InitState(*_options.seed);
    }
    _sceneManager.SetWaitForParsing(_options.waitForParses);
    current = this;
    _services.clock = &_clock;
    _services.input = &_input;
    _services.audio = &_audio;
    _services.world = &_world;
    _services.sceneManager = &_sceneManager;
    _services.web = &_web;
    _services.runRecord = &_runRecord;
    _services.preferences = [this]() -> Preferences& { return preferences(); };
    _previousServices = Services::Publish(&_services);
}

Engine::~Engine() {
    Shutdown();
    current = _previous;
    Services::Publish(_previousServices);
}

Engine& Engine::Current() {
    if (current == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

Preferences& Engine::preferences() {
    if (!_preferences) {
        _preferences = std::make_unique<Preferences>(Paths::PersistentDataPath() / Preferences::FileName);
    }
    return *_preferences;
}

void Engine::Tick() {
    if (_options.fixedStep) {
        Tick(_options.fixedTimeStep);
        return;
    }
    const double now = _clock.realtimeSinceStartup();
    // The first measured frame has no earlier reading to subtract, so it takes the fixed step.
    const double step = _lastTickRealtime ? now - *_lastTickRealtime : _options.fixedTimeStep;
    _lastTickRealtime = now;
    Tick(static_cast<float>(step));
}

void Engine::Enter(FramePhase phase) {
    if (_phaseListener) {
        _phaseListener(phase);
    }
}

// The frame, in its one place: scenes whose files are parsed are built (between frames, so their
// objects wake before this frame's starts); updates; the web requests that ended; routines and frame jobs;
// late updates; drawing; the sources handed to the audio device; end of frame; then what was destroyed during
// the frame goes.
void Engine::Tick(float unscaledStep) {
    Enter(FramePhase::Scenes);
    _sceneManager.BuildPendingScenes();

    Enter(FramePhase::Time);
    _clock.Advance(std::min(unscaledStep, _options.maximumTimeStep));

    Enter(FramePhase::Input);
    _input.Sample();

    Enter(FramePhase::Start);
    _world.RunStarts();

    Enter(FramePhase::Update);
    _world.RunUpdates();

    Enter(FramePhase::Network);
    _web.Poll();

    Enter(FramePhase::Routines);
    _routines.RunFramePhase();

    Enter(FramePhase::LateUpdate);
    _world.RunLateUpdates();

    Enter(FramePhase::Draw);
    if (_drawer != nullptr) {
        _drawer->Draw();
    }

    Enter(FramePhase::Audio);
    _audio.Update(_clock.deltaTime());

    Enter(FramePhase::EndOfFrame);
    _routines.RunEndOfFrame();

    Enter(FramePhase::Destroy);
    _world.RunDestroys();
    // A value set in a burst (a dragged slider) is committed within a second of its last change.
    if (_preferences) {
        _preferences->CommitIfDue();
    }
}

void Engine::Shutdown() {
    if (_shutDown) {
        return;
    }
    _shutDown = true;
    _world.RunApplicationQuit();
    _world.DestroyEverything();
    _routines.StopEverything();
    if (_preferences) {
        _preferences->Save();
    }
    Resources::UnloadAll();
    _runRecord.Clear();
}

} // namespace platform
