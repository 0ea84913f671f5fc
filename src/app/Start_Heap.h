// Start_Heap: hands the allocator, in one call, the memory a start of the game fills, instead of a page fault per page.
#pragma once

#include <cstddef>

namespace neon {

// Grows the heap by `bytes` and has the system back them at once: one call instead of a page
// fault for each page the start touches, which on a virtual machine was a good part of a cold
// start's system time. The memory stays with the allocator for the allocations that follow.
// Does nothing where the C library or the system has no such controls (another C library, a
// sanitizer's allocator, a kernel older than 5.14).
void Reserve_Start_Heap(size_t bytes);

}  // namespace neon
