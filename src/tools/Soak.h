#pragma once
// The soak (`sniper --soak SECONDS`): random fingers on the screen for a long headless run.
// Touches, drags and taps land anywhere, at random moments, and every so often the run
// moves to another stored level and goes back through the loading scene, so menus, levels,
// the kill camera and the end screens all come and go many times. It watches the process's
// resident memory: taken once the first level change has settled, and again at the end, the
// two must stay close. The exit code says whether they did.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <random>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

class Soak : public platform::InputSource {
 public:
  static constexpr long kFramesPerSecond = 60;  // headless frames are 1/60 s
  // Game seconds spent on one stored level before the next one is loaded.
  static constexpr long kSecondsPerLevel = 40;
  // Memory may grow by this much between the first level change and the end.
  static constexpr long kAllowedGrowthKiB = 48 * 1024;

  explicit Soak(uint32_t seed);
  static std::shared_ptr<Soak> Install(platform::Engine& engine);

  platform::PointerSample Sample(long frame) override;
  // One line with the run's frames, levels and memory; 0 when memory stayed flat.
  int Finish(std::ostream& out) const;

 private:
  void NextLevel();
  static long ResidentKiB();

  std::mt19937 random_;
  platform::PointerSample pointer_;
  long holdFrames_ = 0;   // frames the finger stays in its current state
  platform::Vector2 drift_{0.f};
  long frames_ = 0;
  int levelsLoaded_ = 0;
  long startKiB_ = 0;
  long peakKiB_ = 0;
};

}  // namespace game
