#pragma once

#include "platform/object/Transform.h"

#include <functional>
#include <string>

namespace Tamboro::Tools::Extensions::Extensions_Transform {

/// The action on `t`, then on each child subtree in order.
void RecursiveAction(platform::Transform& t, const std::function<void(platform::Transform&)>& action);
/// The same walk under the toolkit's older spelling.
void RecusiveAction(platform::Transform& t, const std::function<void(platform::Transform&)>& action);
/// The object names from the root down to `t`, joined by "/".
std::string HierarchyPath(const platform::Transform& t);

} // namespace Tamboro::Tools::Extensions::Extensions_Transform
