#pragma once

#include <string>
#include <typeindex>

namespace Tamboro::Tools {

/// The full dotted name of a class: its registered name, or the compiler's name with "::" as ".".
std::string FullClassName(std::type_index type);
/// The part of the full name after the last dot ("Tamboro.Tools.CoroutineHolder" -> "CoroutineHolder").
std::string ShortClassName(std::type_index type);

} // namespace Tamboro::Tools
