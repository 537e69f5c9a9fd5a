#pragma once

#include "platform/drawing/Texture.h"
#include "platform/math/Color.h"
#include "platform/resources/DataAsset.h"

#include <map>
#include <string>

namespace platform {

/// A named shader with its properties: floats, colours and textures by name. "_Color" tints and
/// "_MainTex" is the picture drawn. Textures set in data are picture files of the content folder.
class Material : public DataAsset {
public:
    std::string shader = "Sprites/Default";
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, std::string> textures;

    Material() = default;
    Material(const Material& other) = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    /// White when unset.
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& color) { colors[name] = color; }
    /// A texture given at run time wins over the picture file named in data.
    Texture* GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Texture* texture);

    Color color() const { return GetColor("_Color"); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }

private:
    std::map<std::string, Texture*> _runtimeTextures;
};

} // namespace platform
