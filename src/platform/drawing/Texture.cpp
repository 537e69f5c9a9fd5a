#include "platform/drawing/Texture.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/PictureCache.h"
#include "platform/drawing/SvgSize.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/Paths.h"
#include "platform/files/ReadableFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/services/EngineState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

constexpr int SizeStep = 32;
constexpr std::size_t KeptSizes = 8;
// A size of the wide scenery is megabytes, twice over with the backend's texture: of a picture
// this large, a new size replaces those the pass has not drawn.
constexpr std::size_t LargePicturePixels = std::size_t{1024} * 1024;

int RoundUpToStep(int size) {
    return std::clamp((size + SizeStep - 1) / SizeStep * SizeStep, SizeStep, Picture::LargestVectorSide);
}

// The pictures an engine loaded, and the faults it logged, are its own: the next one reads again.
struct Loaded {
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
    /// Every path asked for, a refusal too.
    std::unordered_map<std::string, Texture*> asked;
    /// Counted by ReleaseUndrawn, once a drawing pass.
    std::uint64_t drawingPass = 0;
};
const EngineState<Loaded> loaded;

/// A cut-off file still draws its first shapes; only a closed root element makes it whole.
bool SvgIsWhole(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    const auto close = text.rfind("</svg");
    if (close == std::string_view::npos || text.back() != '>') {
        return false;
    }
    return text.substr(close + 5).find_first_not_of(" \t\r\n>") == std::string_view::npos;
}

} // namespace

std::vector<std::weak_ptr<Texture::VectorSource>>& Texture::Holding() {
    static std::vector<std::weak_ptr<VectorSource>> holding;
    return holding;
}

Texture::Texture(std::shared_ptr<Picture> picture)
    : _size(picture ? glm::ivec2(picture->width(), picture->height()) : glm::ivec2(0)),
      _picture(std::move(picture)) {}

void Texture::SetPicture(std::shared_ptr<Picture> picture) {
    _size = picture ? glm::ivec2(picture->width(), picture->height()) : glm::ivec2(0);
    _picture = std::move(picture);
    _source.reset();
}

Texture* Texture::Load(const std::string& path) {
    // Asked for every frame by the sprites that name it: the answer, a refusal too, is kept, so
    // each fault is logged once.
    auto& asked = loaded->asked;
    const std::string key = Paths::ContentPath().string() + '\n' + path;
    if (const auto found = asked.find(key); found != asked.end()) {
        return found->second;
    }
    std::string refused;
    const auto file = ContentFolder::Resolve(path, refused);
    if (!file) {
        Log::Error("Refused the picture path " + path + ": " + refused);
    }
    Texture* texture = file ? LoadFile(*file) : nullptr;
    asked.emplace(key, texture);
    return texture;
}

Texture* Texture::LoadFile(const std::filesystem::path& file) {
    auto& textures = loaded->textures;
    if (auto found = textures.find(file.string()); found != textures.end()) {
        return found->second.get();
    }
    ReadableFile opened = ReadableFile::Open(file, FileKind::Picture);
    const auto bytes = opened.ReadAll();
    if (!bytes) {
        Log::Error("Cannot read the picture " + opened.error());
        textures.emplace(file.string(), nullptr);
        return nullptr;
    }
    if (file.extension() == ".svg" && !SvgIsWhole(*bytes)) {
        Log::Error("The picture " + file.string() + " is damaged: its SVG document is cut short");
        textures.emplace(file.string(), nullptr);
        return nullptr;
    }
    std::unique_ptr<Texture> texture;
    if (file.extension() == ".svg") {
        // Only the declared size now: the pixels are made at the size the picture is drawn.
        const auto declared = ReadSvgSize(*bytes);
        if (!declared) {
            Log::Error("Cannot decode the picture " + file.string() +
                       ": its SVG document declares no size (a width and height, or a viewBox)");
        } else {
            texture = std::make_unique<Texture>();
            texture->_size = *declared;
            texture->_source = std::make_shared<VectorSource>(
                VectorSource{*bytes, file.string(), PictureCache::Key(*bytes), {}, 0});
            if (std::max(declared->x, declared->y) > Picture::LargestVectorSide) {
                Log::Error("The picture " + file.string() + " declares " + std::to_string(declared->x) + "x" +
                           std::to_string(declared->y) + " pixels; it is drawn at most " +
                           std::to_string(Picture::LargestVectorSide) + " pixels a side");
            }
        }
    } else if (auto picture = Picture::Decode(*bytes, file.string())) {
        texture = std::make_unique<Texture>(std::move(picture));
    }
    if (texture == nullptr) {
        textures.emplace(file.string(), nullptr);
        return nullptr;
    }
    texture->SetName(file.stem().string());
    return textures.emplace(file.string(), std::move(texture)).first->second.get();
}

