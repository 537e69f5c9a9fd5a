#pragma once

#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

/// A headless engine with a fixed step of 1/60 s, a seeded random generator, a captured log and a
/// fresh persistent data folder; the content folder is the project's own unless a test sets it.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 60.0f;

    EngineFixture();
    /// An engine of the test's own making (real time, a sound device), made again on a restart;
    /// the folders are set before it is first made.
    explicit EngineFixture(std::function<std::unique_ptr<platform::Engine>()> makeEngine);
    ~EngineFixture() override;

public:
    platform::Engine& engine() { return *_engine; }
    platform::World& world() { return _engine->world(); }
    platform::Input& input() { return _engine->input(); }
    LogCapture& log() { return _log; }
    const std::filesystem::path& dataFolder() const { return _data.path(); }

    /// Runs whole frames.
    void StepFrames(int frames = 1);
    /// Runs frames until this much game time has passed.
    void StepSeconds(float seconds);
    /// Runs frames, a millisecond of real time apart, until the condition holds or `realSeconds`
    /// have passed (transfers and decoders run off the main thread); true when it held.
    bool StepUntil(const std::function<bool()>& condition, double realSeconds = 10.0);
    /// Drops the engine and boots a new one on the same data folder (a restart of the game).
    void RestartEngine();

    // Pointer input for the next frame, in screen pixels with the origin at the bottom left.
    void TouchDown(int finger, glm::vec2 position);
    void TouchMove(int finger, glm::vec2 position);
    void TouchUp(int finger);
    void MouseDown(int button, glm::vec2 position);
    void MouseUp(int button, glm::vec2 position);
    void KeyDown(platform::Key key);
    void KeyUp(platform::Key key);
    /// Press and release with the left mouse button, one frame apart.
    void Click(glm::vec2 position);
    /// A press held for a frame, then released, and a frame for the release to land.
    void Tap(glm::vec2 position);

    platform::SceneObject* CreateObject(const std::string& name = "Object");

private:
    LogCapture _log;
    TempFolder _data;
    std::function<std::unique_ptr<platform::Engine>()> _makeEngine;
    std::unique_ptr<platform::Engine> _engine;
};

} // namespace testing_support
