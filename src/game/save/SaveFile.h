#pragma once

#include "game/save/EActStatus.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The record that is written to the save file (`SaveManager::SaveFile`): the working map from a
/// level's scene name to its status, in order of first insertion, and `datas`, the same entries as
/// a list, rebuilt from the map before every write and read back from the file.
class SaveFile {
public:
    /// One entry as written (not the level list asset of the same name).
    struct LevelData {
        std::string name;
        EActStatus status = EActStatus::LOCKED;

        bool operator==(const LevelData&) const = default;
    };

    std::vector<LevelData> datas;

    /// `UNKNOW` when the name has no entry.
    EActStatus Get(std::string_view name) const;
    /// Changes the entry, or adds it at the end.
    void Set(const std::string& name, EActStatus status);
    /// The working map, in order of first insertion.
    const std::vector<std::pair<std::string, EActStatus>>& data() const { return _data; }

    /// `datas` := one entry per map entry, in map order.
    void RebuildDatas();
    /// The map := the entries of `datas`, in order (a name met twice keeps its first place and its
    /// last status).
    void RebuildMap();
    /// Takes in what another writer recorded: a status only moves forward (locked, available, won),
    /// and names this save lacks are added at the end. True when anything changed.
    bool Merge(const SaveFile& other);

private:
    std::vector<std::pair<std::string, EActStatus>> _data;
    std::unordered_map<std::string, std::size_t> _index;
};

} // namespace Tamboro::ZibboGloomfen
