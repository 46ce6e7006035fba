// Renders small scenes with the real GL renderer in a hidden window and checks pixels.
// SDL falls back to its off-screen driver without a display; where no GL 3.3 context can
// be made at all, the tests skip.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GLRenderScene.h"
#include "platform/core/OnePixelPng.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImageEffect.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/models/ModelAsset.h"
#include "platform/models/ModelRenderer.h"
#include "platform/physics/Terrain.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/GLShaderSources.h"
#include "platform/render/HiddenGLContext.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Texture.h"
#include "platform/ui/WorldLabel.h"

namespace platform::testing {
namespace {


struct Pixel {
  int r, g, b;
};

class GLPixels : public GLRenderScene {
 protected:
  void SetUp() override { SetUpRenderer(64, 64); }  // frames go into the renderer's own frame

  void Render() {
    engine_.Step(1.f / 60.f);
    ASSERT_TRUE(renderer_->ReadFrame(width_, height_, rgba_));
    ASSERT_EQ(width_, kWidth);
    ASSERT_EQ(height_, kHeight);
  }
  // (x, y) from the bottom-left, as the engine counts screen pixels.
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
  }
  static void ExpectNear(Pixel actual, Pixel expected, int tolerance = 8) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
};

TEST_F(GLPixels, ObjectAndInterfaceImageLandWhereTheyMust) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  MakeShape("Red box", PrimitiveType::Box, {0.f, 0.f, 5.f}, Unlit({1.f, 0.f, 0.f, 1.f}));
  GameObject& canvas = MakeCanvas();
  MakeImage(canvas, "Blue square", {10.f, 10.f, 40.f, 40.f}, {0.f, 0.f, 1.f, 1.f});
  Render();
  ExpectNear(At(kWidth / 2, kHeight / 2), {255, 0, 0});  // the box in the middle
  ExpectNear(At(30, 30), {0, 0, 255});                   // the image bottom-left
  ExpectNear(At(5, 5), {0, 0, 0});                       // the sky beside it
  ExpectNear(At(kWidth - 5, kHeight - 5), {0, 0, 0});
  ExpectNear(At(30, kHeight - 30), {0, 0, 0});           // not mirrored to the top
}

// Shapes sharing a mesh and a material are one draw of many instances: each must still
// stand where its own object is, in its own material's colour.
TEST_F(GLPixels, ShapesSharingAMaterialAreOneDrawYetEachStandsInItsPlace) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  const auto red = Unlit({1.f, 0.f, 0.f, 1.f});
  const auto blue = Unlit({0.f, 0.f, 1.f, 1.f});
  const float xs[] = {-3.f, -1.5f, 0.f, 1.5f, 3.f};
  for (int i = 0; i < 5; ++i)
    MakeShape("Box " + std::to_string(i), PrimitiveType::Box, {xs[i], i % 2 ? 1.f : -1.f, 10.f}, i % 2 ? blue : red,
              Vector3(0.8f));
  Render();
  for (int i = 0; i < 5; ++i) {
    const Vector3 at = Camera::main()->WorldToScreenPoint({xs[i], i % 2 ? 1.f : -1.f, 10.f});
    SCOPED_TRACE("box " + std::to_string(i));
    ExpectNear(At(static_cast<int>(at.x), static_cast<int>(at.y)), i % 2 ? Pixel{0, 0, 255} : Pixel{255, 0, 0});
    const Vector3 gap = Camera::main()->WorldToScreenPoint({xs[i], i % 2 ? -1.f : 1.f, 10.f});
    ExpectNear(At(static_cast<int>(gap.x), static_cast<int>(gap.y)), {0, 0, 0});
  }
  EXPECT_EQ(renderer_->lastFrameCounts().draws, 2);  // one per material
  EXPECT_EQ(renderer_->lastFrameCounts().triangles, 5 * 12);
}

// A camera's materials go to the GPU as tables of rows, each draw naming its row: with
// more materials than one table holds, every shape must still show its own.
TEST_F(GLPixels, EveryShapeShowsItsOwnMaterialWhenTheyFillMoreThanOneTable) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  constexpr int kColumns = 20, kRows = 15;
  static_assert(kColumns * kRows > static_cast<int>(shaders::kSurfaceTableRows));
  auto colour = [](int column, int row) { return Pixel{column * 12, row * 17, 128}; };
  auto place = [](int column, int row) { return Vector3((column - 9.5f) * 0.7f, (row - 7.f) * 0.7f, 10.f); };
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Pixel c = colour(column, row);
      MakeShape("Box", PrimitiveType::Box, place(column, row), Unlit({c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}),
                Vector3(0.4f));
    }
  Render();
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Vector3 at = Camera::main()->WorldToScreenPoint(place(column, row));
      SCOPED_TRACE("box " + std::to_string(column) + ", " + std::to_string(row));
      ExpectNear(At(static_cast<int>(at.x), static_cast<int>(at.y)), colour(column, row), 3);
    }
  EXPECT_EQ(renderer_->lastFrameCounts().draws, kColumns * kRows);
}

