#pragma once
// The loading rows of the speed table: the windowed game from a cold start through the
// loading bar to the level's menu, Play, and Continue back through the bar to the next
// level, measured in a fresh process of this program so that its start-up time and its
// peak memory are the windowed game's alone.
#include <ostream>
#include <string>
#include <vector>

namespace bench {

struct LoadingFigure {
  std::string goal;
  double value = 0.0;
  std::string unit;
  double floor = 0.0;  // the goal it is held to
  std::string floorName;
  std::string target;
};

// Starts the measuring process on `level` and reads its figures; notes (frame times of
// the loads, where the memory went) go to `notes`.
std::vector<LoadingFigure> MeasureLoading(int level, std::ostream& notes);

// In the measuring process: measures, prints and returns its exit code. -1 in any
// other process (main goes on).
int LoadingChildMain();

}  // namespace bench
