/*
 * Parses JSON from text or files, turning parse exceptions into an error text, and looks values up
 * through pointers that are null on a mismatch, so lookups chain as in HasTypeName.
 */
#include "platform/data/JsonFile.h"

#include "platform/files/ReadableFile.h"

namespace platform {

const nlohmann::json* FindMember(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object()) {
        return nullptr;
    }
    // The result points into the document itself, without a copy, and is valid only while that
    // document lives unchanged.
    const auto* object = value.get_ptr<const nlohmann::json::object_t*>();
    if (object == nullptr) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found != object->end() ? &found->second : nullptr;
}

const std::string* StringOf(const nlohmann::json* value) {
    // get_ptr answers null for another type, where get would throw.
    return value != nullptr ? value->get_ptr<const std::string*>() : nullptr;
}

ParsedJson ParseJson(std::string_view text, const std::string& label) {
    ParsedJson result;
    try {
        // When parsing throws, the assignment does not happen: value stays empty and error says
        // why.
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        result.error = label + ": not valid JSON: " + error.what();
    }
    return result;
}

ParsedJson ParseJsonFile(const std::filesystem::path& file, const std::string& label) {
    ReadableFile opened = ReadableFile::Open(file, FileKind::Data);
    const std::optional<std::string> bytes = opened.ReadAll();
    if (!bytes) {
        return ParsedJson{std::nullopt, label + ": cannot be read: " + opened.error()};
    }
    return ParseJson(*bytes, label);
}

bool HasTypeName(const nlohmann::json& document, std::string& typeName, std::string& error,
                 const std::string& label) {
    // The two checks report different paths, "/" and "/type"; typeName is written only on success.
    if (!document.is_object()) {
        error = label + " at /: a data file is an object that names its \"type\"";
        return false;
    }
    const std::string* found = StringOf(FindMember(document, "type"));
    if (found == nullptr) {
        error = label + " at /type: a data file names its type as a string";
        return false;
    }
    typeName = *found;
    return true;
}

} // namespace platform
