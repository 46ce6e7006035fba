/*
 * Runs the application from command line to exit code, with a window and without, and checks what
 * it leaves behind: a PNG, a screen size or a line on stderr. Each run is given a frame count so
 * that it ends by itself, and a boot function that fills the engine and returns whether that
 * worked. The picture tests read the PNG back and look at its size and a few colours, not at exact
 * pixels. Runs change the global Screen size, which the fixture restores after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/app/CommandLine.h"
#include "platform/app/RunGame.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/Renderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/SceneManager.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEffects.h"

namespace platform::testing {
namespace {

// Only builds a path and creates nothing. The process id keeps test processes running side by side
// from overwriting each other's files.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("sniper-app-" + std::to_string(::getpid()) + "-" + name);
}

// Every shape gets a material of its own, so setting one colour cannot repaint another shape. The
// size goes to the renderer, and the transform's scale is left alone.
void AddShape(Scene& scene, PrimitiveType type, Vector3 position, Color color, Vector3 size = Vector3(1.f)) {
  GameObject& object = scene.CreateObject("Shape");
  object.transform().SetPosition(position);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.primitive = type;
  renderer.size = size;
  auto material = std::make_shared<Material>("Paint");
  material->SetColor(color);
  renderer.SetSharedMaterials({material});
}

// A lit little world with a caption: enough to see that every kind of drawing shows.
bool BuildShowcase(Engine& engine) {
  Scene& scene = engine.scene();
  auto& sky = scene.CreateObject("Sky").AddComponent<RenderSettings>();
  sky.backgroundColor = {0.5f, 0.7f, 0.9f, 1.f};
  sky.fog = true;
  sky.fogStartDistance = 10.f;
  sky.fogEndDistance = 60.f;
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag(Camera::kMainCameraTag);
  eye.transform().SetPosition({0.f, 2.f, -6.f});
  eye.transform().SetRotation(Euler(10.f, 0.f, 0.f));
  eye.AddComponent<Camera>();
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(Euler(50.f, 30.f, 0.f));
  sun.AddComponent<Light>();
  AddShape(scene, PrimitiveType::Plane, {0.f, 0.f, 10.f}, {0.4f, 0.6f, 0.3f, 1.f}, {40.f, 1.f, 40.f});
  AddShape(scene, PrimitiveType::Box, {-2.f, 0.5f, 2.f}, {0.8f, 0.2f, 0.2f, 1.f});
  AddShape(scene, PrimitiveType::Sphere, {0.f, 0.5f, 2.f}, {0.2f, 0.3f, 0.9f, 1.f});
  AddShape(scene, PrimitiveType::Capsule, {2.f, 1.f, 2.f}, {0.9f, 0.8f, 0.2f, 1.f}, {0.6f, 2.f, 0.6f});
  AddShape(scene, PrimitiveType::Cylinder, {4.f, 0.5f, 4.f}, {0.7f, 0.7f, 0.7f, 1.f});
  // This box stands 36 units in front of the eye, between the fog's start at 10 and its end at 60,
  // so it shows fog at work; the shapes around z = 2 are nearer than the start.
  AddShape(scene, PrimitiveType::Box, {0.f, 1.f, 30.f}, {0.8f, 0.2f, 0.2f, 1.f}, {3.f, 2.f, 1.f});
  auto& sparks = scene.CreateObject("Sparks").AddComponent<ParticleEffect>();
  sparks.transform().SetPosition({-2.f, 1.5f, 2.f});
  sparks.color = {1.f, 0.8f, 0.2f, 1.f};
  sparks.looping = true;
  sparks.speed = 1.5f;
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& caption = scene.CreateObject("Caption");
  caption.transform().SetParent(&canvas.transform(), false);
  auto& rect = caption.AddComponent<RectTransform>();
  // Both anchors lie on the top edge, a full width apart, so the caption is a strip across the
  // whole canvas. The pivot at the top centre makes its 80 units of height hang downwards.
  rect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  rect.SetPivot({0.5f, 1.f});
  rect.SetSizeDelta({0.f, 80.f});
  auto& text = caption.AddComponent<Text>();
  text.text = "LONGSHOT - renderer check";
  text.fontSize = 40;
  text.fontStyle = FontStyle::Bold;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::White();
  caption.AddComponent<Shadow>().effectDistance = {2.f, -2.f};
  // Tells RunGame that the boot succeeded; false would end the run with exit code 1.
  return true;
}

class App : public ::testing::Test {
 protected:
  // The screen size is static and outlives a run: one test leaves it at 400 by 300, which later
  // tests would inherit.
  void TearDown() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_F(App, WindowedRunWritesTheLastFrameAsPng) {
  const auto file = TempFile("frame.png");
  CommandLine line;
  line.frames = 5;
  line.screenshot = file.string();
  ASSERT_EQ(app::RunGame(line, BuildShowcase), 0);
  std::string error;
  const auto picture = Texture::FromFile(file, error);
  ASSERT_TRUE(picture) << error;
  // No size was set on the command line, so this is the default.
  EXPECT_EQ(picture->width(), 1280);
  EXPECT_EQ(picture->height(), 720);
  // The top-left corner is sky, bright blue.
  const auto& px = picture->pixels();
  // Pixels are four bytes each, starting at the top left, so px[0] is red and px[2] is blue. The
  // sky has 0.9 blue against 0.5 red, and the centred caption does not reach the corner.
  EXPECT_GT(px[2], px[0]);
  // SNIPER_KEEP_SCREENSHOT=path keeps the picture for a look.
  if (const char* keep = std::getenv("SNIPER_KEEP_SCREENSHOT"))
    std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(file);
}

TEST_F(App, WindowFlagSetsTheScreenSizeOrIsRefusedInOneLine) {
  std::string error;
  auto line = CommandLine::Parse({"--window", "2400x1080"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->width, 2400);
  EXPECT_EQ(line->height, 1080);
  // The first five and the last are malformed or negative. "32x32" and "2400x99999" are well
  // formed but outside the accepted range.
  for (const char* bad : {"2400", "x1080", "2400x", "2400x1080x2", "wide", "32x32", "2400x99999", "-5x100"}) {
    // Emptied each time, so a message from the previous value cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(CommandLine::Parse({"--window", bad}, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  // A windowed run draws at that size, and a headless one lays out for it.
  const auto file = TempFile("small.png");
  line->frames = 3;
  line->screenshot = file.string();
  line->width = 400;
  line->height = 300;
  ASSERT_EQ(app::RunGame(*line, BuildShowcase), 0);
  const auto picture = Texture::FromFile(file, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width(), 400);
  EXPECT_EQ(picture->height(), 300);
  std::filesystem::remove(file);
  line->headless = true;
  // A headless run that is asked for a screenshot fails, so the path has to go before the line is
  // used again.
  line->screenshot.clear();
  ASSERT_EQ(app::RunGame(*line, BuildShowcase), 0);
  // With no picture to measure, the size is read from Screen, which keeps it after the run has
  // ended.
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 300);
}

TEST_F(App, EngineDemoSceneShowsItsSpinningBoxes) {
  const auto file = TempFile("demo.png");
  CommandLine line;
  line.frames = 30;
  line.screenshot = file.string();
  // The result of loading the scene serves as the boot result, so a scene that fails to load fails
  // the run here, before any pixel is looked at.
  ASSERT_EQ(app::RunGame(line, [](Engine&) { return SceneManager::LoadScene("EngineDemo"); }), 0);
  std::string error;
  const auto picture = Texture::FromFile(file, error);
  ASSERT_TRUE(picture) << error;
  long orange = 0;
  const auto& px = picture->pixels();
  // Counts orange pixels, stepping four bytes at a time. Red must be over 120, green over 40 but
  // more than 40 below red, and blue under 90: (200, 120, 40) counts, while (200, 170, 40) is too
  // yellow.
  for (size_t i = 0; i + 3 < px.size(); i += 4) orange += px[i] > 120 && px[i + 1] > 40 && px[i + 1] < px[i] - 40 && px[i + 2] < 90;
  // About 0.2 % of a 1280 by 720 picture: enough to rule out stray pixels, and loose enough for
  // whatever angle the boxes have reached.
  EXPECT_GT(orange, 2000);
  std::filesystem::remove(file);
}

TEST_F(App, ScreenshotWithoutAWindowFailsAndWritesNothing) {
  const auto file = TempFile("headless.png");
  CommandLine line;
  line.headless = true;
  line.frames = 3;
  line.screenshot = file.string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunGame(line, BuildShowcase), 1);
  // The message has to name the flag that rules the screenshot out.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("--headless"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(App, ScreenshotIntoAMissingFolderIsReportedAsAFailure) {
  CommandLine line;
  line.frames = 2;
  // TempFile creates nothing, so using its result as a folder gives a path whose parent does not
  // exist.
  line.screenshot = (TempFile("no-such-folder") / "frame.png").string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunGame(line, BuildShowcase), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("frame.png"), std::string::npos);
}

TEST_F(App, FailedBootEndsTheRunWithAnError) {
  CommandLine line;
  line.headless = true;
  line.frames = 3;
  EXPECT_EQ(app::RunGame(line, [](Engine&) { return false; }), 1);
  // The same failure with a window, which must also end in an error code and not in an empty
  // window running out its frames.
  CommandLine windowed;
  windowed.frames = 3;
  EXPECT_EQ(app::RunGame(windowed, [](Engine&) { return false; }), 1);
}

}  // namespace
}  // namespace platform::testing
