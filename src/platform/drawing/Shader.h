#pragma once

#include "platform/drawing/DrawBatch.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Material;

/// What a shader does, run on the CPU: it may move and colour a mesh's vertices (in the object's
/// own space) before they are placed in the world. Effects such as a waving grid register their
/// own under their shader name; "Sprites/Default" draws the texture tinted by "_Color".
struct ShaderProgram {
    std::function<void(const Material& material, std::vector<WorldVertex>& vertices)> vertex;
};

class Shader {
public:
    static void Register(std::string name, ShaderProgram program);
    /// Unknown names draw as "Sprites/Default" (the name is logged once).
    static const ShaderProgram& Find(std::string_view name);
};

} // namespace platform
