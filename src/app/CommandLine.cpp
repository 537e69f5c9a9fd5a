/*
 * Reads the program's arguments into a CommandLine and holds the help text. Parse walks the
 * arguments once, stops at the first one it cannot accept and leaves the reason in `error`. The
 * checks that compare options with each other come after the walk, so options may stand in any
 * order. The caller has to look at `error` before using the other fields, which may hold a
 * rejected value.
 */
#include "app/CommandLine.h"

#include "platform/device/SystemLanguage.h"
#include "platform/window/sdl/RendererChoice.h"

#include <charconv>

namespace gloomfen {
namespace {

// The whole text must be the number: from_chars stops at the x of "12x", so `last` falls short of
// `end` and the result is false, though `value` is already 12. Empty text, a leading space or plus
// sign, and a number too large for T fail too, as does a minus sign when T is unsigned.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Steps `i` onto the value so that the loop does not read it as an option. Call it once
        // per option, and only when `hasValue` is true, or it runs past the end.
        auto value = [&]() -> const std::string& { return arguments[++i]; };
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--autoplay") {
            line.autoplay = true;
        } else if (argument == "--autoplay-keys") {
            line.autoplay = true;
            line.autoplayKeys = true;
        } else if (argument == "--trace-frame") {
            line.traceFrame = true;
        } else if (argument == "--verbose") {
            line.verbose = true;
        } else if (argument == "--frames" && hasValue) {
            std::int64_t frames = 0;
            // Zero is allowed and means no frame runs; -5 parses, since the type is signed, and is
            // refused by the second test.
            if (!ParseNumber(value(), frames) || frames < 0) {
                line.error = "--frames takes a whole number of frames";
            }
            line.frames = frames;
        } else if (argument == "--seed" && hasValue) {
            std::uint32_t seed = 0;
            if (!ParseNumber(value(), seed)) {
                line.error = "--seed takes a whole number";
            }
            line.seed = seed;
        } else if (argument == "--data-dir" && hasValue) {
            line.dataDir = value();
        } else if (argument == "--content" && hasValue) {
            line.contentDir = value();
        } else if (argument == "--screenshot" && hasValue) {
            line.screenshot = value();
        } else if (argument == "--screenshot-frame" && hasValue) {
            std::int64_t frame = 0;
            if (!ParseNumber(value(), frame) || frame < 1) {
                line.error = "--screenshot-frame takes a frame number from 1";
            }
            line.screenshotFrame = frame;
        } else if (argument == "--size" && hasValue) {
            line.sizeGiven = true;
            const std::string& size = value();
            const auto cross = size.find('x');
            // "1280x720" splits at index 4 into 1280 and 720. A second x, as in "1280x720x2",
            // stays in the height text and fails to parse. The range tests come last because they
            // read what the two parses stored in `line`.
            if (cross == std::string::npos || !ParseNumber(size.substr(0, cross), line.width) ||
                !ParseNumber(size.substr(cross + 1), line.height) || line.width < 1 || line.height < 1 ||
                line.width > LargestSide || line.height > LargestSide) {
                line.error = "--size takes WIDTHxHEIGHT, such as 1280x720, at most " +
                             std::to_string(LargestSide) + " a side";
            }
        } else if (argument == "--scene" && hasValue) {
            line.scene = value();
        } else if (argument == "--lang" && hasValue) {
            line.lang = value();
            // Only checked here; the text is kept as typed.
            if (!platform::DeviceLanguage::Parse(line.lang)) {
                line.error = "--lang takes a language, such as fr, zh_TW or Japanese";
            }
        } else if (argument == "--renderer" && hasValue) {
            line.renderer = value();
            if (line.renderer != "auto" && !platform::sdl::ParseRendererKind(line.renderer)) {
                line.error = "--renderer takes auto, software or accelerated";
            }
        } else if (argument == ProbeRendererOption) {
            line.probeRenderer = true;
        } else if (argument == "--ads-server" && hasValue) {
            line.adsServer = value();
            // rfind from position 0 can match only at the start, so this is a prefix test, and a
            // case-sensitive one.
            if (line.adsServer.rfind("http://", 0) != 0 && line.adsServer.rfind("https://", 0) != 0) {
                line.error = "--ads-server takes an http:// or https:// address";
            }
        } else {
            // An option that needs a value but stands last also ends here, because its branch asks
            // for `hasValue`.
            line.error = "unknown or incomplete option: " + argument;
        }
    }
    // With --frames 3, --screenshot-frame 5 is refused because frame 5 would never come; without
    // --frames there is no last frame to compare with.
    if (line.error.empty() && line.screenshotFrame) {
        if (line.screenshot.empty()) {
            line.error = "--screenshot-frame needs --screenshot FILE";
        } else if (line.frames && *line.screenshotFrame > *line.frames) {
            line.error = "--screenshot-frame " + std::to_string(*line.screenshotFrame) +
                         " is after the last frame (--frames " + std::to_string(*line.frames) + ")";
        }
    }
    // Matters only when no --screenshot-frame was given: its smallest value, 1, is already refused
    // above as later than frame 0.
    if (line.error.empty() && !line.screenshot.empty() && line.frames && *line.frames == 0) {
        line.error = "--screenshot needs at least one frame (--frames 0 draws none)";
    }
    return line;
}

// The 8192 here is written out, so it has to change together with LargestSide.
std::string CommandLine::Usage() {
    return "usage: gloomfen [options]\n"
           "  --headless        no window and no sound; a fixed time step\n"
           "  --frames N        stop after N frames\n"
           "  --autoplay        a bot plays the level through taps, then the game stops\n"
           "  --autoplay-keys   the same through the arrows and Enter alone\n"
           "  --seed N          seed the random numbers, to replay a run\n"
           "  --data-dir DIR    keep saves, preferences and the log in DIR\n"
           "  --content DIR     read the built-in content from DIR\n"
           "  --size WxH        the window's (or the offscreen picture's) size, at most 8192 a side\n"
           "  --screenshot FILE write a PNG of a frame (the last of --frames)\n"
           "  --screenshot-frame N  the frame to take it at, from 1\n"
           "  --scene NAME      boot this scene of the build list (default: its first)\n"
           "  --trace-frame     print the phases of the first frame as they run\n"
           "  --verbose         print every line of the log, not only what a player needs\n"
           "  --lang CODE       play in this language instead of the locale's (fr, zh_TW, ...)\n"
           "  --renderer KIND   how the window draws: auto (the default), software or accelerated\n"
           "                    (SDL_RENDER_DRIVER, when set, names SDL's own choice)\n"
           "  --ads-server URL  show the maker's other apps from this server (scripts/promo-server)\n"
           "  --version         print the version, and those of the libraries it runs on\n"
           "  --help            print this help\n";
}

} // namespace gloomfen
