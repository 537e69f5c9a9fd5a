#pragma once

#include "game/IdNameTable.h"
#include "game/ScriptableOverride.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The table of ghost kinds: each kind's id, display name and the template object that hiding
/// spots copy.
class GhostsData : public ScriptableOverride<GhostsData> {
public:
    struct GhostGUID {
        platform::Ref<platform::SceneObject> prefab;
        std::string id;
        std::string name;
    };

    std::vector<GhostGUID> data;
    /// Built by Init: each kind's id and name, in table order (the first of a repeated id).
    IdNames ids;

    void Init() override;

    std::vector<std::string> GetIds();
    std::vector<std::string> GetNames();
    /// The template of the first kind with this id (exact comparison); null when none has it.
    platform::SceneObject* GetPrefab(const std::string& id) const;
    /// The name of the first kind with this id; empty when none has it.
    std::string GetNameFromId(const std::string& id) const;

private:
    const GhostGUID* Find(const std::string& id) const;

    bool _built = false;
};

} // namespace Tamboro::ZibboGloomfen
