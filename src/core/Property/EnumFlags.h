#pragma once

#include "platform/reflection/Reflection.h"

#include <cstdint>
#include <string>

namespace Tamboro::Tools::Property {

/// A 64-bit set whose bit of index i is 1 shifted left by (i mod 64).
struct EnumFlags {
    std::uint64_t flags = 0;

    std::uint64_t raw() const { return flags; }
    bool IsSet(int index) const { return (flags & Bit(index)) != 0; }
    void Set(int index) { flags |= Bit(index); }
    void USet(int index) { flags &= ~Bit(index); }
    void Inverse(int index) { flags ^= Bit(index); }
    /// As EnumMask::ToString, over the 64 positions.
    std::string ToString(const platform::EnumInfo& enumeration) const;

    std::uint64_t operator&(const EnumFlags& other) const { return flags & other.flags; }
    std::uint64_t operator|(const EnumFlags& other) const { return flags | other.flags; }
    bool operator==(const EnumFlags& other) const { return flags == other.flags; }
    bool operator==(std::uint64_t value) const { return flags == value; }

    static std::uint64_t Bit(int index) { return std::uint64_t{1} << (static_cast<unsigned>(index) & 63u); }
};

} // namespace Tamboro::Tools::Property
