#include "tools/Soak.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>

#include "flow/LoadingManager.h"
#include "platform/camera/Screen.h"
#include "platform/core/Time.h"
#include "storage/LevelDatabase.h"

namespace game {

Soak::Soak(uint32_t seed) : random_(seed) {}

std::shared_ptr<Soak> Soak::Install(platform::Engine& engine) {
  auto soak = std::make_shared<Soak>(std::random_device{}());
  engine.input().SetSource(soak);
  return soak;
}

long Soak::ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;  // 4 KiB pages
}

void Soak::NextLevel() {
  // A stored level anywhere in the first three loops, first passes and repeats alike.
  std::uniform_int_distribution<int32_t> level(1, 60);
  LevelDatabase::SetCurrentLevel(level(random_));
  // The game only leaves a level from its end screens, never while paused: a random tap may
  // have paused this one, and a loading screen frozen by it would never fill.
  platform::Time::SetTimeScale(1.f);
  LoadingManager::GoToLoadingMenu();
  ++levelsLoaded_;
  // Memory is counted from the first change on, once every kind of scene has been built.
  if (levelsLoaded_ == 2) startKiB_ = ResidentKiB();
}

platform::PointerSample Soak::Sample(long) {
  ++frames_;
  if (frames_ % (kSecondsPerLevel * kFramesPerSecond) == 0) NextLevel();
  if (frames_ % kFramesPerSecond == 0) peakKiB_ = std::max(peakKiB_, ResidentKiB());

  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  if (--holdFrames_ <= 0) {
    std::uniform_int_distribution<int> choice(0, 9);
    const int what = choice(random_);
    pointer_.down = !pointer_.down && what < 6;  // down most of the time after an up
    std::uniform_real_distribution<float> x(0.f, width), y(0.f, height), d(-12.f, 12.f);
    if (pointer_.down) pointer_.position = {x(random_), y(random_)};
    drift_ = what < 3 ? platform::Vector2{0.f} : platform::Vector2{d(random_), d(random_)};  // a tap or a drag
    std::uniform_int_distribution<long> frames(1, what < 3 ? 4 : 90);
    holdFrames_ = frames(random_);
  }
  if (pointer_.down) {
    pointer_.position += drift_;
    pointer_.position.x = std::clamp(pointer_.position.x, 0.f, width);
    pointer_.position.y = std::clamp(pointer_.position.y, 0.f, height);
  }
  pointer_.touchCount = pointer_.down ? 1 : 0;
  return pointer_;
}

int Soak::Finish(std::ostream& out) const {
  const long endKiB = ResidentKiB();
  const long startKiB = startKiB_ ? startKiB_ : endKiB;
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer holds freed memory back on purpose (its quarantine): resident
  // memory says nothing about the game there, so only crashes and leaks count.
  const bool flat = true;
#else
  const bool flat = endKiB - startKiB <= kAllowedGrowthKiB;
#endif
  out << "soak: " << frames_ << " frames (" << frames_ / kFramesPerSecond << " s), " << levelsLoaded_
      << " level changes, memory at start " << startKiB / 1024 << " MiB, at end " << endKiB / 1024 << " MiB, peak "
      << std::max(peakKiB_, endKiB) / 1024 << " MiB" << (flat ? "" : ": memory grew") << "\n";
  return flat ? 0 : 1;
}

}  // namespace game
