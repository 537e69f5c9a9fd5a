#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/FrameLoop.h"
#include "app/ScreenshotPlan.h"
#include "app/StartLevel.h"
#include "app/WindowPlacement.h"
#include "game/RegisterTypes.h"
#include "game/audio/VolumeManager.h"
#include "game/level/AutoplayBot.h"
#include "game/level/BonusLevels.h"
#include "game/save/SaveManager.h"
#include "input/Exit.h"
#include "platform/device/LibraryVersions.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/UrlOpener.h"
#include "platform/drawing/Texture.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/FileLogSink.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/window/sdl/RendererChoice.h"
#include "promo/ads/AdsDownloader.h"
#include "promo/bundles/AssetsResources.h"

#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

constexpr const char* LogFileName = "gloomfen.log";
constexpr int IconSide = 128;

// Of the type a signal handler may write, and volatile so the loop reads it anew each frame.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// The phases of the first frame, in the order they ran, for --trace-frame.
void TraceFirstFrame(platform::Engine& engine) {
    // The count lives in the listener itself: it stays installed but prints only the first
    // FramePhaseCount calls. The name goes out with its length because a string_view need not end
    // in a null.
    engine.SetPhaseListener([traced = 0](platform::FramePhase phase) mutable {
        if (traced < platform::FramePhaseCount) {
            ++traced;
            const std::string_view name = platform::FramePhaseName(phase);
            std::printf("frame 1: %.*s\n", static_cast<int>(name.size()), name.data());
        }
    });
}

// Where this run reads and keeps its files, with the options given so far applied.
std::string Folders() {
    using platform::Paths;
    const std::filesystem::path data = Paths::PersistentDataPath();
    return "folders:\n"
           "  content: " +
           Paths::ContentPath().string() + "\n" + "  data:    " + data.string() +
           " (the save and the preferences)\n" + "  log:     " + (data / LogFileName).string() + "\n" +
           "  cache:   " + Paths::CachePath().string() + " (pictures made once, safe to remove)\n";
}

