#include "core/Property/EnumFlags.h"

#include "core/Property/BitNames.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools::Property {

std::string EnumFlags::ToString(const platform::EnumInfo& enumeration) const {
    // Bit wraps its index at 64, so without the bound position 64 would repeat the answer of
    // position 0.
    return BitNames(enumeration, [this](int index) { return index < 64 && IsSet(index); });
}

void RegisterEnumFlagsTypes() {
    platform::RegisterRecord<EnumFlags>("Tamboro.Tools.Property.EnumFlags").Field("flags", &EnumFlags::flags);
}

} // namespace Tamboro::Tools::Property
