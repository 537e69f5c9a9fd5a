#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gloomfen {

/// What the person or the test asked of the program.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    /// A bot plays the game through injected pointer input and the program stops when it is done.
    bool autoplay = false;
    /// The bot plays with keys only.
    bool autoplayKeys = false;
    /// Prints the phases of the first frame as they run.
    bool traceFrame = false;
    /// The console shows the internal lines too, not only what a player or parent needs.
    bool verbose = false;
    std::optional<std::int64_t> frames;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    /// Where to write a PNG of one frame, and which frame (from 1; the last of --frames by default).
    std::filesystem::path screenshot;
    std::optional<std::int64_t> screenshotFrame;
    /// The largest --size side: a frame of 8192 x 8192 already takes 256 MB, twice over when captured.
    static constexpr int LargestSide = 8192;
    /// The window's size in points, or the offscreen surface's in pixels.
    int width = 1280;
    int height = 720;
    /// True when --size was given; otherwise a window takes the size it had last time.
    bool sizeGiven = false;
    /// The scene to boot; empty for the first of the build list.
    std::string scene;
    /// A language to play in instead of the locale's ("ar", "zh_TW", "Japanese"); empty for none.
    std::string lang;
    /// How the window draws: "auto" (decided once by a probe process, then kept), "software" or
    /// "accelerated".
    std::string renderer = "auto";
    /// Run as the renderer probe: say how a GL renderer here draws, and exit.
    bool probeRenderer = false;
    /// The cross-promotion server's base URL for this run (http or https); empty for the scene
    /// data's, which is none.
    std::string adsServer;
    /// Empty when the arguments were understood; otherwise what was wrong.
    std::string error;

    /// The option the program runs its renderer probe under.
    static constexpr const char* ProbeRendererOption = "--probe-renderer";

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace gloomfen