TEST_F(GLPixels, ObjectsRightOfTheCameraDrawOnTheRightAndNearerHidesFarther) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  MakeShape("Green right", PrimitiveType::Sphere, {2.f, 0.f, 6.f}, Unlit({0.f, 1.f, 0.f, 1.f}));
  MakeShape("Far wall", PrimitiveType::Box, {0.f, 0.f, 20.f}, Unlit({1.f, 1.f, 1.f, 1.f}), {4.f, 4.f, 0.1f});
  MakeShape("Near box", PrimitiveType::Box, {0.f, 0.f, 10.f}, Unlit({1.f, 0.f, 0.f, 1.f}));
  Render();
  const Vector3 right = Camera::main()->WorldToScreenPoint({2.f, 0.f, 6.f});
  ASSERT_GT(right.x, kWidth / 2.f);
  ExpectNear(At(static_cast<int>(right.x), static_cast<int>(right.y)), {0, 255, 0});
  ExpectNear(At(kWidth / 2, kHeight / 2), {255, 0, 0});
  const Vector3 wallEdge = Camera::main()->WorldToScreenPoint({1.5f, 1.5f, 20.f});
  ExpectNear(At(static_cast<int>(wallEdge.x), static_cast<int>(wallEdge.y)), {255, 255, 255});
}

TEST_F(GLPixels, LensShowsWhatItsCameraRendersIntoTheTextureTheRightWayUp) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  // The scope camera looks away from the main view, at a green target with a red block
  // above it and a blue one to its right.
  auto image = std::make_shared<RenderTexture>(64, 64, "Lens");
  Camera& scope = MakeCamera("Scope", {100.f, 0.f, 0.f});
  scope.gameObject().SetTag("Untagged");
  scope.targetTexture = image;
  scope.fieldOfView = 10.f;
  MakeShape("Target", PrimitiveType::Box, {100.f, 0.f, 10.f}, Unlit({0.f, 1.f, 0.f, 1.f}));
  MakeShape("Above", PrimitiveType::Box, {100.f, 1.2f, 10.f}, Unlit({1.f, 0.f, 0.f, 1.f}));
  MakeShape("Right", PrimitiveType::Box, {101.2f, 0.f, 10.f}, Unlit({0.f, 0.f, 1.f, 1.f}));
  auto lensMaterial = Unlit(Color::White());
  lensMaterial->SetRenderTexture(image);
  MakeShape("Lens", PrimitiveType::Quad, {0.f, 0.f, 3.f}, lensMaterial);
  Render();
  ExpectNear(At(kWidth / 2, kHeight / 2), {0, 255, 0});
  // The lens quad is 1 m at 3 m: it spans about a third of the view's height.
  const Vector3 up = Camera::main()->WorldToScreenPoint({0.f, 0.45f, 3.f});
  const Vector3 right = Camera::main()->WorldToScreenPoint({0.45f, 0.f, 3.f});
  ExpectNear(At(kWidth / 2, static_cast<int>(up.y)), {255, 0, 0});
  ExpectNear(At(static_cast<int>(right.x), kHeight / 2), {0, 0, 255});
  ExpectNear(At(kWidth - static_cast<int>(right.x), kHeight / 2), {0, 0, 0});
}

// The ground is drawn piece by piece, only the pieces a camera can see: a wide view and
// a scope-narrow one both show ground up to the horizon and sky above it. A grid of more
// vertices than 16-bit indices can number keeps 32-bit ones and draws the same.
TEST_F(GLPixels, TerrainCoversTheGroundInWideAndNarrowViews) {
  MakeSky({1.f, 0.f, 1.f, 1.f});
  GameObject& ground = engine_.scene().CreateObject("Ground");
  ground.transform().SetPosition({-200.f, 0.f, -10.f});
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.size = Vector3(400.f, 10.f, 400.f);
  Camera& camera = MakeCamera("Main Camera", {0.f, 2.f, 0.f});
  const auto isSky = [](Pixel p) { return p.r > 200 && p.g < 50 && p.b > 200; };
  for (const int samples : {129, 321}) {
    terrain.SetHeights(samples, samples, std::vector<float>(static_cast<size_t>(samples) * samples, 0.f));
    for (const float fieldOfView : {60.f, 2.f}) {
      SCOPED_TRACE(std::to_string(samples) + " samples a side, " + std::to_string(fieldOfView) + " degrees");
      camera.fieldOfView = fieldOfView;
      camera.transform().LookAt({0.f, 0.f, 150.f});  // ground 150 m ahead in the middle
      Render();
      for (const int x : {2, kWidth / 2, kWidth - 3}) {
        EXPECT_FALSE(isSky(At(x, 2))) << "x " << x;
        EXPECT_FALSE(isSky(At(x, kHeight / 2))) << "x " << x;
      }
      EXPECT_TRUE(isSky(At(kWidth / 2, kHeight - 3)));
    }
    // Straight down onto the grid's far end, whose vertices come last.
    camera.fieldOfView = 60.f;
    camera.transform().SetPosition({0.f, 40.f, 345.f});
    camera.transform().LookAt({0.f, 0.f, 345.01f});
    Render();
    for (const int x : {2, kWidth / 2, kWidth - 3})
      for (const int y : {2, kHeight / 2, kHeight - 3}) EXPECT_FALSE(isSky(At(x, y))) << samples << " samples, far end";
    camera.transform().SetPosition({0.f, 2.f, 0.f});
  }
}

