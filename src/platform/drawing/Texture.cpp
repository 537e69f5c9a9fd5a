#include "platform/drawing/Texture.h"

#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace platform {
namespace {

constexpr int SizeStep = 32;
constexpr int LargestSize = 4096;
constexpr std::size_t KeptSizes = 8;

int RoundUpToStep(int size) {
    return std::clamp((size + SizeStep - 1) / SizeStep * SizeStep, SizeStep, LargestSize);
}

std::unordered_map<std::string, std::unique_ptr<Texture>>& loadedTextures() {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
    return textures;
}

} // namespace

Texture::Texture(std::shared_ptr<Picture> picture) : _picture(std::move(picture)) {}

Texture* Texture::Load(const std::string& path) {
    const std::filesystem::path asked(path);
    if (!asked.is_absolute() && std::any_of(asked.begin(), asked.end(),
                                            [](const std::filesystem::path& part) { return part == ".."; })) {
        Log::Error("Refused the picture path " + path + ": it leaves the content folder");
        return nullptr;
    }
    const std::filesystem::path file =
        std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : Paths::ContentPath() / path;
    auto& textures = loadedTextures();
    if (auto found = textures.find(file.string()); found != textures.end()) {
        return found->second.get();
    }
    const auto bytes = ReadFileWhole(file);
    if (!bytes) {
        Log::Error("Cannot read the picture " + file.string());
        textures.emplace(file.string(), nullptr);
        return nullptr;
    }
    auto picture = Picture::Decode(*bytes, file.string());
    if (picture == nullptr) {
        textures.emplace(file.string(), nullptr);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(picture);
    texture->SetName(std::filesystem::path(path).stem().string());
    if (file.extension() == ".svg") {
        texture->_source = std::make_shared<VectorSource>(VectorSource{*bytes, file.string(), {}, 0});
    }
    return textures.emplace(file.string(), std::move(texture)).first->second.get();
}

std::shared_ptr<Picture> Texture::PictureFor(int drawnWidth, int drawnHeight) const {
    if (_source == nullptr || _picture == nullptr || drawnWidth <= 0 || drawnHeight <= 0) {
        return _picture;
    }
    // Keep the picture's proportions; the larger drawn side decides the step.
    const float scale = std::max(static_cast<float>(drawnWidth) / static_cast<float>(std::max(1, width())),
                                 static_cast<float>(drawnHeight) / static_cast<float>(std::max(1, height())));
    const int longSide = RoundUpToStep(static_cast<int>(std::max(width(), height()) * scale + 0.5f));
    const float ratio = static_cast<float>(longSide) / static_cast<float>(std::max(width(), height()));
    const std::pair<int, int> size{std::max(1, static_cast<int>(width() * ratio + 0.5f)),
                                   std::max(1, static_cast<int>(height() * ratio + 0.5f))};
    auto& sizes = _source->sizes;
    const auto found =
        std::find_if(sizes.begin(), sizes.end(), [&](const Sized& kept) { return kept.size == size; });
    if (found != sizes.end()) {
        found->lastUse = ++_source->uses;
        return found->picture;
    }
    auto made = Picture::Decode(_source->bytes, _source->name, size.first, size.second);
    if (made == nullptr) {
        made = _picture;
    }
    // A zoom passes through many sizes; only the ones used last are kept.
    if (sizes.size() >= KeptSizes) {
        sizes.erase(std::min_element(sizes.begin(), sizes.end(),
                                     [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; }));
    }
    sizes.push_back({size, made, ++_source->uses});
    return made;
}

const auto registration = RegisterClass<Texture, DataAsset>("Texture");

} // namespace platform
