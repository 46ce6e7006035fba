/*
 * Replaces the program's global operator new and delete with malloc and free, and tallies requests
 * while a flag is on. The operators go through Allocate, which adds to atomic totals and, if
 * asked, files the caller's stack in a fixed table. StartCounting resets the totals and
 * StopCounting returns them. The table outlives StopCounting, so the sites can be printed
 * afterwards.
 */
#include "CountingAllocator.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace bench {
namespace {

std::atomic<bool> gCounting{false};
std::atomic<bool> gSites{false};
std::atomic<long long> gAllocations{0};
std::atomic<long long> gBytes{0};

// A fixed table of stacks (no allocation may happen while an allocation is counted).
constexpr int kDepth = 12;
constexpr int kSites = 512;
struct Site {
  void* frames[kDepth];
  int depth;
  long long count;
};
Site gSiteTable[kSites];
int gSiteCount = 0;
// Stops recursion on one thread: if taking a stack allocates through operator new, that request is
// counted but its stack is not taken.
thread_local bool tInside = false;

void RecordSite() {
  if (tInside) return;
  tInside = true;
  void* frames[kDepth + 2];
  // Two extra slots make up for the two frames dropped: 14 captured leave 12, 5 leave 3, and 2 or
  // fewer record nothing.
  const int depth = backtrace(frames, kDepth + 2) - 2;  // without this function and operator new
  if (depth > 0) {
    bool found = false;
    for (int i = 0; i < gSiteCount && !found; ++i)
      if (gSiteTable[i].depth == depth && std::memcmp(gSiteTable[i].frames, frames + 2, sizeof(void*) * depth) == 0) {
        ++gSiteTable[i].count;
        found = true;
      }
    // Once the table is full, new stacks are left out while known ones keep counting. The totals
    // do not depend on the table.
    if (!found && gSiteCount < kSites) {
      Site& site = gSiteTable[gSiteCount++];
      std::memcpy(site.frames, frames + 2, sizeof(void*) * depth);
      site.depth = depth;
      site.count = 1;
    }
  }
  tInside = false;
}

// Counts before calling malloc, so a request that then fails is included.
void* Allocate(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (gSites.load(std::memory_order_relaxed)) RecordSite();
  }
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte. It still adds 0 to the byte total.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// The first frame of a stack that is the game's or the engine's own code, not the
// standard library's containers under it.
std::string Describe(const Site& site) {
  // The names come in one block, released by a single free below. A null result skips the loop and
  // gives the fallback text.
  char** names = backtrace_symbols(site.frames, site.depth);
  std::string chain;
  int shown = 0;
  for (int i = 0; i < site.depth && names && shown < 3; ++i) {
    std::string symbol = names[i];
    // The mangled name lies between the bracket and the plus: "prog(_ZN5bench3RunEv+0x1f)" yields
    // "_ZN5bench3RunEv", shown as "bench::Run()". A frame without a symbol, "prog(+0x1f)", yields
    // an empty name and is skipped.
    const auto open = symbol.find('('), plus = symbol.find('+', open);
    if (open == std::string::npos || plus == std::string::npos) continue;
    const std::string mangled = symbol.substr(open + 1, plus - open - 1);
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    if (name.empty() || name.rfind("std::", 0) == 0 || name.rfind("operator new", 0) == 0 ||
        name.rfind("__gnu_cxx", 0) == 0 || name.find("allocator") != std::string::npos)
      continue;
    // Shortening happens before sites are merged, so names that agree in their first 90 characters
    // can fall together.
    if (name.size() > 90) name = name.substr(0, 90) + "...";
    chain += (shown ? " < " : "") + name;
    ++shown;
  }
  std::free(names);
  return chain.empty() ? "(outside the game)" : chain;
}

}  // namespace

void StartCounting(bool withCallSites) {
  if (withCallSites) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a counted allocation
    gSiteCount = 0;
  }
  gAllocations = 0;
  gBytes = 0;
  gSites = withCallSites;
  // Switched on last, so that the warm-up and the resets are not counted.
  gCounting = true;
}

// Leaves the totals and the call-site flag alone. Resuming sets the flag outright, so after
// StopCounting it would start counting again.
void PauseCounting(bool paused) { gCounting = !paused; }

AllocationCount StopCounting() {
  gCounting = false;
  gSites = false;
  return {gAllocations.load(), gBytes.load()};
}

// Its own strings and vectors go through the counted operator new, so call it with counting off.
void PrintCallSites(std::ostream& out, int most) {
  std::vector<const Site*> sites;
  for (int i = 0; i < gSiteCount; ++i) sites.push_back(&gSiteTable[i]);
  std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  // Stacks that differ only deeper down name the same place: add them up by description.
  std::vector<std::pair<std::string, long long>> merged;
  for (const Site* s : sites) {
    const std::string name = Describe(*s);
    auto it = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.first == name; });
    if (it == merged.end()) merged.emplace_back(name, s->count);
    else it->second += s->count;
  }
  // Merging can upset the order: counts 7, 5 and 3, where the last two share a description, become
  // 7 and 8.
  std::sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (int i = 0; i < static_cast<int>(merged.size()) && i < most; ++i)
    out << "    " << merged[i].second << "  " << merged[i].first << "\n";
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::Allocate(size); }
void* operator new[](std::size_t size) { return bench::Allocate(size); }
// Allocate reports failure by throwing, and an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
// Memory from the operators above came from malloc, so the delete forms must be replaced along
// with them.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