// Far ground is drawn coarser than near ground. Where pieces at different detail meet,
// their skirts close the slivers between them: seen from above under a high sun, rolling
// ground shows neither the sky through a gap nor a skirt's unlit back anywhere.
TEST_F(GLPixels, GroundAtMixedDetailShowsNoGaps) {
  MakeSky({1.f, 0.f, 1.f, 1.f});
  GameObject& sun = engine_.scene().CreateObject("Sun");
  sun.transform().LookAt({0.2f, -1.f, 0.1f});
  sun.AddComponent<Light>();
  GameObject& ground = engine_.scene().CreateObject("Ground");
  ground.transform().SetPosition({-300.f, 0.f, -10.f});
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.size = Vector3(600.f, 3.f, 600.f);
  std::vector<float> heights;
  for (int r = 0; r < 129; ++r)
    for (int c = 0; c < 129; ++c)
      heights.push_back(0.5f + 0.5f * std::sin(static_cast<float>(c) * 0.7f) * std::sin(static_cast<float>(r) * 0.55f));
  terrain.SetHeights(129, 129, heights);
  Camera& camera = MakeCamera("Main Camera", {0.f, 30.f, 0.f});
  camera.transform().LookAt({0.f, 0.f, 40.f});
  Render();
  // Coarser far away: the grid's own triangles in view are about 10,000.
  EXPECT_LT(renderer_->lastFrameCounts().triangles, 5000);
  int sky = 0, dark = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Pixel p = At(x, y);
      if (p.r > 200 && p.g < 50 && p.b > 200) ++sky;
      else if (p.r + p.g + p.b < 200) ++dark;
    }
  EXPECT_EQ(sky, 0);
  EXPECT_EQ(dark, 0);
  // Lit ground, the colour of grass.
  const Pixel middle = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.g, middle.r);
  EXPECT_GT(middle.g, middle.b);
}

TEST_F(GLPixels, ClearPartsOfAPictureShowWhatIsBehind) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  MakeShape("Red wall", PrimitiveType::Box, {0.f, 0.f, 6.f}, Unlit({1.f, 0.f, 0.f, 1.f}), {4.f, 4.f, 0.1f});
  // Left half clear (and black, should its colour leak), right half white.
  std::vector<uint8_t> pixels;
  for (int x = 0; x < 4; ++x) {
    const uint8_t v = x < 2 ? 0 : 255;
    pixels.insert(pixels.end(), {v, v, v, v});
  }
  auto glass = Unlit(Color::White());
  glass->SetMainTexture(std::make_shared<Texture>(4, 1, pixels, "Half clear"));
  MakeShape("Pane", PrimitiveType::Quad, {0.f, 0.f, 3.f}, glass);
  Render();
  const Vector3 left = Camera::main()->WorldToScreenPoint({-0.3f, 0.f, 3.f});
  const Vector3 right = Camera::main()->WorldToScreenPoint({0.3f, 0.f, 3.f});
  ExpectNear(At(static_cast<int>(left.x), kHeight / 2), {255, 0, 0});
  ExpectNear(At(static_cast<int>(right.x), kHeight / 2), {255, 255, 255});
}

