#pragma once

#include <string>

namespace Tamboro::ZibboGloomfen {

/// A display name and an identifier. A new record gets a fresh random identifier; records read
/// from data keep the one they were stored with.
struct GUID {
    GUID();
    GUID(std::string name, std::string id);

    std::string name;
    std::string id;

    const std::string& ID() const { return id; }
};

} // namespace Tamboro::ZibboGloomfen
