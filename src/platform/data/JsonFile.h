#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A parsed JSON text, or why it is not one. Safe on any thread: nothing is logged here.
struct ParsedJson {
    std::optional<nlohmann::json> value;
    std::string error;
};

/// The member of an object by key; null when absent or when the value is not an object.
const nlohmann::json* FindMember(const nlohmann::json& value, std::string_view key);
/// The text of a string value; null for anything else (or null).
const std::string* StringOf(const nlohmann::json* value);

/// `label` names the text in the error ("scenes/Menu.json").
ParsedJson ParseJson(std::string_view text, const std::string& label);
ParsedJson ParseJsonFile(const std::filesystem::path& file, const std::string& label);

/// Checks that the top of a data file names its type; the error names the file.
bool HasTypeName(const nlohmann::json& document, std::string& typeName, std::string& error,
                 const std::string& label);

} // namespace platform
