#pragma once

namespace Tamboro::ZibboGloomfen {

/// The level map's pointer at the last level played: the index a won level leaves for it.
class ZibboSelection {
public:
    static inline int lastplayed = 0;
};

} // namespace Tamboro::ZibboGloomfen
