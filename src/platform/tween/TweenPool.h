#pragma once
// Storage for tweens, used again once they are done. Some tweens are started every frame
// (a scope's zoom restarted while it stays on target), and each would otherwise be a heap
// allocation in a steady frame. Blocks are kept on a free list per size for the life of
// the process. Sanitizer builds take every block from the heap, so that a tween used after
// it was dropped is still caught.
#include <cstddef>
#include <new>

namespace platform {

namespace tweenpool {
void* Take(std::size_t size);
void Give(void* block, std::size_t size);
}  // namespace tweenpool

// For std::allocate_shared: one tween and its shared count in one pooled block.
template <class T> struct TweenAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pooled blocks have the heap's alignment");

  TweenAllocator() = default;
  template <class U> TweenAllocator(const TweenAllocator<U>&) {}

  T* allocate(std::size_t n) { return static_cast<T*>(tweenpool::Take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) { tweenpool::Give(block, n * sizeof(T)); }

  template <class U> bool operator==(const TweenAllocator<U>&) const { return true; }
};

}  // namespace platform
