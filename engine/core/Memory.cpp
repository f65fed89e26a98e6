#include "engine/core/Memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void tuneAllocator() {
#if defined(__GLIBC__)
    // Setting the thresholds fixes them at glibc's own starting values
    // (128 KiB); left alone, every big block freed raises them, up to 32 MiB
    // blocks kept in the heap and 64 MiB of free space left untrimmed at its top.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng
