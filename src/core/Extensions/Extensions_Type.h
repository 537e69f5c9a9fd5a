#pragma once

#include "platform/reflection/ClassRegistry.h"

#include <vector>

namespace Tamboro::Tools::Extensions::Extensions_Type {

/// Every registered class that can be made (not abstract) and derives from `type`, by full name;
/// with `includeBase` and a `type` that can be made, `type` first.
std::vector<const platform::ClassInfo*> GetChildrenTypeOf(const platform::ClassInfo& type,
                                                          bool includeBase = false);

} // namespace Tamboro::Tools::Extensions::Extensions_Type
