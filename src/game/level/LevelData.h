#pragma once

#include "platform/object/SceneObject.h"
#include "platform/resources/DataAsset.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The level list: each level's scene, in play order, and the ghost kinds it may deal.
class LevelData : public platform::DataAsset {
public:
    struct Tuple {
        std::string scene;
        /// Ghost kind ids of the ghost table; empty means every kind of the table.
        std::vector<std::string> selectionGhost;
    };

    /// The name of the map scene; kept for the level map.
    std::string mapScene;
    std::vector<Tuple> levels;

    /// The scene of a level, the index clamped to the list; empty for an empty list.
    std::string GetLevel(int index) const;
    bool HasNextLevel(int level) const;
    /// The ghost templates a level deals from, in table order, each once.
    std::vector<platform::SceneObject*> GetGhostsLevel(int level) const;
    /// The index of the level whose scene has this name; -1 when none has.
    int IndexOfScene(const std::string& scene) const;
};

} // namespace Tamboro::ZibboGloomfen
