#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

/// The state that classes keep outside their objects (a registry, a cache, a flag of the game
/// under way) for the engine running. Each engine owns one and clears it as it shuts down, so the
/// next engine in the process starts as a fresh program does. Reached through `EngineState`.
class RunRecord {
public:
    RunRecord();
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    /// The running engine's record; with no engine running, one kept for the process.
    static RunRecord& Current();

    /// Unique within the process, and new after each Clear: what a cached entry is checked by.
    std::uint64_t serial() const { return _serial; }

    /// The entry under the key, made with its default value on first use.
    template <class T> T& Get(const void* key) {
        if (const auto found = _positions.find(key); found != _positions.end()) {
            return *static_cast<T*>(_entries[found->second].get());
        }
        _positions.emplace(key, _entries.size());
        return *static_cast<T*>(_entries.emplace_back(std::make_shared<T>()).get());
    }

    /// Every entry goes, newest first. An entry that asks for others while it goes finds fresh
    /// ones, and those go too.
    void Clear();

private:
    std::vector<std::shared_ptr<void>> _entries;
    std::unordered_map<const void*, std::size_t> _positions;
    std::uint64_t _serial;
};

} // namespace platform
