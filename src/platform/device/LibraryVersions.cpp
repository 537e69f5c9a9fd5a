/*
 * Collects the name and version of the libraries the program runs on, asking the loaded libraries
 * themselves, so the answer can differ from the headers the program was built with. Helpers bring
 * the differing forms (a packed number, a name with a dash, a banner of several lines) to a plain
 * version string. The entries named here come first, and what the video module reports follows
 * them.
 */
#include "platform/device/LibraryVersions.h"

#include "platform/video/VideoModule.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>
#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include <hb.h>
#include <sndfile.h>
#include <sqlite3.h>
#include <zip.h>
#include FT_FREETYPE_H

namespace platform {
namespace {

std::string Dotted(int major, int minor, int patch) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string FreeTypeVersion() {
    // FreeType gives its version only through an open library handle, so one is opened for the
    // question and closed again before the numbers are formatted.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return "unknown";
    }
    FT_Int major = 0;
    FT_Int minor = 0;
    FT_Int patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    FT_Done_FreeType(library);
    return Dotted(major, minor, patch);
}

std::string FontconfigVersion() {
    const int version = FcGetVersion();
    // Fontconfig packs its version into one decimal number, two digits each for minor and patch:
    // 21402 gives 21402 / 10000 = 2, 214 % 100 = 14 and 21402 % 100 = 2, so "2.14.2".
    return Dotted(version / 10000, version / 100 % 100, version % 100);
}

std::string SndfileVersion() {
    // "libsndfile-1.2.0": the name is already in the list.
    const std::string text = sf_version_string();
    const auto dash = text.find('-');
    // Only the first dash splits, so a suffix with a dash of its own stays in the version.
    return dash == std::string::npos ? text : text.substr(dash + 1);
}

std::string FribidiVersion() {
    // "(GNU FriBidi) 1.0.8\n..." on its first line.
    const std::string text = fribidi_version_info;
    const auto close = text.find(") ");
    const auto end = text.find('\n');
    // In the example above, ") " stands at 12 and the line break at 19, so five characters are
    // taken from 14: "1.0.8". Without a line break, the count runs past the end and substr stops
    // at the end of the text.
    return close == std::string::npos ? text.substr(0, end) : text.substr(close + 2, end - close - 2);
}

} // namespace

std::vector<std::pair<std::string, std::string>> LibraryVersions() {
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    const SDL_version* image = IMG_Linked_Version();
    std::vector<std::pair<std::string, std::string>> versions{
        {"SDL", Dotted(sdl.major, sdl.minor, sdl.patch)},
        {"SDL_image", Dotted(image->major, image->minor, image->patch)},
        {"libsndfile", SndfileVersion()},
        {"SQLite", sqlite3_libversion()},
        {"HarfBuzz", hb_version_string()},
        {"FreeType", FreeTypeVersion()},
        {"FriBidi", FribidiVersion()},
        {"fontconfig", FontconfigVersion()},
        {"libcurl", curl_version_info(CURLVERSION_NOW)->version},
        {"libzip", zip_libzip_version()},
    };
    // The video libraries are those the video module loads.
    for (auto& video : VideoModule::LibraryVersions()) {
        versions.push_back(std::move(video));
    }
    return versions;
}

} // namespace platform
