#pragma once

#include <string>

namespace Tamboro::Tools {

/// A named identifier stored in data. A new record gets a fresh random id.
struct GUID {
    GUID();

    std::string name;
    std::string id;

    const std::string& ID() const { return id; }
};

} // namespace Tamboro::Tools
