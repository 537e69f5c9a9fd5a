/*
 * Turns text into a 32-bit hash and compares it with both stored hashes, so either the short name
 * or the full path matches.
 */
#include "platform/animation/AnimatorStateInfo.h"

#include <cstdint>

namespace platform {

int StringToHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes above 127 from sign-extending into the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

} // namespace platform
