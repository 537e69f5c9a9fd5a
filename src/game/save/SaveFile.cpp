/*
 * Keeps level statuses in a vector, for their order, and in a hash index from name to vector
 * position, for lookup. Entries enter both through `Set`, and they are only removed all at once,
 * so a stored position stays valid. `datas` is a separate list that does not follow the map until
 * `RebuildDatas`.
 */
#include "game/save/SaveFile.h"

namespace Tamboro::ZibboGloomfen {
namespace {

/// How far a level has come; a value no writer of ours makes counts for nothing.
int Progress(EActStatus status) {
    switch (status) {
    case EActStatus::LOCKED:
        return 1;
    case EActStatus::AVAILABLE:
        return 2;
    case EActStatus::WIN:
        return 3;
    default:
        return 0;
    }
}

} // namespace

EActStatus SaveFile::Get(std::string_view name) const {
    const auto found = _index.find(std::string(name));
    return found == _index.end() ? EActStatus::UNKNOW : _data[found->second].second;
}

void SaveFile::Set(const std::string& name, EActStatus status) {
    // The size before the append is the position the new entry will get.
    const auto [found, added] = _index.emplace(name, _data.size());
    if (added) {
        _data.emplace_back(name, status);
    } else {
        _data[found->second].second = status;
    }
}

void SaveFile::RebuildDatas() {
    datas.clear();
    datas.reserve(_data.size());
    for (const auto& [name, status] : _data) {
        datas.push_back({name, status});
    }
}

void SaveFile::RebuildMap() {
    _data.clear();
    _index.clear();
    for (const LevelData& entry : datas) {
        Set(entry.name, entry.status);
    }
}

bool SaveFile::Merge(const SaveFile& other) {
    bool changed = false;
    for (const auto& [name, status] : other._data) {
        const EActStatus mine = Get(name);
        // Equal progress changes nothing: AVAILABLE over LOCKED is 2 > 1 and is taken, LOCKED over
        // WIN is 1 > 3 and is not.
        if (mine == EActStatus::UNKNOW ? Progress(status) > 0 : Progress(status) > Progress(mine)) {
            Set(name, status);
            changed = true;
        }
    }
    return changed;
}

} // namespace Tamboro::ZibboGloomfen
