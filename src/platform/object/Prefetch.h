#pragma once

namespace platform {

/// Asks the cache for the line at the address: a hint that never faults. In assembly, as the
/// optimiser takes a function that only prefetches for one without effects and drops its calls.
inline void Prefetch(const void* address) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

} // namespace platform
