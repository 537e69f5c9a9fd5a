#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform {

class Object;

/// How references are written: objects of the file being written by their local ids, resources
/// by their paths. A reference to anything else is written as null and counted.
class WriteContext {
public:
    WriteContext() = default;
    virtual ~WriteContext() = default;
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    /// The local id of an object of the file being written; none by default.
    virtual std::optional<long long> LocalIdOf(const Object& object);

    int unwrittenReferences() const { return _unwritten; }
    void CountUnwritten() { ++_unwritten; }

private:
    int _unwritten = 0;
};

} // namespace platform
