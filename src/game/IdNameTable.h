#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// An id-to-name table kept in table order.
using IdNames = std::vector<std::pair<std::string, std::string>>;

/// Appends the pair unless the id is there already; a repeated id is logged against the table
/// and the first entry kept.
void AddIdName(IdNames& table, const std::string& id, const std::string& name, const std::string& tableName);
const std::string* FindName(const IdNames& table, const std::string& id);
std::vector<std::string> KeysOf(const IdNames& table);
std::vector<std::string> ValuesOf(const IdNames& table);

} // namespace Tamboro::ZibboGloomfen
