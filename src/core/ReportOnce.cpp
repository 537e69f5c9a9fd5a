/*
 * Remembers each object and fault pair for the life of the process and logs only the first.
 */
#include "core/ReportOnce.h"

#include "platform/log/Log.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace Tamboro::Tools {

void ReportOnce(const platform::Object& object, std::string_view what, std::string_view text) {
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    std::string key = std::to_string(object.instanceId());
    // The separator keeps object 1 with "23" apart from object 12 with "3".
    key += ':';
    key += what;
    {
        // Released before logging, so the lock covers just the set.
        const std::lock_guard lock(mutex);
        if (!reported.insert(std::move(key)).second) {
            return;
        }
    }
    platform::Log::Error(text);
}

} // namespace Tamboro::Tools
