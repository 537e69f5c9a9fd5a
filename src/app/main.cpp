#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "game/level/AutoplayBot.h"
#include "game/level/LevelBoot.h"
#include "input/Exit.h"
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/FileLogSink.h"
#include "platform/log/Log.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace platform;
    const gloomfen::CommandLine line =
        gloomfen::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "gloomfen: " << line.error << "\n" << gloomfen::CommandLine::Usage();
        return 2;
    }
    if (line.help) {
        std::cout << gloomfen::CommandLine::Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "gloomfen " << GLOOMFEN_VERSION << "\n";
        return 0;
    }
    if (!line.dataDir.empty()) {
        Paths::SetPersistentDataPath(line.dataDir);
    }
    if (!line.contentDir.empty()) {
        Paths::SetContentPath(line.contentDir);
    }
    if (const std::string missing = gloomfen::MissingContent(Paths::ContentPath()); !missing.empty()) {
        std::cerr << "gloomfen: " << missing << " (see --content)\n";
        return 2;
    }
    if (!line.lang.empty()) {
        DeviceLanguage::Force(DeviceLanguage::Parse(line.lang));
    }
    FileLogSink logFile(Paths::PersistentDataPath() / "gloomfen.log");
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    gloomfen::Backends backends = gloomfen::OpenBackends(line);
    if (backends.window == nullptr) {
        std::cerr << "gloomfen: cannot open a window (try --headless)\n";
        return 1;
    }
    const std::unique_ptr<Window> window = std::move(backends.window);
    Engine engine(backends.options, std::move(backends.audio));
    WorldRenderer renderer(window->backend());
    // Headless frames are drawn into pixels only when a screenshot wants them (the software
    // rasteriser takes tens of milliseconds a frame); the others go through the null backend.
    headless::RecordingRenderBackend unseen(window->drawableSize());
    WorldRenderer unseenRenderer(unseen);
    engine.SetDrawer(line.headless ? &unseenRenderer : &renderer);
    const std::int64_t screenshotFrame = line.screenshotFrame.value_or(line.frames.value_or(1));
    bool screenshotFailed = false;
    std::shared_ptr<SceneLoad> boot = line.scene.empty() ? engine.sceneManager().LoadSceneAsync(0)
                                                         : engine.sceneManager().LoadSceneAsync(line.scene);
    if (boot == nullptr && !line.scene.empty()) {
        std::cerr << "gloomfen: no scene named " << line.scene << " in the build list\n";
        return 2;
    }
    // The back key works from the first frame: with nothing to close, it quits.
    Tamboro::Tools::Exit::Instance();
    if (line.autoplay) {
        SceneObject* player = engine.world().CreateObject("Autoplay");
        DontDestroyOnLoad(*player);
        player->AddComponent<Tamboro::ZibboGloomfen::AutoplayBot>();
    }
    int phasesTraced = 0;
    engine.SetPhaseListener([&phasesTraced](FramePhase phase) {
        if (phasesTraced < FramePhaseCount) {
            ++phasesTraced;
            std::printf("frame 1: %.*s\n", static_cast<int>(FramePhaseName(phase).size()),
                        FramePhaseName(phase).data());
        }
    });
    for (std::int64_t frame = 0; !line.frames || frame < *line.frames; ++frame) {
        if (interrupted != 0 || engine.quitRequested()) {
            break;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        if (!window->PumpEvents(engine.input())) {
            break;
        }
        const bool takeScreenshot = !line.screenshot.empty() && frame + 1 == screenshotFrame;
        if (takeScreenshot) {
            window->CaptureNextFrame();
        }
        if (line.headless) {
            engine.SetDrawer(takeScreenshot ? &renderer : &unseenRenderer);
        }
        engine.Tick();
        // Until the level loader exists, a level booted on its own starts itself.
        if (boot != nullptr && boot->isDone()) {
            if (Scene* booted = engine.sceneManager().GetSceneByHandle(boot->sceneHandle())) {
                Tamboro::ZibboGloomfen::LevelBoot::InitLoadedLevel(*booted);
            }
            boot = nullptr;
        }
        if (takeScreenshot) {
            const auto picture = window->TakeCapture();
            screenshotFailed = picture == nullptr || !picture->Save(line.screenshot);
            if (!screenshotFailed) {
                Log::Message("Screenshot of frame " + std::to_string(frame + 1) + " written to " +
                             line.screenshot.string());
            }
        }
        if (!line.headless) {
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
    }
    const std::string activeScene = engine.world().activeScene().name();
    engine.Shutdown();
    engine.SetDrawer(nullptr);
    std::printf("ran %lld frames in scene %s\n", static_cast<long long>(engine.clock().frameCount()),
                activeScene.c_str());
    if (screenshotFailed) {
        std::cerr << "gloomfen: the screenshot could not be written\n";
        return 1;
    }
    return 0;
}
