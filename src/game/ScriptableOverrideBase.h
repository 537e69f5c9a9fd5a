#pragma once

#include "platform/resources/DataAsset.h"
#include "platform/services/EngineState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// What every game table shares, whatever its kind: the default mark, a run-time identifier and
/// where the tables are loaded from. The typed family is ScriptableOverride<T>.
class ScriptableOverrideBase : public platform::DataAsset {
public:
    /// Gives every data asset the tables are looked for among.
    using Source = std::function<std::vector<platform::DataAsset*>()>;

    /// Stored with the asset; set at run time on the asset chosen when none is marked.
    bool IsDefault = false;

    /// Run once on each asset when the assets of its kind are loaded.
    virtual void Init() {}

    /// The asset's own identifier, given at run time; not stored.
    const std::string& GUID() const { return _guid; }
    /// Gives the asset a fresh random identifier when it has none.
    void InitGUID();

    /// Replaces where the tables come from (an empty source: the data assets of the built-in
    /// resources' "data" folder and the folders below it, in the store's order) and forgets
    /// every loaded kind.
    static void SetSource(Source source);
    /// Forgets every loaded kind, so the next request loads again.
    static void ClearCache();

protected:
    ScriptableOverrideBase() = default;
    ScriptableOverrideBase(const ScriptableOverrideBase& other) = default;

    /// Every data asset of the source, in its order.
    static std::vector<platform::DataAsset*> LoadAssets();
    /// Changes whenever the loaded kinds are forgotten, and with each engine (never 0).
    static std::uint64_t generation() { return _loaded->generation; }

private:
    std::string _guid;

    static std::uint64_t NextGeneration();
    // The tables are the engine's: the next engine loads its own.
    struct Loaded {
        std::uint64_t generation = NextGeneration();
    };
    static inline platform::EngineState<Loaded> _loaded;
};

} // namespace Tamboro::ZibboGloomfen
