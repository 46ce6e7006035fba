#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/tween/Sequence.h"

namespace platform {

void TweenManager::Add(const TweenHandle& tween) {
  if (tween) tweens_.push_back(tween);
}

void TweenManager::AfterTasks() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Callbacks add tweens while this runs: those wait for the next frame. Each handle is
  // copied out first, as an Add may move the list.
  // Kills from callbacks leave the list alone until the walk is over.
  const size_t count = tweens_.size();
  advancing_ = true;
  for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
    const TweenHandle tween = tweens_[i];
    tween->Advance(tween->IsRealtime() ? unscaled : scaled);
  }
  advancing_ = false;
  DropFinished();
}

void TweenManager::DropFinished() {
  if (advancing_) return;
  std::erase_if(tweens_, [](const TweenHandle& t) { return !t->IsActive() || t->IsNested(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
  // Most asks find nothing to kill (some scripts kill a target's tweens every frame); the
  // copy below is made only when something will be.
  if (!IsTweening(target)) {
    DropFinished();
    return 0;
  }
  int killed = 0;
  // Completing runs callbacks, which may add or kill tweens: walk a copy. The copy's
  // storage is kept for the next kill; a kill from inside a kill takes its own.
  std::vector<TweenHandle> own;
  std::vector<TweenHandle>& snapshot = killing_ ? own : killSnapshot_;
  const bool outermost = !killing_;
  killing_ = true;
  snapshot.assign(tweens_.begin(), tweens_.end());
  for (const TweenHandle& tween : snapshot) {
    if (!tween->IsActive() || tween->IsNested()) continue;
    if (tween->HasTarget(target)) {
      tween->Kill(complete);
      ++killed;
    } else if (auto* sequence = dynamic_cast<Sequence*>(tween.get())) {
      killed += sequence->KillChildrenOf(target, complete);
    }
  }
  snapshot.clear();  // the handles go now, not at the next kill
  if (outermost) killing_ = false;
  DropFinished();
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const std::vector<TweenHandle> snapshot = tweens_;
  for (const TweenHandle& tween : snapshot) {
    if (!tween->IsActive() || tween->IsNested()) continue;
    tween->Kill(complete);
    ++killed;
  }
  DropFinished();
  return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenHandle& tween) {
    if (!tween->IsActive() || tween->IsNested()) return false;
    if (tween->HasTarget(target)) return true;
    const auto* sequence = dynamic_cast<const Sequence*>(tween.get());
    return sequence && sequence->HasChildOf(target);
  });
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) {
    return t->IsActive() && !t->IsNested();
  }));
}

void TweenManager::SceneUnloading(Scene& /*scene*/) {
  // Killed without completing: the callbacks would run into a scene that is going away.
  const std::vector<TweenHandle> snapshot = std::move(tweens_);
  tweens_.clear();
  for (const TweenHandle& tween : snapshot) tween->Kill(false);
}

}  // namespace platform
