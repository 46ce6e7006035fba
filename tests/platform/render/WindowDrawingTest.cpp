// Frames drawn straight onto the window look exactly as frames drawn into the renderer's
// own frame do: shapes, the ground, the interface and a camera's passes (which read the
// window's picture back) alike.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GLRenderScene.h"
#include "platform/graphics/ImageEffect.h"
#include "platform/graphics/Light.h"
#include "platform/physics/Terrain.h"

namespace platform::testing {
namespace {

class WindowDrawing : public GLRenderScene {
 protected:
  void SetUp() override { SetUpRenderer(kWidth, kHeight); }  // the window, the screen's size

  std::vector<uint8_t> Render(bool ontoWindow) {
    renderer_->DrawOntoWindow(ontoWindow ? kWidth : 0, ontoWindow ? kHeight : 0);
    engine_.Step(1.f / 60.f);
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer_->ReadFrame(width, height, rgba));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    return rgba;
  }

  // The most any channel of any pixel differs between the two pictures.
  static int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
  }

  void MakeWorld() {
    MakeSky({0.2f, 0.4f, 0.8f, 1.f});
    GameObject& sun = engine_.scene().CreateObject("Sun");
    sun.transform().LookAt({0.3f, -1.f, 0.4f});
    sun.AddComponent<Light>();
    GameObject& ground = engine_.scene().CreateObject("Ground");
    ground.transform().SetPosition({-50.f, -2.f, 0.f});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.size = Vector3(100.f, 2.f, 100.f);
    std::vector<float> heights;
    for (int i = 0; i < 33 * 33; ++i) heights.push_back(static_cast<float>((i * 7) % 11) / 11.f);
    terrain.SetHeights(33, 33, heights);
    MakeShape("Red box", PrimitiveType::Box, {-1.f, 0.f, 6.f}, Unlit({1.f, 0.f, 0.f, 1.f}));
    auto lit = std::make_shared<Material>("Lit", "Standard");
    lit->SetColor({0.2f, 0.9f, 0.3f, 1.f});
    MakeShape("Lit ball", PrimitiveType::Sphere, {1.2f, 0.f, 5.f}, lit);
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "Blue square", {10.f, 10.f, 40.f, 40.f}, {0.f, 0.f, 1.f, 1.f});
  }

};

TEST_F(WindowDrawing, LooksAsTheRenderersOwnFrame) {
  MakeWorld();
  MakeCamera();
  const std::vector<uint8_t> onWindow = Render(true);
  const std::vector<uint8_t> inFrame = Render(false);
  EXPECT_LE(LargestDifference(onWindow, inFrame), 1);
  // And it is the picture: the box in red left of the middle, the square bottom-left.
  const Vector3 box = Camera::main()->WorldToScreenPoint({-1.f, 0.f, 6.f});
  const size_t at = (static_cast<size_t>(kHeight - 1 - static_cast<int>(box.y)) * kWidth + static_cast<int>(box.x)) * 4;
  EXPECT_GT(onWindow[at], 200);
  EXPECT_LT(onWindow[at + 1], 50);
  const size_t square = (static_cast<size_t>(kHeight - 1 - 30) * kWidth + 30) * 4;
  EXPECT_GT(onWindow[square + 2], 200);
}

// Two passes one after the other: the window's picture is read back for each.
TEST_F(WindowDrawing, PassesReadTheWindowsPictureBack) {
  MakeWorld();
  Camera& camera = MakeCamera();
  auto& tint = camera.gameObject().AddComponent<ImageEffect>();
  tint.effectMaterial = std::make_shared<Material>("Tint", "Tint");
  tint.effectMaterial->SetColor({1.f, 0.5f, 0.5f, 1.f});
  auto& grey = camera.gameObject().AddComponent<ImageEffect>();
  grey.effectMaterial = std::make_shared<Material>("Grey", "Grey");
  const std::vector<uint8_t> onWindow = Render(true);
  const std::vector<uint8_t> inFrame = Render(false);
  EXPECT_LE(LargestDifference(onWindow, inFrame), 1);
  // Grey after the tint: the sky's pixels have equal channels.
  const size_t sky = (static_cast<size_t>(5) * kWidth + kWidth / 2) * 4;
  EXPECT_NEAR(onWindow[sky], onWindow[sky + 1], 2);
  EXPECT_NEAR(onWindow[sky + 1], onWindow[sky + 2], 2);
}

}  // namespace
}  // namespace platform::testing
