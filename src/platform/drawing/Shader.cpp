#include "platform/drawing/Shader.h"

#include "platform/log/Log.h"
#include "platform/services/EngineScoped.h"

#include <map>
#include <set>

namespace platform {
namespace {

std::map<std::string, ShaderProgram, std::less<>>& programs() {
    static std::map<std::string, ShaderProgram, std::less<>> registered{{"Sprites/Default", ShaderProgram{}}};
    return registered;
}

// Each unknown name is logged once an engine.
std::set<std::string, std::less<>>& reportedNames() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
const bool forgottenWithEngine = EngineScoped::Register([] { reportedNames().clear(); });

} // namespace

void Shader::Register(std::string name, ShaderProgram program) {
    programs()[std::move(name)] = std::move(program);
}

const ShaderProgram& Shader::Find(std::string_view name) {
    auto& registered = programs();
    if (const auto found = registered.find(name); found != registered.end()) {
        return found->second;
    }
    if (reportedNames().emplace(name).second) {
        Log::Error("Unknown shader " + std::string(name) + ", drawn as Sprites/Default");
    }
    return registered.find("Sprites/Default")->second;
}

} // namespace platform
