#pragma once

#include "core/ScriptableOverride.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <map>
#include <string>
#include <vector>

namespace Tamboro::Tools {

class InteractionController;

/// The interactable templates: each template's object name keys the live interaction
/// controllers of that name, which is how a global selector finds every live copy.
class InteractablePrefab : public ScriptableOverride<InteractablePrefab> {
public:
    using ControllerList = std::vector<platform::Ref<InteractionController>>;

    InteractablePrefab() = default;
    InteractablePrefab(const InteractablePrefab& other) = default;

    std::vector<platform::Ref<InteractionController>> prefabs;
    /// Run time: the live controllers registered under each template's name.
    const std::map<std::string, ControllerList>& keyValuePairs() const { return _run->keyValuePairs; }

    /// An empty list for the name of each present template.
    void Init() override;
    /// Adds the controller under its object name when that names a template; once.
    void Register(InteractionController* controller);
    void Unregister(InteractionController* controller);
    /// "" for an absent controller or a name that is no template's.
    std::string GetName(InteractionController* controller);
    /// The live controllers of the name, destroyed ones dropped; empty (logged) for an unknown name.
    ControllerList GetTriggerInteraction(const std::string& name);
    /// The first present template of the name, or null.
    InteractionController* GetPrefabInteraction(const std::string& name) const;
    std::vector<std::string> GetNames();

private:
    /// Rebuilds the map when it no longer matches the templates.
    void Check();
    std::size_t DistinctNames() const;

    struct Running {
        std::map<std::string, ControllerList> keyValuePairs;
        bool built = false;
    };
    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
