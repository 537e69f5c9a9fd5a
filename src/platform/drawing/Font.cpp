#include "platform/drawing/Font.h"

#include "platform/drawing/sdl/SdlPictures.h"
#include "platform/log/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::filesystem::path Match(const char* family) {
    std::filesystem::path found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always answers with something; only the asked family will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family)) == 0) {
            found = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

std::filesystem::path FindFontFile() {
    std::filesystem::path path;
    for (const char* family : {"Andika", "DejaVu Sans"}) {
        path = Match(family);
        if (!path.empty()) {
            break;
        }
    }
    // The file is all the game needs of fontconfig; its caches go at once.
    FcFini();
    if (path.empty()) {
        Log::Error("No font found: neither Andika nor DejaVu Sans is installed");
    }
    return path;
}

// Opened faces by size; the text engine lives as long as the program.
struct Faces {
    Faces() : started(TTF_Init() == 0) {}
    ~Faces() {
        for (auto& [size, face] : bySize) {
            if (face != nullptr) {
                TTF_CloseFont(face);
            }
        }
        if (started) {
            TTF_Quit();
        }
    }
    bool started;
    std::map<int, TTF_Font*> bySize;
};

TTF_Font* FaceOfSize(int pixelSize) {
    static Faces faces;
    if (!faces.started || Font::file().empty()) {
        return nullptr;
    }
    auto& face = faces.bySize[pixelSize];
    if (face == nullptr) {
        face = TTF_OpenFont(Font::file().c_str(), pixelSize);
        if (face == nullptr) {
            Log::Error("Cannot open the font " + Font::file().string() + ": " + TTF_GetError());
        }
    }
    return face;
}

} // namespace

const std::filesystem::path& Font::file() {
    static const std::filesystem::path path = FindFontFile();
    return path;
}

std::shared_ptr<Picture> Font::Render(const std::string& text, int pixelSize) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (text.empty()) {
        return nullptr;
    }
    TTF_Font* face = FaceOfSize(std::clamp(pixelSize, 1, 512));
    if (face == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot draw the text: ") + TTF_GetError());
        return nullptr;
    }
    auto picture = sdl::PictureFromSurface(*surface);
    SDL_FreeSurface(surface);
    return picture;
}

} // namespace platform
