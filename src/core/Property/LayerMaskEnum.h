#pragma once

namespace Tamboro::Tools::Property {

/// A stored layer: its place in the editor's list and its layer number.
struct LayerMaskEnum {
    int index = 0;
    int id = 0;

    /// 1 shifted left by (id mod 32).
    int BitMask() const { return static_cast<int>(1u << (static_cast<unsigned>(id) & 31u)); }
};

} // namespace Tamboro::Tools::Property
