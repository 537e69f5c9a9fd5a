#pragma once

// The first level in a 1280 x 720 window on SDL's "dummy" video driver, which draws with the
// software renderer as a machine without a GPU does: entered as the map enters it, behind the
// transition through the level loader, and played on until its first walk is over.
#include "game/level/BackgroundLoader.h"
#include "game/level/LevelData.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/window/sdl/SdlWindow.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace bench_support {

/// Seconds of processor time this process has used.
inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class LevelInWindow {
public:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;

    LevelInWindow() {
        platform::Log::SetConsoleEnabled(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::Paths::SetCachePath(std::filesystem::temp_directory_path() / "gloomfen-bench-cache");
        window = std::make_unique<platform::sdl::SdlWindow>("bench", Width, Height);
        engine = std::make_unique<platform::Engine>();
        renderer = std::make_unique<platform::WorldRenderer>(window->backend());
        engine->SetDrawer(renderer.get());
        Tamboro::ZibboGloomfen::BackgroundLoader::LoadGame(
            platform::Resources::Load<Tamboro::ZibboGloomfen::LevelData>("data/LevelData"), 0.0f);
        // Long enough for the first walk and what it lights to be over; the web sways for ever.
        for (int frame = 0; frame < 5000; ++frame) {
            Tick();
        }
    }
    ~LevelInWindow() { engine->SetDrawer(nullptr); }
    LevelInWindow(const LevelInWindow&) = delete;
    LevelInWindow& operator=(const LevelInWindow&) = delete;

    void Tick() {
        window->PumpEvents(engine->input());
        engine->Tick();
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::WorldRenderer> renderer;
};

} // namespace bench_support