// Once uploaded, a picture read from a file lets go of its pixels; it still draws, frame
// after frame, after going unused for a while (its GPU copy is then the only one and
// stays), and for a renderer made afterwards, which reads it again from its file.
TEST_F(GLPixels, APictureDrawsAfterLettingGoOfItsPixels) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("sniper-gl-picture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  WriteOnePixelPng(folder / "orange.png", 255, 128, 0, 255);
  std::string error;
  const auto orange = Texture::FromFile(folder / "orange.png", error);
  ASSERT_TRUE(orange) << error;
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  GameObject& canvas = MakeCanvas();
  Image& square = MakeImage(canvas, "Orange square", {10.f, 10.f, 40.f, 40.f}, Color::White());
  square.sprite = orange;
  for (int frame = 0; frame < 3; ++frame) {
    Render();
    EXPECT_TRUE(orange->pixelsReleased()) << frame;
    ExpectNear(At(30, 30), {255, 128, 0});
  }
  // Hidden for longer than unused pictures are kept, then shown again.
  square.gameObject().SetActive(false);
  for (int frame = 0; frame < 320; ++frame) engine_.Step(1.f / 60.f);
  square.gameObject().SetActive(true);
  Render();
  ExpectNear(At(30, 30), {255, 128, 0});
  // A new renderer on the same scene (as after the window lost its context).
  std::string createError;
  auto again = GLRenderer::Create(createError);
  ASSERT_TRUE(again) << createError;
  renderer_ = again.get();
  RenderSystem::Install(engine_, std::move(again));
  Render();
  ExpectNear(At(30, 30), {255, 128, 0});
  EXPECT_TRUE(orange->pixelsReleased());
  std::filesystem::remove_all(folder);
}

// Only pictures drawn smaller than they are carry smaller levels: a ground-like picture
// that says so has its whole chain, while one on a quad before the eye (as the scope's
// mask) and one in the interface have their own size alone. Each draws its colour.
TEST_F(GLPixels, OnlyPicturesSeenSmallCarrySmallerLevels) {
  // Two shades a step apart, so none is a picture of one colour (kept as alpha alone).
  const auto plain = [](const char* name, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 4; ++i) pixels.insert(pixels.end(), {r, g, static_cast<uint8_t>(b ^ (i & 1)), 255});
    return std::make_shared<Texture>(8, 4, pixels, name);
  };
  const auto ground = plain("Ground", 255, 0, 0), mask = plain("Mask", 0, 255, 0), flat = plain("Flat", 0, 0, 255);
  ground->SetMipmapped(true);
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  auto groundMaterial = Unlit(Color::White()), maskMaterial = Unlit(Color::White());
  groundMaterial->SetMainTexture(ground);
  maskMaterial->SetMainTexture(mask);
  MakeShape("Ground", PrimitiveType::Quad, {-1.f, 0.f, 6.f}, groundMaterial);
  MakeShape("Mask", PrimitiveType::Quad, {1.f, 0.f, 6.f}, maskMaterial);
  GameObject& canvas = MakeCanvas();
  MakeImage(canvas, "Flat", {10.f, 10.f, 40.f, 40.f}, Color::White()).sprite = flat;
  Render();
  ExpectNear(At(static_cast<int>(Camera::main()->WorldToScreenPoint({-1.f, 0.f, 6.f}).x), kHeight / 2), {255, 0, 0});
  ExpectNear(At(static_cast<int>(Camera::main()->WorldToScreenPoint({1.f, 0.f, 6.f}).x), kHeight / 2), {0, 255, 0});
  ExpectNear(At(30, 30), {0, 0, 255});
  const struct {
    const char* name;
    int levels;
    size_t bytes;
  } expected[] = {{"Ground", 4, 4 * (8 * 4 + 4 * 2 + 2 * 1 + 1 * 1)}, {"Mask", 1, 4 * 8 * 4}, {"Flat", 1, 4 * 8 * 4}};
  const auto held = renderer_->HeldImages();
  for (const auto& picture : expected) {
    const auto it = std::find_if(held.begin(), held.end(), [&](const GLHeldImage& image) { return image.name == picture.name; });
    ASSERT_NE(it, held.end()) << picture.name;
    EXPECT_EQ(it->levels, picture.levels) << picture.name;
    EXPECT_EQ(it->bytes, picture.bytes) << picture.name;
  }
}

