#include "platform/resources/ProcessMemory.h"

// A C library header first: it is what tells whether the library is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {
#if defined(__GLIBC__)
// One heap for every thread. By default each thread that allocates (the loading worker,
// the audio thread, a software GL driver's rasterizer threads) gets a heap of its own,
// each keeping its own free memory: about 7 MB more at the busiest level's peak. The
// threads other than the frame's allocate little while a level plays, so sharing one
// costs no frame time.
//
// The heap's other thresholds stay as they are: set low, a frame's large passing buffers
// (the GL driver's among them) were mapped and unmapped, and the heap's top handed back
// and taken again, every frame, about 5 ms a frame each on the software renderer. The
// finished load's trim below returns what a load leaves free.
constexpr int kHeaps = 1;
#endif
}  // namespace

void KeepFreedMemorySmall() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, kHeaps);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
