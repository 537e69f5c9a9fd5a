#pragma once

#include "game/level/WinAble.h"

namespace Tamboro::ZibboGloomfen {

/// A WinAble that can also fail, as often as it likes.
class FailAble : public WinAble {
public:
    std::vector<TriggerSelection> onFail;

    virtual void OnFail();

protected:
    FailAble() = default;
    FailAble(const FailAble& other) = default;
};

} // namespace Tamboro::ZibboGloomfen
