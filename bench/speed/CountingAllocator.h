#pragma once
// Counts the heap allocations made while counting is on (every thread). With call sites
// on, each allocation's stack is taken too, and the sites that allocate most can be
// printed: the allocations a steady frame should not make.
#include <cstddef>
#include <ostream>

namespace bench {

struct AllocationCount {
  long long allocations = 0;
  long long bytes = 0;
};

void StartCounting(bool withCallSites = false);
AllocationCount StopCounting();
// Between the two: leaves out what the benchmark itself allocates, keeping the count so far.
void PauseCounting(bool paused);
// The sites seen since call-site counting was last started, most frequent first.
void PrintCallSites(std::ostream& out, int most);

}  // namespace bench
