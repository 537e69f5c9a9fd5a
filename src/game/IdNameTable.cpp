/*
 * Treats a vector of pairs as a small ordered map: AddIdName keeps ids unique by asking FindName
 * first, and lookups scan from the front.
 */
#include "game/IdNameTable.h"

#include "platform/log/Log.h"

namespace Tamboro::ZibboGloomfen {

void AddIdName(IdNames& table, const std::string& id, const std::string& name, const std::string& tableName) {
    // Tests the pointer and not the name, so an id stored with an empty name still counts as
    // taken.
    if (FindName(table, id) != nullptr) {
        platform::Log::Error("table '" + tableName + "' lists the id '" + id + "' twice; the first is kept");
        return;
    }
    table.emplace_back(id, name);
}

const std::string* FindName(const IdNames& table, const std::string& id) {
    for (const auto& [key, value] : table) {
        if (key == id) {
            // Points into the table, so a later append may invalidate it.
            return &value;
        }
    }
    return nullptr;
}

std::vector<std::string> KeysOf(const IdNames& table) {
    std::vector<std::string> keys;
    keys.reserve(table.size());
    for (const auto& entry : table) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::vector<std::string> ValuesOf(const IdNames& table) {
    std::vector<std::string> values;
    values.reserve(table.size());
    for (const auto& entry : table) {
        values.push_back(entry.second);
    }
    return values;
}

} // namespace Tamboro::ZibboGloomfen
