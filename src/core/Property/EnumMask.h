#pragma once

#include "platform/reflection/Reflection.h"

#include <cstdint>
#include <string>

namespace Tamboro::Tools::Property {

/// A 32-bit set whose bit of index i (0 to 30) is 2 to the power i. Indices outside that range
/// are never set and changing them does nothing.
struct EnumMask {
    std::int32_t flag = 0;

    std::int32_t raw() const { return flag; }
    bool IsSet(int index) const;
    void Set(int index);
    void USet(int index);
    void Inverse(int index);
    /// The names of the enumeration, in declaration order, whose position has its bit set,
    /// joined by ", "; "( ... )" when none is.
    std::string ToString(const platform::EnumInfo& enumeration) const;

    std::int32_t operator&(const EnumMask& other) const { return flag & other.flag; }
    std::int32_t operator|(const EnumMask& other) const { return flag | other.flag; }
    bool operator==(const EnumMask& other) const { return flag == other.flag; }
    bool operator==(std::int32_t value) const { return flag == value; }
};

} // namespace Tamboro::Tools::Property
