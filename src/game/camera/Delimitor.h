#pragma once

#include "geometry/Delimitor.h"

namespace Tamboro::ZibboGloomfen {

/// The game camera's bounds: the toolkit's, under the game's own name.
class Delimitor : public Tools::Delimitor {
public:
    Delimitor() = default;
    Delimitor(const Delimitor& other) = default;
};

} // namespace Tamboro::ZibboGloomfen
