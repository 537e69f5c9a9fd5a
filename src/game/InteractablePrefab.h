#pragma once

#include "game/TriggerSelection.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/resources/DataAsset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The interaction templates whose live copies global selections fire: each template's object
/// name is a key, under which every live interaction of that name registers itself.
class InteractablePrefab : public platform::DataAsset {
public:
    /// Gives the assets of the resource folder "InteractablePrefab".
    using Source = std::function<std::vector<InteractablePrefab*>()>;

    std::vector<platform::Ref<TriggerInteraction>> prefabs;
    /// The live interactions registered under each template's object name (a copy starts empty).
    const std::map<std::string, std::shared_ptr<InteractionList>>& keyValuePairs() const {
        return _run->keyValuePairs;
    }

    /// The asset in use.
    static inline platform::Ref<InteractablePrefab> datas;

    /// The asset in use; on first use, the first asset of the folder, initialised. Null when the
    /// folder has none (logged once until an asset is found).
    static InteractablePrefab* GetDatas();
    /// Replaces where the asset comes from (empty: the built-in resources) and forgets the one
    /// in use.
    static void SetSource(Source source);

    /// One empty list per distinct template object name; absent templates are skipped.
    void Init();
    /// Tracks the interaction when its object name is a key; once.
    void Register(TriggerInteraction* interaction);
    void Unregister(TriggerInteraction* interaction);
    /// The interaction's object name when it is a key; empty otherwise or when it is absent.
    std::string GetName(TriggerInteraction* interaction);
    /// The registry's own live list for the name, destroyed entries dropped; null for a name
    /// that is not a key.
    std::shared_ptr<InteractionList> GetTriggerInteraction(const std::string& name);

private:
    struct Registry {
        std::map<std::string, std::shared_ptr<InteractionList>> keyValuePairs;
        bool built = false;
    };

    void Build();

    platform::RunState<Registry> _run;
};

} // namespace Tamboro::ZibboGloomfen
