#pragma once

#include "core/GUIDs.h"
#include "core/ScriptableOverride.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// The project-wide table of named identifiers; its default instance serves selections that
/// name no table of their own.
class GUIDData : public ScriptableOverride<GUIDData> {
public:
    GUIDs data;

    void Init() override { data.Init(); }
    const std::vector<std::string>& GetIds() { return data.GetIds(); }
    const std::vector<std::string>& GetNames() { return data.GetNames(); }
    std::string NameFromId(const std::string& guid) { return data.NameFromId(guid); }
};

} // namespace Tamboro::Tools
