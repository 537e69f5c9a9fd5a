#include "core/Property/EnumMask.h"

#include "core/Property/BitNames.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools::Property {
namespace {

bool Valid(int index) {
    // Stops at 30 because bit 31 is the sign bit of the 32-bit integer.
    return index >= 0 && index <= 30;
}

std::int32_t Bit(int index) {
    // Callers check Valid first: shifting by a negative count or by 32 and more is undefined.
    return std::int32_t{1} << index;
}

} // namespace

bool EnumMask::IsSet(int index) const {
    return Valid(index) && (flag & Bit(index)) != 0;
}

void EnumMask::Set(int index) {
    if (Valid(index)) {
        flag |= Bit(index);
    }
}

void EnumMask::USet(int index) {
    if (Valid(index)) {
        flag &= ~Bit(index);
    }
}

void EnumMask::Inverse(int index) {
    if (Valid(index)) {
        flag ^= Bit(index);
    }
}

std::string EnumMask::ToString(const platform::EnumInfo& enumeration) const {
    // With 40 names, positions 31 to 39 are left out, since IsSet answers false for them.
    return BitNames(enumeration, [this](int index) { return IsSet(index); });
}

void RegisterEnumMaskTypes() {
    platform::RegisterRecord<EnumMask>("Tamboro.Tools.Property.EnumMask").Field("flag", &EnumMask::flag);
}

} // namespace Tamboro::Tools::Property
