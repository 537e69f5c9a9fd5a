/*
 * Keeps one process-wide map from shader name to vertex program, filled by Register and read by
 * Find, which falls back to the built-in sprite entry for an unregistered name.
 */
#include "platform/drawing/Shader.h"

#include "platform/log/Log.h"
#include "platform/services/EngineState.h"

#include <map>
#include <set>

namespace platform {
namespace {

std::map<std::string, ShaderProgram, std::less<>>& programs() {
    static std::map<std::string, ShaderProgram, std::less<>> registered{{"Sprites/Default", ShaderProgram{}}};
    return registered;
}

// Each unknown name is logged once an engine.
const EngineState<std::set<std::string, std::less<>>> reportedNames;

} // namespace

void Shader::Register(std::string name, ShaderProgram program) {
    // Registering a name again assigns over the same map node, so a reference handed out by Find
    // stays valid and shows the new program.
    programs()[std::move(name)] = std::move(program);
}

const ShaderProgram& Shader::Find(std::string_view name) {
    auto& registered = programs();
    if (const auto found = registered.find(name); found != registered.end()) {
        return found->second;
    }
    // emplace reports true only when the name is new to the set.
    if (reportedNames->emplace(name).second) {
        Log::Error("Unknown shader " + std::string(name) + ", drawn as Sprites/Default");
    }
    return registered.find("Sprites/Default")->second;
}

} // namespace platform
