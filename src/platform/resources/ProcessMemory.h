#pragma once
// How the process hands memory back. A level load frees much of what it made (the scene
// file's parse tree, decoded picture buffers, the scene it replaced); by default the C
// library keeps such memory for reuse, and the game's footprint only grows from level to
// level. Where the C library allows it (glibc), all threads share one heap and a
// finished load returns what its build left free.
namespace platform {

// Once at start-up, before threads start allocating.
void KeepFreedMemorySmall();
// Returns free memory to the system; cheap enough for a loading worker, not for a frame.
void ReturnFreedMemory();

}  // namespace platform
