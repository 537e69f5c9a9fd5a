#pragma once

#include <string>

// Markers for editing tools; nothing at run time reads them.
namespace Tamboro::Tools::Attribute {

/// The enumeration (by full name) whose names label the bits of an EnumMask.
struct EnumMaskDisplayAttribute {
    std::string type;
};

/// The enumeration (by full name) whose names label the bits of an EnumFlags.
struct EnumFlagsDisplayAttribute {
    std::string enumType;
};

/// A number the editor keeps at or above 0.
struct PositiveOnlyAttribute {};

} // namespace Tamboro::Tools::Attribute
