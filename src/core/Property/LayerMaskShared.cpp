/*
 * Translates between layer names and numbers, and folds names into a mask. Each lookup first asks
 * whether a table is installed and otherwise uses the built-in names, so SetMask changes the
 * answers of all later calls.
 */
#include "core/Property/LayerMaskShared.h"

#include "platform/log/Log.h"

#include <cstdint>

namespace Tamboro::Tools::Property {
namespace {

constexpr int LayerCount = 32;

int EngineNameToLayer(const std::string& name) {
    return name == "Default" ? 0 : -1;
}

std::string EngineLayerToName(int layer) {
    return layer == 0 ? "Default" : "";
}

} // namespace

// An empty table still counts as installed: every name then gives -1.
std::optional<std::vector<std::string>> LayerMaskShared::_masks;

void LayerMaskShared::SetMask(std::optional<std::vector<std::string>> names) {
    _masks = std::move(names);
}

int LayerMaskShared::GetMask(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // Drops unknown names and table entries past 31, whose shift would be undefined.
        if (layer < 0 || layer >= LayerCount) {
            continue;
        }
        const std::uint32_t bit = std::uint32_t{1} << layer;
        // With a table, layer 3 given twice yields 8 + 8 = 16, which is the bit of layer 4;
        // without one it stays 8.
        mask = _masks ? mask + bit : mask | bit;
    }
    return static_cast<int>(mask);
}

int LayerMaskShared::NameToLayer(const std::string& name) {
    if (!_masks) {
        return EngineNameToLayer(name);
    }
    for (std::size_t i = 0; i < _masks->size(); ++i) {
        // The first match wins when the table repeats a name.
        if ((*_masks)[i] == name) {
            return static_cast<int>(i);
        }
    }
    platform::Log::Error("ERREUR DE TES MORTS");
    return -1;
}

std::string LayerMaskShared::LayerToName(int layer) {
    if (!_masks) {
        return layer >= 0 && layer < LayerCount ? EngineLayerToName(layer) : "";
    }
    if (layer < 0) {
        return "";
    }
    if (layer < static_cast<int>(_masks->size())) {
        return (*_masks)[static_cast<std::size_t>(layer)];
    }
    if (layer > LayerCount) {
        platform::Log::Error("Layer index out of bounds");
    }
    return "";
}

} // namespace Tamboro::Tools::Property
