#include "platform/engine/LargeAllocations.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

// A 512 x 512 picture; blocks this large are few, and no frame makes them anew.
constexpr int LargeBlockBytes = 1024 * 1024;

} // namespace

void ReturnLargeAllocationsToSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

} // namespace platform