// A picture of one colour shaped by its alpha (as the scope's mask, black with a clear
// hole) is kept as its alpha alone, a quarter of the memory, and draws as before: in the
// world over a wall, and in the interface over a panel, in its own colour times the
// material's or the image's.
TEST_F(GLPixels, APictureOfOneColourKeepsItsAlphaAloneAndDrawsTheSame) {
  const auto holed = [](const char* name, uint8_t r, uint8_t g, uint8_t b, bool clearBlack = false) {
    std::vector<uint8_t> pixels;  // left half clear, right half opaque
    for (int x = 0; x < 4; ++x) {
      const bool clear = x < 2;
      const uint8_t k = clear && clearBlack ? 0 : 255;
      pixels.insert(pixels.end(), {static_cast<uint8_t>(r & k), static_cast<uint8_t>(g & k), static_cast<uint8_t>(b & k),
                                   static_cast<uint8_t>(clear ? 0 : 255)});
    }
    return std::make_shared<Texture>(4, 1, pixels, name);
  };
  // The glow is white where it shows and black where it is clear, as painted pictures are.
  const auto mask = holed("Mask", 0, 0, 0), badge = holed("Badge", 255, 255, 0), glow = holed("Glow", 255, 255, 255, true);
  ASSERT_TRUE(mask->oneColour());
  ASSERT_TRUE(glow->oneColour());
  EXPECT_EQ(glow->colourOfAll(), (std::array<uint8_t, 3>{255, 255, 255}));
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  MakeShape("Red wall", PrimitiveType::Box, {0.f, 0.f, 6.f}, Unlit({1.f, 0.f, 0.f, 1.f}), {4.f, 4.f, 0.1f});
  auto maskMaterial = Unlit({1.f, 1.f, 1.f, 1.f});
  maskMaterial->SetMainTexture(mask);
  MakeShape("Mask", PrimitiveType::Quad, {0.f, 0.f, 3.f}, maskMaterial);
  GameObject& canvas = MakeCanvas();
  MakeImage(canvas, "Panel", {10.f, 10.f, 40.f, 40.f}, {0.f, 0.f, 1.f, 1.f});
  MakeImage(canvas, "Badge", {10.f, 10.f, 40.f, 40.f}, {1.f, 0.5f, 1.f, 1.f}).sprite = badge;
  MakeImage(canvas, "Glow", {60.f, 10.f, 40.f, 40.f}, {0.f, 1.f, 0.f, 1.f}).sprite = glow;
  Render();
  const Vector3 left = Camera::main()->WorldToScreenPoint({-0.3f, 0.f, 3.f});
  const Vector3 right = Camera::main()->WorldToScreenPoint({0.3f, 0.f, 3.f});
  ExpectNear(At(static_cast<int>(left.x), kHeight / 2), {255, 0, 0});  // through the hole
  ExpectNear(At(static_cast<int>(right.x), kHeight / 2), {0, 0, 0});   // the mask's black
  ExpectNear(At(18, 30), {0, 0, 255});                                  // the panel through the badge's hole
  ExpectNear(At(40, 30), {255, 128, 0});                                // yellow times the image's colour
  ExpectNear(At(90, 30), {0, 255, 0});                                  // white times green
  ExpectNear(At(68, 30), {0, 0, 0});                                    // the sky through its clear half
  const auto held = renderer_->HeldImages();
  for (const char* name : {"Mask", "Badge", "Glow"}) {
    const auto it = std::find_if(held.begin(), held.end(), [&](const GLHeldImage& image) { return image.name == name; });
    ASSERT_NE(it, held.end()) << name;
    EXPECT_STREQ(it->format, "R8") << name;
    EXPECT_EQ(it->bytes, 4u) << name;
  }
}

// Labels stand in the world: a wall hides the one behind it, and see-through shapes
// nearer than a label are blended over it.
TEST_F(GLPixels, WorldLabelsAreHiddenByWhatStandsBeforeThem) {
  if (!FontAtlas::Get("DejaVuSans", FontStyle::Normal, 64)) GTEST_SKIP() << "DejaVu fonts are not installed";
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  MakeShape("Red wall", PrimitiveType::Box, {0.f, 0.f, 8.f}, Unlit({1.f, 0.f, 0.f, 1.f}), {10.f, 10.f, 0.1f});
  const auto label = [this](const char* name, Vector3 at) {
    GameObject& object = engine_.scene().CreateObject(name);
    object.transform().SetPosition(at);
    auto& text = object.AddComponent<WorldLabel>();
    text.text = "\u2588";  // a full block: every pixel of it is covered
    text.fontSize = 64;
    text.characterSize = 1.f;
    text.color = Color::White();
  };
  label("Before the wall", {-1.5f, 0.f, 5.f});
  label("Behind the wall", {1.5f, 0.f, 10.f});
  label("Behind glass", {0.f, 1.5f, 5.f});
  MakeShape("Glass", PrimitiveType::Quad, {0.f, 0.9f, 3.f}, Unlit({0.f, 0.f, 1.f, 0.5f}));  // on the line to it
  Render();
  const auto pixel = [this](Vector3 world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  ExpectNear(pixel({-1.5f, 0.f, 5.f}), {255, 255, 255});
  ExpectNear(pixel({1.5f, 0.f, 10.f}), {255, 0, 0});
  ExpectNear(pixel({0.f, 1.5f, 5.f}), {128, 128, 255}, 12);
}

// Particles too: a see-through pane before a burst of white is blended over it.
TEST_F(GLPixels, ParticlesBehindASeeThroughShapeAreSeenThroughIt) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  GameObject& burst = engine_.scene().CreateObject("Burst");
  burst.transform().SetPosition({0.f, 0.f, 6.f});
  auto& effect = burst.AddComponent<ParticleEffect>();
  effect.count = 1;
  effect.size = 1.f;
  effect.speed = 0.f;
  effect.lifetime = 1000.f;  // as good as unfaded
  MakeShape("Glass", PrimitiveType::Quad, {0.f, 0.f, 3.f}, Unlit({0.f, 0.f, 1.f, 0.5f}));
  Render();
  ExpectNear(At(kWidth / 2, kHeight / 2), {128, 128, 255}, 12);
}

