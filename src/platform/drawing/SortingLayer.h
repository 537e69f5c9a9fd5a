#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The named sorting layers, drawn in list order: "Background", "Default", "Foreground", "UI"
/// unless the game sets its own list. An unknown name sorts as "Default".
class SortingLayer {
public:
    static const std::vector<std::string>& layers();
    static void SetLayers(std::vector<std::string> names);
    /// The drawing rank of a layer: later layers are drawn over earlier ones.
    static int GetLayerValueFromName(std::string_view name);
    /// The layer at that place of the list (its value, which stored layer ids are); "Default"
    /// for a place the list does not have.
    static const std::string& IDToName(int id);
};

} // namespace platform
