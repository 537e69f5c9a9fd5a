#pragma once

namespace platform {

/// Makes every large block (pictures, textures) its own mapping, so freeing one gives its memory
/// back to the system. Otherwise the allocator raises its threshold to the largest block freed,
/// and the next pictures of a few megabytes land in the heap, where what is freed stays resident.
void ReturnLargeAllocationsToSystem();

} // namespace platform
