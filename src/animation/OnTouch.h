#pragma once

#include "animation/Selector.h"
#include "animation/StateAble.h"
#include "input/ITouchable.h"

#include <cstdint>
#include <vector>

namespace Tamboro::Tools {

/// The toolkit's touch target for scene objects: a press fires onPress; the release of the finger
/// that pressed fires onRelease. The first release or cancel that reaches it unsubscribes it, so a
/// release of another finger first, or a cancel, ends the press without onRelease. It works in the
/// toolkit modes its class is listed for.
class OnTouch : public StateAble, public ITouchableAndRelease {
public:
    std::vector<Selector> onPress;
    std::vector<Selector> onRelease;

    OnTouch() = default;
    OnTouch(const OnTouch& other) = default;

    std::int32_t IdInterraction() const override { return _idInterraction; }
    bool Enabled() const override { return _touchEnabled; }
    void Enabled(bool value) override { _touchEnabled = value; }

    void OnPress(const PointerDataPtr& pe) override;
    void OnRelease(const PointerDataPtr& pe) override;

private:
    std::int32_t _idInterraction = 0;
    bool _touchEnabled = true;
};

} // namespace Tamboro::Tools
