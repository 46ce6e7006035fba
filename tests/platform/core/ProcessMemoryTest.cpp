// The process's memory settings take effect: with them, every thread allocates from the
// one heap. (They once compiled to nothing, silently, for want of the header that tells
// the C library apart.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// The heaps the C library keeps, counted in its own report of them.
int HeapCount() {
  char* text = nullptr;
  size_t size = 0;
  FILE* report = open_memstream(&text, &size);
  if (!report) return -1;
  malloc_info(0, report);
  std::fclose(report);
  int count = 0;
  for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at) ++count;
  std::free(text);
  return count;
}

// In a fresh process (the death test's child), as the game starts: settings first, then
// threads that each allocate and keep what they took until all have.
void ThreadsAllocateAfterTheSettings() {
  platform::KeepFreedMemorySmall();
  std::vector<std::thread> threads;
  std::vector<void*> blocks(4, nullptr);
  for (size_t i = 0; i < blocks.size(); ++i) threads.emplace_back([&blocks, i] { blocks[i] = std::malloc(4096); });
  for (std::thread& t : threads) t.join();
  const int heaps = HeapCount();
  for (void* block : blocks) std::free(block);
  std::fprintf(stderr, "heaps %d\n", heaps);
  std::_Exit(heaps == 1 ? 0 : 1);
}
#endif

TEST(ProcessMemory, EveryThreadSharesTheOneHeap) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the heap settings are glibc's own allocator's";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ThreadsAllocateAfterTheSettings(), ::testing::ExitedWithCode(0), "heaps 1\n");
#endif
}

}  // namespace