std::string Versions() {
    std::string text = std::string("gloomfen ") + GLOOMFEN_VERSION + "\n";
    for (const auto& [name, version] : platform::LibraryVersions()) {
        text += "  " + name + " " + version + "\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace platform;
    gloomfen::game::RegisterTypes();
    const gloomfen::CommandLine line =
        gloomfen::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "gloomfen: " << line.error << "\n" << gloomfen::CommandLine::Usage();
        return 2;
    }
    // The internal lines go to the log file; the console keeps what a player or parent needs.
    Log::SetConsoleVerbose(line.verbose);
    if (line.probeRenderer) {
        platform::sdl::RendererChoice::Probe();
        return 0;
    }
    if (!line.dataDir.empty()) {
        Paths::SetPersistentDataPath(line.dataDir);
    }
    if (!line.contentDir.empty()) {
        Paths::SetContentPath(line.contentDir);
    }
    if (line.help) {
        std::cout << gloomfen::CommandLine::Usage() << Folders();
        return 0;
    }
    if (line.version) {
        std::cout << Versions();
        return 0;
    }
    if (const std::string refusal = gloomfen::ScreenshotPlan::Refusal(line.screenshot);
        !line.screenshot.empty() && !refusal.empty()) {
        std::cerr << "gloomfen: " << refusal << "\n";
        return 2;
    }
    if (const std::string missing = gloomfen::MissingContent(Paths::ContentPath()); !missing.empty()) {
        std::cerr << "gloomfen: " << missing << " (see --content)\n";
        return 2;
    }
    if (!line.adsServer.empty()) {
        Tamboro::Ads::AdsDownloader::SetLinkForRun(line.adsServer);
        // The same server brings the map's new levels, under its "bundles/".
        Tamboro::ZibboGloomfen::BonusLevels::SetServerForRun(line.adsServer);
        // And the plain files a bundle's scenes name by relative addresses.
        Tamboro::Tools::AssetsResources::SetServerForRun(line.adsServer);
    }
    if (!line.lang.empty()) {
        DeviceLanguage::Force(DeviceLanguage::Parse(line.lang));
    }
    FileLogSink logFile(Paths::PersistentDataPath() / LogFileName);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    // A window opens as the person left it, unless the command line says otherwise.
    gloomfen::CommandLine opening = line;
    const std::optional<gloomfen::WindowPlacement> placement =
        line.headless || line.sizeGiven
            ? std::nullopt
            : gloomfen::WindowPlacement::Recall(Paths::PersistentDataPath() / Preferences::FileName);
    if (placement) {
        opening.width = placement->width;
        opening.height = placement->height;
    }
    if (!line.headless && !gloomfen::HasDisplay()) {
        std::cerr << "gloomfen: there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not "
                     "set); run it from a desktop, or with --headless\n";
        return 2;
    }
    gloomfen::Backends backends = gloomfen::OpenBackends(opening);
    if (backends.window == nullptr) {
        std::cerr << "gloomfen: cannot open a window (try --headless)\n";
        return 1;
    }
    const std::unique_ptr<Window> window = std::move(backends.window);
    if (placement && placement->fullscreen) {
        window->SetFullscreen(true);
    }
    Engine engine(backends.options, std::move(backends.audio));
    // Through the picture cache, as the game's own pictures: a warm start rasterises nothing.
    if (const Texture* icon = Texture::Load("sprites/common/gloomfen.svg")) {
        if (const auto picture = icon->PictureFor(IconSide, IconSide)) {
            window->SetIcon(*picture);
        }
    }
    // A level asked for by name is entered as the map enters it, through the level loader.
    const bool bootedLevel = !line.scene.empty() && gloomfen::StartLevel(line.scene);
    std::shared_ptr<SceneLoad> boot = line.scene.empty() ? engine.sceneManager().LoadSceneAsync(0)
                                      : bootedLevel      ? nullptr
                                                         : engine.sceneManager().LoadSceneAsync(line.scene);
    if (boot == nullptr && !line.scene.empty() && !bootedLevel) {
        std::cerr << "gloomfen: no scene named " << line.scene << " in the build list\n";
        return 2;
    }
    // A player at a window may leave for a web page; headless runs only log the address.
    UrlOpener::SetLaunching(!line.headless);
    // The back key works from the first frame: with nothing to close, it quits.
    Tamboro::Tools::Exit::Instance();
    // The save is read, and the data folder taken for this copy, from the start: a second copy
    // started on the same folder learns at once that it must not write.
    Tamboro::ZibboGloomfen::SaveManager::Instance();
    // Music and night sounds fade out and in with every scene transition.
    Tamboro::ZibboGloomfen::VolumeManager::Instance();
    if (line.autoplay) {
        SceneObject* player = engine.world().CreateObject("Autoplay");
        DontDestroyOnLoad(*player);
        player->AddComponent<Tamboro::ZibboGloomfen::AutoplayBot>()->keys = line.autoplayKeys;
    }
    if (line.traceFrame) {
        TraceFirstFrame(engine);
    }
    bool screenshotFailed = false;
    {
        gloomfen::FrameLoop loop(line, engine, *window);
        loop.Run(interrupted);
        screenshotFailed = loop.screenshotFailed();
        const std::string activeScene = engine.world().activeScene().name();
        if (!line.headless) {
            gloomfen::WindowPlacement::Remember(*window);
        }
        engine.Shutdown();
        // The rasterisations say whether the picture cache served this start.
        std::printf("ran %lld frames in scene %s; %llu vector pictures rasterised\n",
                    static_cast<long long>(engine.clock().frameCount()), activeScene.c_str(),
                    static_cast<unsigned long long>(Picture::vectorRasterisations()));
    }
    if (screenshotFailed) {
        std::cerr << "gloomfen: the screenshot could not be written\n";
        return 1;
    }
    return 0;
}
