/*
 * Holds one process-wide ordered list of layer names, in which a name's index is both its id and
 * its drawing rank. SetLayers makes sure "Default" is in the list, and both lookups rely on that
 * when they meet an unknown name or id.
 */
#include "platform/drawing/SortingLayer.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<std::string>& layerList() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "UI"};
    return names;
}

} // namespace

const std::vector<std::string>& SortingLayer::layers() {
    return layerList();
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
    std::vector<std::string>& list = layerList();
    list.clear();
    // Put in front when missing: {"A", "B"} gives Default 0, A 1, B 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        list.emplace_back("Default");
    }
    for (std::string& name : names) {
        list.push_back(std::move(name));
    }
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& names = layerList();
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        found = std::find(names.begin(), names.end(), "Default");
    }
    // A repeated name ranks at its first place.
    return static_cast<int>(found - names.begin());
}

const std::string& SortingLayer::IDToName(int id) {
    const auto& names = layerList();
    if (id >= 0 && static_cast<std::size_t>(id) < names.size()) {
        return names[static_cast<std::size_t>(id)];
    }
    return names[static_cast<std::size_t>(GetLayerValueFromName("Default"))];
}

} // namespace platform
