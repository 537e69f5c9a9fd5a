#pragma once

#include <string>

namespace Tamboro::Tools {

/// One of the rating records: a store visit and its date.
struct Print {
    std::string name;
    bool printed = false;
    int dayOfYear = 0;
    int year = 0;

    /// "it_0 -> Printed : 12/2025", or "it_0 -> Not Printed".
    std::string ToString() const;
};

} // namespace Tamboro::Tools
