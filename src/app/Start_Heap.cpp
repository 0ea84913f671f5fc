#include "app/Start_Heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(NEON_FULL_TEARDOWN)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace neon {

void Reserve_Start_Heap(size_t bytes) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(NEON_FULL_TEARDOWN) && \
    defined(MADV_POPULATE_WRITE)
    constexpr size_t kPage = 4096;
    constexpr int kDefault_Mmap_Threshold = 128 << 10;  // glibc's own starting value
    if (bytes < 2 * kPage || bytes > (size_t{256} << 20))
        return;
    // The block comes from the heap rather than a mapping of its own, and once freed it stays as
    // the heap's free top instead of going back to the system.
    if (!mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes)) ||
        !mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kPage)))
        return;
    if (char* block = static_cast<char*>(std::malloc(bytes))) {
        const auto start = (reinterpret_cast<std::uintptr_t>(block) + kPage - 1) & ~std::uintptr_t{kPage - 1};
        const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~std::uintptr_t{kPage - 1};
        if (end > start)
            (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
        std::free(block);
    }
    mallopt(M_MMAP_THRESHOLD, kDefault_Mmap_Threshold);
#else
    (void)bytes;
#endif
}

}  // namespace neon
