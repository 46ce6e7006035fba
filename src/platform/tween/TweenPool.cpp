#include "platform/tween/TweenPool.h"

#include <iterator>
#include <mutex>

namespace platform::tweenpool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes are rounded up to a grain, so that every block of a list fits any tween of it.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestPooled = 1024;

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[kLargestPooled / kGrain + 1] = {};
// Tweens live on the main thread; the lock only keeps a stray other thread from harm.
std::mutex gLock;

std::size_t SlotOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Take(std::size_t size) {
  const std::size_t slot = SlotOf(size);
  if (!kPooled || slot >= std::size(gFree)) return ::operator new(size);
  {
    const std::lock_guard lock(gLock);
    if (FreeBlock* block = gFree[slot]) {
      gFree[slot] = block->next;
      return block;
    }
  }
  return ::operator new(slot * kGrain);
}

void Give(void* block, std::size_t size) {
  const std::size_t slot = SlotOf(size);
  if (!kPooled || slot >= std::size(gFree)) {
    ::operator delete(block);
    return;
  }
  const std::lock_guard lock(gLock);
  gFree[slot] = new (block) FreeBlock{gFree[slot]};
}

}  // namespace platform::tweenpool
