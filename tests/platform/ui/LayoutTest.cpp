/*
 * Checks where rectangles under a canvas land, against positions worked out by hand in screen
 * pixels, with y growing upwards from the bottom-left corner. Tests build small trees with
 * MakeCanvas and MakeRect, and some then change an anchor, scale, position, screen size or scaler
 * setting. Changes through a rectangle's own setters are read back at once, while a resize of the
 * screen under an existing canvas needs an engine step first. The last test compares the frame's
 * layout with a forced full one.
 */
#include <cmath>
#include <functional>
#include <string>

#include "UITestScene.h"
#include "platform/ui/CanvasScaler.h"

namespace platform::testing {
namespace {

// The anchors span an area of the parent, sizeDelta is added to its size, and the pivot goes to
// its own fraction of that area plus anchoredPosition. In the row with insets the area is 1920 x
// 1080, so the size is 1880 x 1060; the pivot lies at 960, 540 and the bottom-left corner at 960 -
// 940 = 20 and 540 - 530 = 10.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect2D expected;  // on a 1920 x 1080 screen at scale 1
};

TEST_F(UI, AnchorsPivotAndPositionPlaceRectangleOnScreen) {
  // In the top-right row the pivot goes to 1910, 1070, and as it is the rectangle's own top-right
  // corner, 100 is taken off both numbers to reach 1810, 970.
  const LayoutCase cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1810, 970, 100, 100}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
      {"stretched across, pivot at bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 100}, {0, 550, 1920, 100}},
      {"off screen one height up", {0, 1}, {1, 2}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 1080, 1920, 1080}},
      {"off-centre pivot moves rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 100}, {860, 540, 100, 100}},
  };
  GameObject& canvas = MakeCanvas();
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rect = MakeRect(canvas, c.what, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    ExpectRect(rect.screenRect(), c.expected);
  }
}

TEST_F(UI, NestedRectanglesLayOutInsideTheirParent) {
  GameObject& canvas = MakeCanvas();
  // A panel over the right half, inset by 100 on every side.
  RectTransform& panel = MakeRect(canvas, "Panel", {0.5f, 0}, {1, 1}, {0, 0}, {-200, -200});
  // The panel ends at x 1820 and starts at y 100, so the corner anchor with its offset puts the
  // pivot at 1815, 105, and the badge reaches 50 to the left of it.
  RectTransform& badge = MakeRect(panel.gameObject(), "Badge", {1, 0}, {1, 0}, {-5, 5}, {50, 40}, {1, 0});
  ExpectRect(panel.screenRect(), {1060, 100, 760, 880});
  ExpectRect(badge.screenRect(), {1765, 105, 50, 40});
  EXPECT_FLOAT_EQ(badge.rect().width, 50.f);
  EXPECT_FLOAT_EQ(badge.rect().x, -50.f);  // relative to its pivot at the right edge
}

