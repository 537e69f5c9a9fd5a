#pragma once

#include "platform/storage/NrbfGraph.h"

#include <optional>
#include <string>

namespace platform::nrbf {

/// Lays a graph out as a standard writer of the format does: the header, the root's record, then
/// every referred object at the top level in the order its first reference was written; value
/// types and strings inline where first met (a string met again is a reference to the first);
/// the first object of each class with its member description, later ones by ClassWithId; each
/// library just before the first record that names it; runs of null items merged.
///
/// Ids are given from one counter in the order things are met, as that writer does: objects and
/// strings take the next id, libraries too, and inline value types the next id negated.
///
/// Returns the bytes, or nothing with the reason in `error` when the graph does not fit its own
/// declared types (a primitive member holding a string, an absent root, value types nested more
/// than 64 deep or holding themselves).
std::optional<std::string> Write(const Graph& graph, std::string& error);

} // namespace platform::nrbf
