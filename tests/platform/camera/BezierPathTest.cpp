#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/camera/BezierPath.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

// The nearest of many evenly spaced samples: slow but plainly right.
Vector3 BruteForceClosest(const BezierPath& path, const Vector3& world) {
  Vector3 best{0.f};
  float bestDistance = std::numeric_limits<float>::max();
  for (int s = 0; s < path.segmentCount(); ++s)
    for (int i = 0; i <= 20000; ++i) {
      const Vector3 p = path.EvaluateSegment(s, static_cast<float>(i) / 20000.f);
      if (const float d = Distance(p, world); d < bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
  return best;
}

class BezierPaths : public ::testing::Test {
 protected:
  BezierPath& MakePath(std::vector<Vector3> points, bool closed = false) {
    GameObject& o = engine.scene().CreateObject("Route");
    auto& path = o.AddComponent<BezierPath>();
    path.points = std::move(points);
    path.closed = closed;
    return path;
  }
  Engine engine;
};

// An S-bend of two segments: the sort of route the player walks, curved both ways.
const std::vector<Vector3> kSBend = {{0, 0, 0}, {10, 0, 5}, {10, 0, 15}, {0, 0, 20},
                                     {-10, 0, 25}, {-10, 0, 35}, {0, 0, 40}};

TEST_F(BezierPaths, ClosestPointOnACurvedPathMatchesADenseSearch) {
  BezierPath& path = MakePath(kSBend);
  ASSERT_EQ(path.segmentCount(), 2);
  const Vector3 queries[] = {{0, 0, 10}, {20, 3, 10}, {-3, 0, 30}, {0, 0, -5}, {0, 0, 60}, {7, 0, 20}, {-1, -4, 21}};
  for (const Vector3& q : queries) {
    const Vector3 expected = BruteForceClosest(path, q);
    const Vector3 found = path.ClosestPointOnPath(q);
    // Equally near is what matters (a query may sit midway between two arms).
    EXPECT_NEAR(Distance(found, q), Distance(expected, q), 1e-3f) << q.x << "," << q.y << "," << q.z;
  }
  // Past the ends the nearest point is the end anchor.
  const Vector3 start = path.ClosestPointOnPath({0, 0, -5});
  EXPECT_NEAR(Distance(start, {0, 0, 0}), 0.f, 1e-3f);
}

TEST_F(BezierPaths, PointsAreLocalToThePathObject) {
  BezierPath& path = MakePath(kSBend);
  path.transform().SetPosition({100, 0, 0});
  path.transform().SetRotation(Euler(0, 90, 0));
  // Local (0, 0, 20), the middle anchor, is world (120, 0, 0) after the turn.
  const Vector3 found = path.ClosestPointOnPath({121, 0, 0.5f});
  EXPECT_NEAR(Distance(found, BruteForceClosest(path, {121, 0, 0.5f})), 0.f, 2e-2f);
  EXPECT_NEAR(Distance(path.EvaluateSegment(1, 0.f), {120, 0, 0}), 0.f, 1e-3f);
}

TEST_F(BezierPaths, ClosedPathCurvesBackToItsFirstAnchor) {
  BezierPath& path = MakePath({{0, 0, 0}, {5, 0, -5}, {15, 0, -5}, {20, 0, 0}, {15, 0, 5}, {5, 0, 5}}, true);
  ASSERT_EQ(path.segmentCount(), 2);
  EXPECT_NEAR(Distance(path.EvaluateSegment(1, 1.f), {0, 0, 0}), 0.f, 1e-4f);
  const Vector3 q{3, 0, 4};  // nearest to the closing segment
  EXPECT_NEAR(Distance(path.ClosestPointOnPath(q), q), Distance(BruteForceClosest(path, q), q), 1e-3f);
}

TEST_F(BezierPaths, LengthAndPointAtDistance) {
  BezierPath& path = MakePath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});  // a straight line
  EXPECT_NEAR(path.length(), 3.f, 1e-3f);
  EXPECT_NEAR(Distance(path.GetPointAtDistance(1.5f), {0, 0, 1.5f}), 0.f, 1e-3f);
  EXPECT_NEAR(Distance(path.GetPointAtDistance(-1.f), {0, 0, 0}), 0.f, 1e-4f);
  EXPECT_NEAR(Distance(path.GetPointAtDistance(10.f), {0, 0, 3}), 0.f, 1e-4f);
}

TEST_F(BezierPaths, PathsWithoutAWholeSegment) {
  BezierPath& empty = MakePath({});
  empty.transform().SetPosition({4, 0, 4});
  EXPECT_EQ(empty.segmentCount(), 0);
  EXPECT_EQ(empty.ClosestPointOnPath({9, 9, 9}), Vector3(4, 0, 4));
  BezierPath& single = MakePath({{1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(single.segmentCount(), 0);
  EXPECT_EQ(single.ClosestPointOnPath({9, 9, 9}), Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(single.length(), 0.f);
  // Five points: one whole segment, the fifth ignored.
  BezierPath& extra = MakePath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {50, 0, 50}});
  EXPECT_EQ(extra.segmentCount(), 1);
  EXPECT_NEAR(Distance(extra.ClosestPointOnPath({40, 0, 40}), {0, 0, 3}), 0.f, 1e-3f);
}

}  // namespace
}  // namespace platform
