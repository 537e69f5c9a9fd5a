#pragma once

#include <string>

namespace Tamboro::Tools {

/// A fresh random identifier in the 36-character form (8-4-4-4-12 lower-case hexadecimal digits,
/// version 4), drawn from the system's entropy rather than the game's seeded generator.
std::string NewGUID();

} // namespace Tamboro::Tools
