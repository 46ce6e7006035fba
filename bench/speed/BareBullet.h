#pragma once
// The floor the game's physics is held to: a bare Bullet program that holds the same
// world as the running game (height field, static colliders, triggers, bodies, with the
// same shapes and poses) and does the same steps, rays and overlaps the way Bullet is
// meant to be used: pairs of things that did not move are not tested again, rays stop at
// the world's edge, the height field has its accelerator.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench {

// The game's physics work, frame by frame, as the game asked for it. The storage is
// reserved up front, so recording allocates nothing while allocations are counted.
class QueryRecorder : public platform::PhysicsQueryLog {
 public:
  struct RayAsked {
    platform::Vector3 origin, direction;
    float maxDistance;
    int layerMask;
    bool all;
  };
  struct OverlapAsked {
    platform::Vector3 center;
    float radius;
    int layerMask;
  };
  // A frame's work: its steps, and where its rays and overlaps end in the lists.
  struct Frame {
    int steps = 0;
    int substeps = 0;  // over all its steps
    size_t raysEnd = 0, overlapsEnd = 0;
  };

  QueryRecorder() {
    frames.reserve(1 << 16);
    rays.reserve(1 << 21);
    overlaps.reserve(1 << 18);
  }
  void NextFrame() { frames.push_back({0, 0, rays.size(), overlaps.size()}); }
  void Stepped(int substeps) override {
    if (frames.empty()) return;
    frames.back().steps++;
    frames.back().substeps += substeps;
  }
  void Ray(const platform::Vector3& origin, const platform::Vector3& direction, float maxDistance, int layerMask,
           bool all) override {
    if (frames.empty() || rays.size() == rays.capacity()) return;
    rays.push_back({origin, direction, maxDistance, layerMask, all});
    frames.back().raysEnd = rays.size();
  }
  void Overlap(const platform::Vector3& center, float radius, int layerMask) override {
    if (frames.empty() || overlaps.size() == overlaps.capacity()) return;
    overlaps.push_back({center, radius, layerMask});
    frames.back().overlapsEnd = overlaps.size();
  }

  std::vector<Frame> frames;
  std::vector<RayAsked> rays;
  std::vector<OverlapAsked> overlaps;
};

struct BareWorldCounts {
  int statics = 0, triggers = 0, bodies = 0;
};

// Mirrors the running engine's physics world into a world of its own and replays the
// recorded frames on it; returns the seconds the replay took.
class BareBullet {
 public:
  explicit BareBullet(platform::PhysicsWorld& game);
  ~BareBullet();
  double Replay(const QueryRecorder& work) { return Replay(work, 0, work.frames.size()); }
  // Frames [begin, end) of the recording.
  double Replay(const QueryRecorder& work, size_t begin, size_t end);
  BareWorldCounts counts() const;
  // Whether the game's world still holds what this one mirrors: the same bodies, each
  // kinematic or not as it was, on the same layers, and the same colliders. A soldier
  // turning ragdoll changes it, and the floor has to simulate the ragdoll too.
  bool Mirrors(platform::PhysicsWorld& game) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  size_t mirrored_ = 0;  // the game world's signature when it was copied
};

}  // namespace bench
