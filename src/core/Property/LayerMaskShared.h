#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tamboro::Tools::Property {

/// Layer names and masks, from an optional table of names by layer number that replaces the
/// engine's own. The engine names layer 0 "Default" and leaves the other 31 unnamed.
class LayerMaskShared {
public:
    /// Installs the table; none goes back to the engine's names.
    static void SetMask(std::optional<std::vector<std::string>> names);
    /// The sum of 2 to the power of each name's layer (with a table, a name given twice counts
    /// twice); names without a layer add nothing.
    static int GetMask(const std::vector<std::string>& names);
    /// The layer of the name, or -1. With a table, an unknown name is logged as an error.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);

private:
    static std::optional<std::vector<std::string>> _masks;
};

} // namespace Tamboro::Tools::Property
