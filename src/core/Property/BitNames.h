#pragma once

#include "platform/reflection/Reflection.h"

#include <functional>
#include <string>

namespace Tamboro::Tools::Property {

/// The enumeration's names, in declaration order, whose position passes the test, joined by
/// ", "; "( ... )" when none does.
std::string BitNames(const platform::EnumInfo& enumeration, const std::function<bool(int)>& isSet);

} // namespace Tamboro::Tools::Property
