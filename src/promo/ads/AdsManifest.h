#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamboro::Ads {

/// One advertised app: its button picture and its store pages.
struct AdsButton {
    std::string image;
    std::string googleLink;
    std::string appleLink;
    std::string amazonLink;
};

/// What the ads server publishes: the stamp, one button per app of the identifier table, and the
/// videos (video i advertises the app of button i).
struct AdsManifest {
    std::string stamp;
    std::vector<AdsButton> buttons;
    std::vector<std::string> videos;

    /// A JSON object read field by field; missing fields stay empty. Empty (with the reason
    /// logged) when the text is not a JSON object or a field has the wrong JSON type.
    static std::optional<AdsManifest> FromJson(std::string_view text);
};

/// The extension of an address as the cache names files with it: the last dot of its path's last
/// part (its query and fragment left out) and what follows, reduced to letters and digits, so no address can
/// lead a file name out of its folder. Empty when there is none.
std::string AddressExtension(std::string_view address);

} // namespace Tamboro::Ads
