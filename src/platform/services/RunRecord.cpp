/*
 * Serials come from one process-wide counter, and dropping entries takes a new one, so pointers
 * cached under the old serial are looked up again.
 */
#include "platform/services/RunRecord.h"

#include "platform/services/Services.h"

#include <atomic>
#include <utility>

namespace platform {
namespace {

// Starts at 1: the 0 in a new EngineState must match no record.
std::atomic<std::uint64_t> nextSerial{1};

} // namespace

RunRecord::RunRecord() : _serial(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

RunRecord::~RunRecord() {
    Clear();
}

RunRecord& RunRecord::Current() {
    if (Services::Running() && Services::Current().runRecord != nullptr) {
        return *Services::Current().runRecord;
    }
    // Never freed: what it holds may still be asked for while the program ends.
    static auto* outside = new RunRecord();
    return *outside;
}

void RunRecord::Clear() {
    while (!_entries.empty()) {
        // Moved out first, so entries requested by a destructor land in the fresh list for the
        // next pass.
        auto ending = std::move(_entries);
        _entries.clear();
        _positions.clear();
        _serial = nextSerial.fetch_add(1, std::memory_order_relaxed);
        while (!ending.empty()) {
            ending.pop_back();
        }
    }
}

} // namespace platform