TEST_F(GLPixels, AShapesSecondMaterialLayersOverItsFirst) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  auto& box = MakeShape("Painted box", PrimitiveType::Box, {0.f, 0.f, 5.f}, Unlit({1.f, 0.f, 0.f, 1.f}));
  box.SetSharedMaterials({Unlit({1.f, 0.f, 0.f, 1.f}), Unlit({0.f, 0.f, 1.f, 1.f})});
  Render();
  ExpectNear(At(kWidth / 2, kHeight / 2), {0, 0, 255});
}

TEST_F(GLPixels, OutlineRingsAMarkedObject) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  auto& box = MakeShape("Marked", PrimitiveType::Box, {0.f, 0.f, 5.f}, Unlit({1.f, 1.f, 1.f, 1.f}));
  auto& outline = box.gameObject().AddComponent<OutlineHighlight>();
  outline.color = {1.f, 0.f, 1.f, 1.f};
  outline.width = 6.f;
  Render();
  const Vector3 edge = Camera::main()->WorldToScreenPoint({0.5f, 0.f, 4.5f});
  ExpectNear(At(static_cast<int>(edge.x) + 3, kHeight / 2), {255, 0, 255}, 40);
  ExpectNear(At(static_cast<int>(edge.x) - 6, kHeight / 2), {255, 255, 255});
  ExpectNear(At(static_cast<int>(edge.x) + 20, kHeight / 2), {0, 0, 0});
}

TEST_F(GLPixels, NightVisionPassTurnsTheCameraImageGreen) {
  MakeSky({0.5f, 0.5f, 0.5f, 1.f});
  Camera& camera = MakeCamera();
  auto& effect = camera.gameObject().AddComponent<ImageEffect>();
  effect.effectMaterial = std::make_shared<Material>("NightVision", "NightVision");
  Render();
  const Pixel middle = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.g, middle.r + 60);
  EXPECT_GT(middle.g, middle.b + 60);
}

// Night vision brightens and tints without washing out: greys side by side (a daylight
// wall, a lit soldier, a dim one, the night sky) come out in the same order and clearly
// apart, and a dim one comes out brighter than it went in.
TEST_F(GLPixels, NightVisionBrightensWithoutWashingOut) {
  MakeSky({0.03f, 0.03f, 0.03f, 1.f});
  Camera& camera = MakeCamera();
  auto& effect = camera.gameObject().AddComponent<ImageEffect>();
  effect.effectMaterial = std::make_shared<Material>("NightVision", "NightVision");
  const float greys[] = {0.9f, 0.6f, 0.12f};
  for (int i = 0; i < 3; ++i)
    MakeShape("Grey " + std::to_string(i), PrimitiveType::Box, {1.5f * static_cast<float>(i - 1), 0.f, 5.f},
              Unlit({greys[i], greys[i], greys[i], 1.f}));
  Render();
  // Mean green over a small patch, so the grain and scan lines even out.
  const auto greenAround = [this](int x, int y) {
    int sum = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) sum += At(x + dx, y + dy).g;
    return sum / 49;
  };
  int green[4];
  for (int i = 0; i < 3; ++i) {
    const Vector3 centre = Camera::main()->WorldToScreenPoint({1.5f * static_cast<float>(i - 1), 0.f, 4.5f});
    green[i] = greenAround(static_cast<int>(centre.x), static_cast<int>(centre.y));
  }
  green[3] = greenAround(kWidth / 2, kHeight - 40);  // the sky
  EXPECT_GT(green[0], green[1] + 12) << "a bright wall and a lit soldier merge";
  EXPECT_GT(green[1], green[2] + 12);
  EXPECT_GT(green[2], green[3] + 12) << "a dim soldier merges with the night";
  EXPECT_GT(green[2], static_cast<int>(0.12f * 255.f) + 20) << "night vision did not brighten the dark";
}

