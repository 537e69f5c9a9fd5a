/*
 * Boots an engine on a fresh data folder and drives it by hand: the step methods run its frames by
 * calling Tick. The input helpers merely push events, so a test has to step before it looks for
 * their effect.
 */
#include "support/EngineFixture.h"

#include "platform/files/Paths.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace testing_support {
namespace {

// The fixed step and seed keep runs repeatable. fixedTimeStep must equal the fixture's Step, by
// which StepSeconds counts its frames.
platform::EngineOptions HeadlessOptions() {
    platform::EngineOptions options;
    options.fixedStep = true;
    options.waitForParses = true;
    options.fixedTimeStep = 1.0f / 60.0f;
    options.seed = 12345u;
    return options;
}

} // namespace

EngineFixture::EngineFixture()
    : EngineFixture([] { return std::make_unique<platform::Engine>(HeadlessOptions()); }) {}

EngineFixture::EngineFixture(std::function<std::unique_ptr<platform::Engine>()> makeEngine)
    : _makeEngine(std::move(makeEngine)) {
    platform::Paths::SetPersistentDataPath(_data.path());
    platform::Paths::SetCachePath(_data.path() / "cache");
    platform::Paths::SetContentPath({});
    _engine = _makeEngine();
}

EngineFixture::~EngineFixture() {
    // The engine goes first, while the paths still point to this test's folder; left to the
    // members' own destruction it would go after they were cleared.
    _engine.reset();
    platform::Paths::SetPersistentDataPath({});
    platform::Paths::SetCachePath({});
    platform::Paths::SetContentPath({});
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        _engine->Tick();
    }
}

void EngineFixture::StepSeconds(float seconds) {
    // Rounds up to whole frames, with a little slack for float error: 0.5 s is 30 steps, and a
    // quotient a hair above 30 must not become 31.
    StepFrames(static_cast<int>(std::ceil(seconds / Step - 1e-4f)));
}

bool EngineFixture::StepUntil(const std::function<bool()>& condition, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the clock, so one already true costs no frame and one met by
    // the last Tick still counts.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _engine->Tick();
    }
    return true;
}

void EngineFixture::RestartEngine() {
    // Assigning alone would make the new engine while the old one still lived. Pointers into the
    // old engine are dead after this.
    _engine.reset();
    _engine = _makeEngine();
}

void EngineFixture::TouchDown(int finger, glm::vec2 position) {
    input().Push({platform::InputEvent::Kind::TouchDown, finger, position, platform::Key::Unknown});
}
void EngineFixture::TouchMove(int finger, glm::vec2 position) {
    input().Push({platform::InputEvent::Kind::TouchMove, finger, position, platform::Key::Unknown});
}
void EngineFixture::TouchUp(int finger) {
    input().Push({platform::InputEvent::Kind::TouchUp, finger, {}, platform::Key::Unknown});
}
void EngineFixture::MouseDown(int button, glm::vec2 position) {
    input().Push({platform::InputEvent::Kind::MouseDown, button, position, platform::Key::Unknown});
}
void EngineFixture::MouseUp(int button, glm::vec2 position) {
    input().Push({platform::InputEvent::Kind::MouseUp, button, position, platform::Key::Unknown});
}
void EngineFixture::KeyDown(platform::Key key) {
    input().Push({platform::InputEvent::Kind::KeyDown, 0, {}, key});
}
void EngineFixture::KeyUp(platform::Key key) {
    input().Push({platform::InputEvent::Kind::KeyUp, 0, {}, key});
}

void EngineFixture::Tap(glm::vec2 position) {
    MouseDown(0, position);
    StepFrames(1);
    MouseUp(0, position);
    StepFrames(1);
}

// Pushes both events with no Tick between or after them, so the caller must step.
void EngineFixture::Click(glm::vec2 position) {
    MouseDown(0, position);
    MouseUp(0, position);
}

platform::SceneObject* EngineFixture::CreateObject(const std::string& name) {
    return world().CreateObject(name);
}

} // namespace testing_support
