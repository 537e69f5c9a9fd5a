/*
 * Looks up shader properties by name, answering a missing one with a default: zero, white or null.
 * Textures have two layers, pointers set at run time and file names from data; only the latter are
 * registered as a field.
 */
#include "platform/drawing/Material.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

bool Material::HasProperty(const std::string& name) const {
    return floats.contains(name) || colors.contains(name) || textures.contains(name) ||
           _runtimeTextures.contains(name);
}

float Material::GetFloat(const std::string& name) const {
    const auto found = floats.find(name);
    return found != floats.end() ? found->second : 0.0f;
}

Color Material::GetColor(const std::string& name) const {
    const auto found = colors.find(name);
    return found != colors.end() ? found->second : Color::white();
}

// A null set at run time still counts as found and hides the file named in data.
Texture* Material::GetTexture(const std::string& name) const {
    if (const auto found = _runtimeTextures.find(name); found != _runtimeTextures.end()) {
        return found->second;
    }
    const auto found = textures.find(name);
    return found != textures.end() && !found->second.empty() ? Texture::Load(found->second) : nullptr;
}

// Keeps the bare pointer without owning it, so the texture must outlive its use here.
void Material::SetTexture(const std::string& name, Texture* texture) {
    _runtimeTextures[name] = texture;
}

void RegisterMaterialTypes() {
    RegisterClass<Material, DataAsset>("Material")
        .Field("shader", &Material::shader)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors)
        .Field("textures", &Material::textures);
}

} // namespace platform