// Phones compile the same shader bodies as GLSL ES 3.00; a desktop context with ES 3
// compatibility checks that they stay within it.
// A model mesh drawn as modelled (not bent by bones) is a shape like the primitives: one
// GPU copy for every object showing it, and the objects sharing its material one draw.
TEST_F(GLPixels, ObjectsOfOneModelMeshAreOneInstancedDrawEachInItsPlace) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  auto crate = std::make_shared<ModelAsset>();
  crate->name = "Crate";
  ModelPrimitive face;  // a square facing the camera, 0.8 m across
  for (const Vector2 corner : {Vector2(-0.4f, -0.4f), Vector2(0.4f, -0.4f), Vector2(0.4f, 0.4f), Vector2(-0.4f, 0.4f)})
    face.vertices.push_back({Vector3(corner, 0.f), Vector3(0.f, 0.f, -1.f), Vector2(0.f)});
  face.indices = {0, 2, 1, 0, 3, 2};
  face.boundsMin = Vector3(-0.4f, -0.4f, 0.f);
  face.boundsMax = Vector3(0.4f, 0.4f, 0.f);
  crate->meshes.push_back({"Crate", {face}, false});
  const auto wood = Unlit({1.f, 0.5f, 0.f, 1.f});
  const float xs[] = {-3.f, -1.5f, 0.f, 1.5f, 3.f};
  for (int i = 0; i < 5; ++i) {
    GameObject& object = engine_.scene().CreateObject("Crate " + std::to_string(i));
    object.transform().SetPosition({xs[i], i % 2 ? 1.f : -1.f, 10.f});
    object.AddComponent<ModelRenderer>(crate, 0, std::vector<TransformRef>{}, -1).SetSharedMaterials({wood});
  }
  Render();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("crate " + std::to_string(i));
    const Vector3 at = Camera::main()->WorldToScreenPoint({xs[i], i % 2 ? 1.f : -1.f, 10.f});
    ExpectNear(At(static_cast<int>(at.x), static_cast<int>(at.y)), {255, 128, 0});
    const Vector3 gap = Camera::main()->WorldToScreenPoint({xs[i], i % 2 ? -1.f : 1.f, 10.f});
    ExpectNear(At(static_cast<int>(gap.x), static_cast<int>(gap.y)), {0, 0, 0});
  }
  EXPECT_EQ(renderer_->lastFrameCounts().draws, 1);
  EXPECT_EQ(renderer_->lastFrameCounts().triangles, 5 * 2);
  // A marked crate gets its outline drawn before it; the others stay in runs around it.
  auto& outline = engine_.scene().FindObjectOfType<ModelRenderer>()->gameObject().AddComponent<OutlineHighlight>();
  outline.width = 4.f;
  Render();
  EXPECT_LE(renderer_->lastFrameCounts().draws, 3);
  EXPECT_EQ(renderer_->lastFrameCounts().triangles, 6 * 2);
}

// Bent meshes are drawn one at a time by their own program, reading the same material
// table as the shapes: each must show its own material, and follow its joint.
TEST_F(GLPixels, BentMeshesShowTheirOwnMaterialsAndFollowTheirJoints) {
  MakeSky({0.f, 0.f, 0.f, 1.f});
  MakeCamera();
  auto flag = std::make_shared<ModelAsset>();
  flag->name = "Flag";
  ModelPrimitive face;  // a square facing the camera, 0.8 m across, all on joint 0
  for (const Vector2 corner : {Vector2(-0.4f, -0.4f), Vector2(0.4f, -0.4f), Vector2(0.4f, 0.4f), Vector2(-0.4f, 0.4f)}) {
    ModelVertex vertex{Vector3(corner, 0.f), Vector3(0.f, 0.f, -1.f), Vector2(0.f)};
    vertex.weights[0] = 1.f;
    face.vertices.push_back(vertex);
  }
  face.indices = {0, 2, 1, 0, 3, 2};
  face.boundsMin = Vector3(-0.4f, -0.4f, 0.f);
  face.boundsMax = Vector3(0.4f, 0.4f, 0.f);
  flag->meshes.push_back({"Flag", {face}, true});
  flag->skins.push_back({"Pole", {0}, {Matrix4(1.f)}});
  const Pixel colours[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
  const float xs[] = {-2.f, 0.f, 2.f};
  Transform* joints[3] = {};
  for (int i = 0; i < 3; ++i) {
    GameObject& object = engine_.scene().CreateObject("Flag " + std::to_string(i));
    object.transform().SetPosition({xs[i], 0.f, 10.f});
    GameObject& joint = engine_.scene().CreateObject("Pole " + std::to_string(i));
    joint.transform().SetParent(&object.transform(), false);
    joints[i] = &joint.transform();
    const Pixel c = colours[i];
    object.AddComponent<ModelRenderer>(flag, 0, std::vector<TransformRef>{TransformRef(joint.transform())}, 0)
        .SetSharedMaterials({Unlit({c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f})});
  }
  MakeShape("Yellow box", PrimitiveType::Box, {0.f, -2.f, 10.f}, Unlit({1.f, 1.f, 0.f, 1.f}), Vector3(0.5f));
  joints[2]->SetLocalPosition({0.f, 1.5f, 0.f});  // the last flag raised on its pole
  Render();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("flag " + std::to_string(i));
    const float y = i == 2 ? 1.5f : 0.f;
    const Vector3 at = Camera::main()->WorldToScreenPoint({xs[i], y, 10.f});
    ExpectNear(At(static_cast<int>(at.x), static_cast<int>(at.y)), colours[i]);
  }
  const Vector3 rest = Camera::main()->WorldToScreenPoint({2.f, 0.f, 10.f});
  ExpectNear(At(static_cast<int>(rest.x), static_cast<int>(rest.y)), {0, 0, 0});  // where it stood
  const Vector3 box = Camera::main()->WorldToScreenPoint({0.f, -2.f, 10.f});
  ExpectNear(At(static_cast<int>(box.x), static_cast<int>(box.y)), {255, 255, 0});
}

