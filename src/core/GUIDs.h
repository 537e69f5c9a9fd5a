#pragma once

#include "core/GUID.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A stored list of named identifiers with a default entry. The id and name caches are rebuilt
/// whenever their length no longer matches the list.
class GUIDs {
public:
    std::vector<GUID> _data;
    /// The id of the default entry.
    std::string _defaultValue;

    void Init();
    const std::vector<std::string>& GetIds();
    const std::vector<std::string>& GetNames();
    /// The name of the first entry with this id, or "" when there is none.
    std::string NameFromId(const std::string& id);
    /// The first entry whose id is the default value, or null.
    const GUID* DefaultValue() const;

private:
    void EnsureCaches();

    std::vector<std::string> _names;
    std::vector<std::string> _ids;
};

} // namespace Tamboro::Tools
