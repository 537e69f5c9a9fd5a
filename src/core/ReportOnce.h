#pragma once

#include "platform/object/Object.h"

#include <string_view>

namespace Tamboro::Tools {

/// Logs an error about bad data of one object once: a controller asked every frame for a
/// container it lacks would otherwise flood the log. `what` tells the kinds of fault apart.
void ReportOnce(const platform::Object& object, std::string_view what, std::string_view text);

} // namespace Tamboro::Tools