std::shared_ptr<Picture> Texture::PictureFor(int drawnWidth, int drawnHeight) const {
    if (_source == nullptr) {
        return _picture;
    }
    drawnWidth = std::max(drawnWidth, 1);
    drawnHeight = std::max(drawnHeight, 1);
    // Keep the picture's proportions; the larger drawn side decides the step.
    const float scale = std::max(static_cast<float>(drawnWidth) / static_cast<float>(std::max(1, width())),
                                 static_cast<float>(drawnHeight) / static_cast<float>(std::max(1, height())));
    const int longSide = RoundUpToStep(static_cast<int>(
        std::lround(std::min(static_cast<float>(std::max(width(), height())) * scale, 1.0e9f))));
    const float ratio = static_cast<float>(longSide) / static_cast<float>(std::max(width(), height()));
    const std::pair<int, int> size{
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width()) * ratio))),
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height()) * ratio)))};
    auto& sizes = _source->sizes;
    const auto found =
        std::find_if(sizes.begin(), sizes.end(), [&](const Sized& kept) { return kept.size == size; });
    if (found != sizes.end()) {
        found->lastUse = ++_source->uses;
        found->lastPass = loaded->drawingPass;
        return found->picture;
    }
    // A picture that cannot be rasterised is kept as nothing, so it is reported once.
    auto made = MakeSize(*_source, size);
    if (made != nullptr) {
        made->SetReread([source = std::weak_ptr<VectorSource>(_source), size] {
            const auto kept = source.lock();
            const auto again = kept ? MakeSize(*kept, size) : nullptr;
            return again ? std::move(again->pixels()) : std::vector<std::uint8_t>();
        });
    }
    if (static_cast<std::size_t>(size.first) * static_cast<std::size_t>(size.second) >= LargePicturePixels) {
        std::erase_if(sizes, [pass = loaded->drawingPass](const Sized& kept) {
            return kept.picture != nullptr && kept.lastPass < pass;
        });
    }
    // A zoom passes through many sizes; only the ones used last are kept.
    if (sizes.size() >= KeptSizes) {
        sizes.erase(std::min_element(sizes.begin(), sizes.end(),
                                     [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; }));
    }
    if (made != nullptr && !_source->holding) {
        _source->holding = true;
        Holding().push_back(_source);
    }
    sizes.push_back({size, made, ++_source->uses, loaded->drawingPass});
    return made;
}

std::shared_ptr<Picture> Texture::MakeSize(const VectorSource& source, std::pair<int, int> size) {
    auto made = PictureCache::Find(source.cacheKey, size.first, size.second);
    if (made == nullptr) {
        made = Picture::Decode(source.bytes, source.name, size.first, size.second);
        if (made != nullptr) {
            PictureCache::Keep(source.cacheKey, size.first, size.second, *made);
        }
    }
    return made;
}

void Texture::ReleaseSizesBefore(VectorSource& source, std::uint64_t largeBefore, std::uint64_t smallBefore) {
    // A picture that failed stays as nothing, so it is not tried and reported again.
    std::erase_if(source.sizes, [&](const Sized& kept) {
        if (kept.picture == nullptr) {
            return false;
        }
        const bool large =
            static_cast<std::size_t>(kept.size.first) * static_cast<std::size_t>(kept.size.second) >=
            SoonFreedPixels;
        return kept.lastPass < (large ? largeBefore : smallBefore);
    });
}

void Texture::ReleaseUndrawn() {
    const std::uint64_t pass = ++loaded->drawingPass;
    const auto before = [pass](std::uint64_t passes) { return pass > passes ? pass - passes : 0; };
    // Small sizes are looked at now and then; large ones every pass, as each holds megabytes twice
    // over (with the backend's texture). Only the pictures holding a size are walked, not every one
    // loaded; one left holding only failures (kept as nothing) is walked no more.
    const std::uint64_t smallBefore = pass % UndrawnPasses == 0 ? before(UndrawnPasses) : 0;
    std::erase_if(Holding(), [&](const std::weak_ptr<VectorSource>& held) {
        const auto source = held.lock();
        if (source == nullptr) {
            return true;
        }
        ReleaseSizesBefore(*source, before(LargeUndrawnPasses), smallBefore);
        source->holding = std::any_of(source->sizes.begin(), source->sizes.end(),
                                      [](const Sized& kept) { return kept.picture != nullptr; });
        return !source->holding;
    });
}

void RegisterTextureTypes() {
    RegisterClass<Texture, DataAsset>("Texture");
}

} // namespace platform
