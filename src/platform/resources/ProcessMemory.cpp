#include "platform/resources/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {
#if defined(__GLIBC__)
// Blocks from this size up (pictures, meshes, parse buffers) are mapped on their own and
// unmapped when freed; the default threshold grows with every such free until they stay.
constexpr int kMappedFromBytes = 128 * 1024;
// Free memory at the top of a heap past this goes back at once.
constexpr int kTrimAboveBytes = 512 * 1024;
#endif
}  // namespace

void KeepFreedMemorySmall() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimAboveBytes);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
