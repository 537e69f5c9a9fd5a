#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Percent-encodes every byte but the unreserved characters (letters, digits, "-", "_", ".",
/// "~"), with upper-case hexadecimal digits; a blank becomes "+".
std::string EscapeURL(std::string_view text);

} // namespace platform
