#pragma once

#include <string>

namespace Tamboro::Tools::Extensions::Extensions_String {

/// The UTF-8 text without its white-space characters (every Unicode white space, the
/// no-break and ideographic spaces included). Bytes that are not UTF-8 are kept as they are.
std::string RemoveWhitespace(const std::string& s);

} // namespace Tamboro::Tools::Extensions::Extensions_String
