#pragma once

#include "platform/resources/DataAsset.h"
#include "platform/services/EngineState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tamboro::Tools {

/// A data asset of a family that exists in several instances, one of which is the default (see
/// ScriptableOverride). The family's assets are loaded once from the built-in resources, from the
/// folder named after the family's short class name, and each is initialised once.
class ScriptableOverrideBase : public platform::DataAsset {
public:
    ScriptableOverrideBase() = default;
    ScriptableOverrideBase(const ScriptableOverrideBase& other) = default;

    /// This instance is the default of its family.
    bool IsDefault = false;
    std::string id;

    virtual void Init() = 0;

    const std::string& GUID() const { return _guid; }
    /// Gives the asset a new random identifier when it has none.
    void InitGUID();

    /// Forgets the loaded families, so the next request loads them again.
    static void ClearCache();

protected:
    /// Every asset of the family (the type or derived from it, as the filter tells), loaded and
    /// initialised on the first request, cached after.
    static const std::vector<ScriptableOverrideBase*>&
    Scriptables(std::type_index family, const std::function<bool(const platform::DataAsset&)>& isOfFamily);

    /// Changes whenever the loaded families are forgotten, and with each engine (never 0).
    static std::uint64_t cacheGeneration() { return _loaded->generation; }

private:
    std::string _guid;

    struct Family {
        std::vector<ScriptableOverrideBase*> assets;
        /// The resources free what they loaded when the engine shuts down; a family with a freed
        /// asset is loaded again.
        std::vector<std::shared_ptr<platform::ObjectHandle>> handles;
        bool Alive() const;
    };
    static std::uint64_t NextGeneration();
    // The assets are the engine's: the next engine loads its own.
    struct Loaded {
        std::unordered_map<std::type_index, Family> families;
        std::uint64_t generation = NextGeneration();
    };
    static inline platform::EngineState<Loaded> _loaded;
};

} // namespace Tamboro::Tools
