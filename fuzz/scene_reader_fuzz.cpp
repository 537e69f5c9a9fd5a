// Feeds arbitrary bytes to the scene and template reader, as a scene file of the content folder
// would reach it. Whatever the bytes, reading must end without a crash, a leak or a hang.
#include "platform/RegisterTypes.h"
#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneReader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    static const bool ready = [] {
        Log::SetConsoleEnabled(false);
        RegisterTypes();
        return true;
    }();
    (void)ready;
    const ParsedJson parsed =
        ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    std::string typeName;
    std::string error;
    if (!parsed.value || !HasTypeName(*parsed.value, typeName, error, "fuzz.json")) {
        return 0;
    }
    if (typeName == "Scene") {
        const auto roots = ReadSceneObjects(*parsed.value, "fuzz.json");
    } else if (typeName == "Template") {
        const auto root = ReadTemplate(*parsed.value, "fuzz.json");
    }
    // What the file's references loaded from the content folder goes with each input.
    Resources::UnloadAll();
    return 0;
}
