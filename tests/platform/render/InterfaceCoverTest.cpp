// When the interface hides the screen's cameras: only an opaque, upright rectangle over
// the whole screen does, and only if no world-space canvas follows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/UiGeometry.h"
#include "platform/resources/Texture.h"

namespace platform::testing {
namespace {

// Builds small interface layers by hand and asks InterfaceHidesTheScreen whether they cover a 320
// by 200 screen. Rectangle makes the vertices, Picture the textures, and Layer wraps both into a
// layer of one batch. A table pairs each list of layers with its expected answer, while letters
// have their own test because they need an installed font.
constexpr int kW = 320, kH = 200;

// A rectangle's six corners as the interface writes them.
std::vector<UiVertex> Rectangle(Vector2 min, Vector2 max, float alpha = 1.f) {
  const Color c(1.f, 1.f, 1.f, alpha);
  const UiVertex bl{{min.x, min.y, 0.f}, {0.f, 0.f}, c}, tl{{min.x, max.y, 0.f}, {0.f, 1.f}, c},
      tr{{max.x, max.y, 0.f}, {1.f, 1.f}, c}, br{{max.x, min.y, 0.f}, {1.f, 0.f}, c};
  // Two triangles share the diagonal from bl to tr. The top-left corner appears once, at index 1,
  // and the tilted case relies on that place.
  return {bl, tl, tr, bl, tr, br};
}

UiLayer Layer(std::vector<UiVertex> vertices, std::shared_ptr<Texture> texture = nullptr, bool worldSpace = false) {
  UiLayer layer;
  layer.worldSpace = worldSpace;
  // A batch is added even when the vertices are empty, so Layer({}, nullptr, true) differs from a
  // missing layer.
  layer.batches.push_back({std::move(texture), nullptr, std::move(vertices)});
  return layer;
}

std::shared_ptr<Texture> Picture(uint8_t alpha) {
  // Four RGBA pixels, of which only the last takes the given alpha: one clear pixel in four must
  // be enough to let the cameras show.
  return std::make_shared<Texture>(2, 2, std::vector<uint8_t>{9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, alpha});
}

TEST(InterfaceCover, OnlyAnOpaqueUprightRectangleOverTheWholeScreenHidesIt) {
  const Vector2 screenMin(0.f, 0.f), screenMax(kW, kH);
  // A lone triangle puts the rectangle at vertex 3, so a search that steps by six from the start
  // would miss it.
  std::vector<UiVertex> afterAFan = {{{5.f, 5.f, 0.f}}, {{6.f, 5.f, 0.f}}, {{5.f, 6.f, 0.f}}};
  for (const UiVertex& v : Rectangle(screenMin, screenMax)) afterAFan.push_back(v);
  std::vector<UiVertex> tilted = Rectangle(screenMin, screenMax);
  tilted[1].position.x = 3.f;  // a turned picture's corners are not upright
  const struct {
    const char* what;
    std::vector<UiLayer> layers;
    bool hides;
  } cases[] = {
      {"a flat colour over the screen", {Layer(Rectangle(screenMin, screenMax))}, true},
      {"a larger one", {Layer(Rectangle({-10.f, -10.f}, {kW + 10.f, kH + 10.f}))}, true},
      {"an opaque picture", {Layer(Rectangle(screenMin, screenMax), Picture(255))}, true},
      {"a picture with clear parts", {Layer(Rectangle(screenMin, screenMax), Picture(0))}, false},
      {"a faded colour", {Layer(Rectangle(screenMin, screenMax, 0.99f))}, false},
      {"one pixel short", {Layer(Rectangle(screenMin, {kW - 1.f, kH}))}, false},
      {"a turned rectangle", {Layer(tilted)}, false},
      {"a rectangle after a fan", {Layer(afterAFan)}, true},
      {"nothing", {}, false},
      {"a world-space canvas after it", {Layer(Rectangle(screenMin, screenMax)), Layer({}, nullptr, true)}, false},
      {"a world-space canvas before it", {Layer({}, nullptr, true), Layer(Rectangle(screenMin, screenMax))}, true},
      {"a world-space canvas itself", {Layer(Rectangle(screenMin, screenMax), nullptr, true)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(InterfaceHidesTheScreen(c.layers, kW, kH), c.hides);
  }
}

TEST(InterfaceCover, LettersNeverHideTheScreen) {
  UiLayer letters;
  letters.batches.push_back({nullptr, std::shared_ptr<FontAtlas>(), Rectangle({0.f, 0.f}, {kW, kH})});
  // Opaque, full-size and without a texture, this batch differs from the table's first case only
  // by its font.
  letters.batches.back().font = FontAtlas::Get("DejaVuSans", FontStyle::Normal, 16);
  if (!letters.batches.back().font) GTEST_SKIP() << "DejaVu fonts are not installed";
  EXPECT_FALSE(InterfaceHidesTheScreen({letters}, kW, kH));
}

}  // namespace
}  // namespace platform::testing
