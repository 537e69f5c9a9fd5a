/*
 * Parses the manifest strictly by type but leniently by presence, and derives the extensions that
 * cache file names carry. FromJson carries one flag, sound, through all fields; once it turns
 * false the remaining reads are skipped and the whole manifest is refused, so callers never get a
 * half-read one.
 */
#include "promo/ads/AdsManifest.h"

#include "platform/log/Log.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace Tamboro::Ads {
namespace {

using Json = nlohmann::json;

// False means a wrong type only. A missing or null key returns true and leaves the target
// untouched.
bool ReadString(const Json& object, const char* key, std::string& into) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    into = found->get<std::string>();
    return true;
}

} // namespace

std::optional<AdsManifest> AdsManifest::FromJson(std::string_view text) {
    // With exceptions turned off, broken text yields a discarded value, which the object test
    // below also catches.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        platform::Log::Error("The ads manifest is not a JSON object");
        return std::nullopt;
    }
    AdsManifest manifest;
    bool sound = ReadString(json, "stamp", manifest.stamp);
    if (const auto buttons = json.find("buttons"); sound && buttons != json.end() && !buttons->is_null()) {
        sound = buttons->is_array();
        for (std::size_t i = 0; sound && i < buttons->size(); ++i) {
            // Entries are kept even when all their fields are empty, because a button's position
            // ties it to the identifier table.
            const Json& entry = (*buttons)[i];
            AdsButton button;
            sound = entry.is_object() && ReadString(entry, "image", button.image) &&
                    ReadString(entry, "googleLink", button.googleLink) &&
                    ReadString(entry, "appleLink", button.appleLink) &&
                    ReadString(entry, "amazonLink", button.amazonLink);
            manifest.buttons.push_back(std::move(button));
        }
    }
    if (const auto videos = json.find("videos"); sound && videos != json.end() && !videos->is_null()) {
        sound = videos->is_array();
        for (std::size_t i = 0; sound && i < videos->size(); ++i) {
            sound = (*videos)[i].is_string();
            if (sound) {
                manifest.videos.push_back((*videos)[i].get<std::string>());
            }
        }
    }
    if (!sound) {
        platform::Log::Error("The ads manifest has a field of the wrong JSON type");
        return std::nullopt;
    }
    return manifest;
}

// For "a.b/pic.JPG?v=2" the query goes first, then the folders, leaving "pic.JPG" and the result
// ".JPG". Without the folder step, "a.b/pic" would wrongly give ".bpic".
std::string AddressExtension(std::string_view address) {
    address = address.substr(0, address.find_first_of("?#"));
    if (const std::size_t slash = address.rfind('/'); slash != std::string_view::npos) {
        address.remove_prefix(slash + 1);
    }
    const std::size_t dot = address.rfind('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    std::string extension = ".";
    for (const char c : address.substr(dot + 1)) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            extension += c;
        }
    }
    // A lone dot, as from "pic.", counts as no extension.
    return extension.size() > 1 ? extension : std::string();
}

} // namespace Tamboro::Ads
