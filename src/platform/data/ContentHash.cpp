/*
 * Writes an XXH3 128-bit hash as text, high half first, zero-padded so the length is 32 for every
 * input.
 */
#include "platform/data/ContentHash.h"

#include <cstdio>
#include <xxhash.h>

namespace platform {

std::string ContentHash128(std::string_view bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    char digits[33];
    std::snprintf(digits, sizeof digits, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                  static_cast<unsigned long long>(hash.low64));
    return digits;
}

} // namespace platform
