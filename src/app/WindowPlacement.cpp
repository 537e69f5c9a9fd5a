/*
 * Carries the window's size and full-screen state from one run to the next as three integer
 * preferences. Reading opens the given file by itself, so it works before an engine exists;
 * writing goes to the current preferences and must come while those are still in use. Both
 * directions apply the same size range.
 */
#include "app/WindowPlacement.h"

#include "app/CommandLine.h"
#include "platform/storage/Preferences.h"

namespace gloomfen {
namespace {

constexpr const char* WidthKey = "windowWidth";
constexpr const char* HeightKey = "windowHeight";
constexpr const char* FullscreenKey = "windowFullscreen";
// Smaller than this, the game's buttons no longer fit: a stored size that small is not kept.
constexpr int SmallestSide = 320;

// Both ends of the range count: 320 passes, 319 does not.
bool Usable(int side) {
    return side >= SmallestSide && side <= CommandLine::LargestSide;
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::Recall(const std::filesystem::path& preferencesFile) {
    std::error_code error;
    if (!std::filesystem::exists(preferencesFile, error)) {
        return std::nullopt;
    }
    platform::Preferences stored(preferencesFile);
    WindowPlacement placement{stored.GetInt(WidthKey), stored.GetInt(HeightKey),
                              stored.GetInt(FullscreenKey) != 0};
    // One bad side drops the whole record, the full-screen flag included: 800 by 200 gives none.
    if (!Usable(placement.width) || !Usable(placement.height)) {
        return std::nullopt;
    }
    return placement;
}

void WindowPlacement::Remember(const platform::Window& window) {
    const glm::ivec2 size = window.windowedSize();
    // An unusable size leaves the earlier record as it was, flag included.
    if (!Usable(size.x) || !Usable(size.y)) {
        return;
    }
    platform::Preferences& stored = platform::Preferences::Current();
    stored.SetInt(WidthKey, size.x);
    stored.SetInt(HeightKey, size.y);
    stored.SetInt(FullscreenKey, window.fullscreen() ? 1 : 0);
    stored.Save();
}

} // namespace gloomfen