TEST_F(UI, LocalScaleOfTransformScalesAroundThePivot) {
  GameObject& canvas = MakeCanvas();
  RectTransform& banner = MakeRect(canvas, "Banner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  banner.transform().SetLocalScale({0.5f, 0.5f, 1.f});
  ExpectRect(banner.screenRect(), {860, 515, 200, 50});
  RectTransform& label = MakeRect(banner.gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ExpectRect(label.screenRect(), {860, 515, 200, 50});
  // At scale zero the label shrinks to the very point asked about next, and no way leads back from
  // screen to local coordinates; the answer must be no hit.
  banner.transform().SetLocalScale({0.f, 0.f, 1.f});
  EXPECT_FALSE(label.ContainsScreenPoint({960, 540}));
}

TEST_F(UI, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
  GameObject& canvas = MakeCanvas();
  RectTransform& rect = MakeRect(canvas, "Box", {0, 0}, {0, 0}, {100, 200}, {300, 50}, {0, 0});
  const auto corners = rect.GetWorldCorners();
  const Vector3 expected[] = {{100, 200, 0}, {100, 250, 0}, {400, 250, 0}, {400, 200, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f);
  }
}

TEST_F(UI, AnchorChangesShowAtOnceInRectangleAndChildren) {
  GameObject& canvas = MakeCanvas();
  // A popup that slides down from above the screen.
  RectTransform& content = MakeRect(canvas, "Content", {0, 1}, {1, 2}, {0, 0}, {0, 0});
  // Anchor and pivot are both the top-right corner, so the position is that corner itself: y 2160
  // while closed, 1080 once open.
  RectTransform& close = MakeRect(content.gameObject(), "Close", {1, 1}, {1, 1}, {0, 0}, {80, 80}, {1, 1});
  // No engine step follows, so the setters have to lay out the rectangle and its children
  // themselves. Between the two calls the content is two screens high, from anchor 0 to 2.
  content.SetAnchorMin({0, 0});
  content.SetAnchorMax({1, 1});
  ExpectRect(content.screenRect(), {0, 0, 1920, 1080});
  EXPECT_NEAR(close.transform().position().y, 1080.f, 1e-3f);
  EXPECT_NEAR(close.transform().position().x, 1920.f, 1e-3f);
}

TEST_F(UI, MovingTheTransformMovesTheRectangle) {
  GameObject& canvas = MakeCanvas();
  RectTransform& marker = MakeRect(canvas, "Marker", {0, 0}, {0, 0}, {0, 0}, {20, 20});
  marker.transform().SetPosition({300, 400, 0});
  engine_.Step(1.f / 60.f);  // the frame's layout pass must keep the script's place
  EXPECT_NEAR(marker.transform().position().x, 300.f, 1e-3f);
  EXPECT_NEAR(marker.anchoredPosition().x, 300.f, 1e-3f);
  ExpectRect(marker.screenRect(), {290, 390, 20, 20});
  marker.SetAnchors({1, 0}, {1, 0});  // the offset from the anchor stays
  // The anchor is now at x 1920, and 1920 + 300 = 2220.
  EXPECT_NEAR(marker.transform().position().x, 2220.f, 1e-3f);
}

struct ScalerCase {
  const char* what;
  int width, height;
  float match;
  float scale;
};

TEST_F(UI, CanvasScalerKeepsLayoutProportionsAcrossAspectRatios) {
  const ScalerCase cases[] = {
      {"16:9 at reference", 1920, 1080, 0.5f, 1.f},
      {"16:9 half size", 960, 540, 0.f, 0.5f},
      {"19.5:9 matching height", 2340, 1080, 1.f, 1.f},
      {"19.5:9 matching width", 2340, 1080, 0.f, 2340.f / 1920.f},
      {"19.5:9 halfway", 2340, 1080, 0.5f, std::sqrt(2340.f / 1920.f)},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetResolution(c.width, c.height);
    GameObject& canvas = MakeCanvas(c.what);
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
    // A 100-unit button pinned to the right edge stays pinned, scaled.
    RectTransform& button = MakeRect(canvas, "Right", {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}, {1, 0.5f});
    // At half size the button is 50 x 50 and starts at 960 - 50 = 910 and 270 - 25 = 245.
    ExpectRect(button.screenRect(), {c.width - 100 * c.scale, c.height / 2.f - 50 * c.scale, 100 * c.scale,
                                     100 * c.scale}, 1e-2f);
    // The full-screen rectangle covers the screen exactly.
    RectTransform& full = MakeRect(canvas, "Full", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ExpectRect(full.screenRect(), {0, 0, float(c.width), float(c.height)}, 1e-2f);
    canvas.SetActive(false);
  }
}

TEST_F(UI, CanvasScalerWithoutAReferenceSizeDrawsAtScaleOneAndSaysSo) {
  GameObject& canvas = MakeCanvas("Menu");
  // A width of 0 gives no ratio to scale by, so the canvas has to stay at 1.
  canvas.AddComponent<CanvasScaler>().referenceResolution = {0, 1080};
  ::testing::internal::CaptureStderr();
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 1.f);
  engine_.Step(1.f / 60.f);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("CanvasScaler on 'Menu'"), std::string::npos) << said;
  // The first newline being the last character means exactly one line was written. With nothing
  // written both sides would be npos, so it is the check above that demands a message.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "named once, not every frame: " << said;
}

TEST_F(UI, CanvasFollowsScreenResizeOnTheNextFrame) {
  GameObject& canvas = MakeCanvas();
  RectTransform& corner = MakeRect(canvas, "Corner", {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
  Screen::SetResolution(2340, 1080);
  engine_.Step(1.f / 60.f);
  EXPECT_NEAR(corner.transform().position().x, 2340.f, 1e-3f);
}

// The frame's layout runs only after something it depends on changed beside the
// rectangles' own setters; each change here must still show on the next frame exactly as
// a full layout would place it.
TEST_F(UI, FrameLayoutCatchesEveryChangeMadeBesideTheSetters) {
  // The plain object has no rectangle of its own and stands between the panel and the inner
  // rectangle.
  struct Case {
    const char* change;
    std::function<void(GameObject& canvas, RectTransform& panel, RectTransform& corner, GameObject& plain)> apply;
  };
  const Case cases[] = {
      {"nothing", [](GameObject&, RectTransform&, RectTransform&, GameObject&) {}},
      {"the scaler's reference",
       [](GameObject& canvas, RectTransform&, RectTransform&, GameObject&) {
         canvas.GetComponent<CanvasScaler>()->referenceResolution = {960, 540};
       }},
      {"the canvas moved by a script",
       [](GameObject& canvas, RectTransform&, RectTransform&, GameObject&) { canvas.transform().SetPosition({5, 5, 0}); }},
      {"the corner moved under the plain object",
       [](GameObject&, RectTransform&, RectTransform& corner, GameObject& plain) {
         corner.transform().SetParent(&plain.transform(), false);
       }},
      {"the plain object given a rectangle",
       [](GameObject&, RectTransform&, RectTransform&, GameObject& plain) {
         auto& rect = plain.AddComponent<RectTransform>();
         (void)rect;
       }},
      {"the corner's transform moved by a script",
       [](GameObject&, RectTransform&, RectTransform& corner, GameObject&) {
         corner.transform().SetLocalPosition({-30, -40, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject& canvas = MakeCanvas(c.change);
    canvas.AddComponent<CanvasScaler>().referenceResolution = {1920, 1080};
    RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {-200, -100});
    RectTransform& corner = MakeRect(panel.gameObject(), "Corner", {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
    GameObject& plain = engine_.scene().CreateObject("Plain");
    plain.transform().SetParent(&panel.transform(), false);
    RectTransform& inner = MakeRect(plain, "Inner", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Settles the layout first, so the second step has nothing but the change to react to.
    engine_.Step(1.f / 60.f);
    c.apply(canvas, panel, corner, plain);
    engine_.Step(1.f / 60.f);
    const Vector3 corner1 = corner.transform().position(), inner1 = inner.transform().position();
    const Rect2D innerRect = inner.rect();
    // Forces a full layout after the frame's results were copied. If the frame had missed the
    // change, this would move the rectangles and the two sets of numbers would differ.
    canvas.GetComponent<RectTransform>()->ApplyLayout();
    const Vector3 corner2 = corner.transform().position(), inner2 = inner.transform().position();
    EXPECT_NEAR(corner1.x, corner2.x, 1e-3f);
    EXPECT_NEAR(corner1.y, corner2.y, 1e-3f);
    EXPECT_NEAR(inner1.x, inner2.x, 1e-3f);
    EXPECT_NEAR(inner1.y, inner2.y, 1e-3f);
    EXPECT_FLOAT_EQ(innerRect.width, inner.rect().width);
    canvas.SetActive(false);
  }
}

}  // namespace
}  // namespace platform::testing
