#pragma once

#include "game/GUID.h"
#include "game/IdNameTable.h"
#include "game/ScriptableOverride.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The table of trigger types that interactions answer to.
class TriggerData : public ScriptableOverride<TriggerData> {
public:
    std::vector<ZibboGloomfen::GUID> data;
    /// Built by Init: id to name, in table order.
    IdNames ids;

    void Init() override;

    std::vector<std::string> GetIds();
    std::vector<std::string> GetNames();
    /// The name for the id; null when the id is not in the table.
    const std::string* NameFromId(const std::string& id);

private:
    void Build();

    bool _built = false;
};

} // namespace Tamboro::ZibboGloomfen