// The raised scope's mask and lens cover the main view, so the level behind them is not
// drawn: the picture is the same to the byte as with the same mask and lens placed alike
// but not carried by the camera (which draws everything and buries it).
TEST_F(GLPixels, TheLevelBehindARaisedScopeIsNotDrawnAndThePictureIsTheSame) {
  MakeSky({0.3f, 0.5f, 0.8f, 1.f});
  Camera& camera = MakeCamera();
  camera.nearClipPlane = 0.05f;  // as the player's, which carries its rifle close
  std::vector<uint8_t> rgba(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float r = glm::length(Vector2(x - 31.5f, y - 31.5f));  // a soft round opening
      rgba[(y * 64 + x) * 4 + 3] = static_cast<uint8_t>(255.f * glm::clamp((r - 3.f) / 3.f, 0.f, 1.f));
    }
  auto maskMaterial = Unlit(Color::White());
  maskMaterial->SetMainTexture(std::make_shared<Texture>(64, 64, std::move(rgba), "Scope mask"));
  auto& lens = MakeShape("Lens", PrimitiveType::Quad, {0.f, 0.f, 0.12f}, Unlit({1.f, 0.f, 0.f, 1.f}), {0.1f, 0.1f, 1.f});
  auto& mask = MakeShape("Mask", PrimitiveType::Quad, {0.f, 0.f, 0.119f}, maskMaterial, {0.3f, 0.3f, 1.f});
  for (int i = 0; i < 20; ++i)
    MakeShape("Soldier " + std::to_string(i), PrimitiveType::Capsule, {i * 0.5f - 5.f, 0.f, 10.f + i}, Unlit({0.f, 1.f, 0.f, 1.f}));
  MakeShape("Barrel tip", PrimitiveType::Box, {0.01f, -0.01f, 0.08f}, Unlit({0.2f, 0.2f, 0.2f, 1.f}), Vector3(0.01f));
  Render();
  const std::vector<uint8_t> uncovered = rgba_;
  const DrawCounts whole = renderer_->lastFrameCounts();
  for (MeshRenderer* part : {&lens, &mask}) part->transform().SetParent(&camera.transform(), true);
  Render();
  EXPECT_LT(renderer_->lastFrameCounts().draws, whole.draws);
  EXPECT_LT(renderer_->lastFrameCounts().triangles, whole.triangles);
  EXPECT_TRUE(rgba_ == uncovered) << "the picture changed";
  ExpectNear(At(kWidth / 2, kHeight / 2), {255, 0, 0});  // the lens
  ExpectNear(At(5, 5), {0, 0, 0});                       // the mask
}

TEST_F(GLPixels, ShadersAlsoCompileAsTheEsDialectPhonesUse) {
  bool esCompatible = false;
  GLint extensions = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  for (GLint i = 0; i < extensions; ++i)
    esCompatible |= std::string(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i))) == "GL_ARB_ES3_compatibility";
  if (!esCompatible) GTEST_SKIP() << "this GL cannot compile GLSL ES 3.00";
  const struct {
    const char* name;
    const char* vertex;
    const char* fragment;
  } programs[] = {{"surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment},
                  {"sprite", shaders::kSpriteVertex, shaders::kSpriteFragment},
                  {"effect", shaders::kEffectVertex, shaders::kEffectFragment}};
  for (const auto& p : programs) {
    GLProgram program;
    std::string error;
    EXPECT_TRUE(program.Build(p.name, p.vertex, p.fragment, error, ShaderDialect::Es)) << error;
  }
}

}  // namespace
}  // namespace platform::testing
