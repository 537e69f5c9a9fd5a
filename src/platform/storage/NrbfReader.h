#pragma once

#include "platform/storage/NrbfGraph.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::nrbf {

/// Bounds on what one stream may make the reader allocate, whatever its counts claim.
struct ReadLimits {
    /// Members and array items over the whole graph (a run of nulls counts every item).
    std::size_t maxItems = std::size_t{1} << 20;
    /// Bytes of text over the whole graph, a string referred to again counting again.
    std::size_t maxTextBytes = std::size_t{1} << 26;
    /// Records nested inside records (value types held inline).
    int maxDepth = 64;
};

/// Reads one graph: every record kind of the format but the remoting calls, every primitive
/// type, references forward and backward. Nothing after the message end is read. Malformed input
/// (truncation, an unknown record, bad lengths or counts, a reference or class or library id
/// never written, an id written twice, counts beyond the limits) gives nothing, with the reason
/// and its byte offset in `error`.
std::optional<Graph> Read(std::string_view bytes, std::string& error, const ReadLimits& limits = {});

} // namespace platform::nrbf
