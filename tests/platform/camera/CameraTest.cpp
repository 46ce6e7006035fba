/*
 * Checks cameras against values that can be worked out by hand: projection both ways, the choice
 * of main camera, render order, loading from a scene, image passes and field-of-view tweens. The
 * projection tests share a fixture with one 90-degree camera, while the others build their own
 * engine. Screen size, resource root, time scale and the pass collection are reached through
 * static calls, not through the engine. Tests that change the first three put them back so that
 * later tests start from known values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTweens.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/graphics/ImageEffect.h"
#include "platform/graphics/Graphics.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// The tolerance applies to each axis on its own. For screen points that means pixels in x and y
// but world units in z.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 90-degree camera on a 1280x720 screen: at depth d the view spans d up and down and
// d * 16/9 left and right, so the known points below are easy to place.
class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    object = &engine.scene().CreateObject("Camera");
    camera = &object->AddComponent<Camera>();
    camera->fieldOfView = 90.f;
  }
  // One test ends with a 1x1 screen, which must not leak into tests outside this fixture.
  void TearDown() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  Engine engine;
  // Both objects belong to the scene, so these pointers are valid only while the engine lives.
  GameObject* object = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraProjection, KnownPointsInFrontLandOnTheirPixels) {
  const float wide = 16.f / 9.f;
  struct Case {
    Vector3 world;
    Vector3 screen;
  };
  // Pixels count from the bottom-left corner and z keeps the depth in world units. For the last
  // corner, depth 5 gives a half-height of 5 and a half-width of 5 * 16/9, so the point sits at -1
  // on both axes, which is pixel (0, 0).
  const Case cases[] = {
      {{0, 0, 10}, {640, 360, 10}},          // centre
      {{0, 10, 10}, {640, 720, 10}},         // top edge
      {{0, -5, 10}, {640, 180, 10}},         // half-way down
      {{10 * wide, 0, 10}, {1280, 360, 10}}, // right edge
      {{-5 * wide, -5, 5}, {0, 0, 5}},       // bottom-left corner, nearer
      {{0, 0, 0.001f}, {640, 360, 0.001f}},  // just in front of the lens
  };
  for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
}

TEST_F(CameraProjection, FollowsTheCameraPoseAndReportsDepthAlongItsForward) {
  object->transform().SetPosition({5, 2, 0});
  object->transform().SetRotation(Euler(0, 90, 0));  // looks along +x
  ExpectNear(camera->WorldToScreenPoint({15, 2, 0}), {640, 360, 10});
  // Right of a camera looking along +x is -z.
  ExpectNear(camera->WorldToScreenPoint({15, 2, -10 * 16.f / 9.f}), {1280, 360, 10});
}

TEST_F(CameraProjection, PointsBehindHaveNegativeDepthAndFiniteMirroredPixels) {
  // Dividing by the negative depth flips the signs: y is 3 / -10 = -0.3 of the half-height, so 360
  // - 108 = 252, and x comes to 568. Callers must test z before they trust the pixel.
  const Vector3 behind = camera->WorldToScreenPoint({2, 3, -10});
  EXPECT_NEAR(behind.z, -10.f, 1e-4f);
  // Mirrored through the centre, as a projective camera gives them.
  EXPECT_LT(behind.x, 640.f);
  EXPECT_LT(behind.y, 360.f);
  // Depth 0 would mean a division by zero, so the projection has to guard it and still return
  // finite pixels.
  const Vector3 onPlane = camera->WorldToScreenPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
  EXPECT_FLOAT_EQ(onPlane.z, 0.f);
}

TEST_F(CameraProjection, ScreenPointsGoBackToTheWorldAndRaysStartOnTheNearPlane) {
  object->transform().SetPosition({1, 2, 3});
  object->transform().SetRotation(Euler(20, -30, 0));
  const Vector3 world{4, -1, 20};
  const Vector3 screen = camera->WorldToScreenPoint(world);
  // The round trip works because z carries the depth; x and y alone would give only a ray.
  ExpectNear(camera->ScreenToWorldPoint(screen), world);

  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  // Measured along forward, not as a plain distance: away from the screen centre the origin is
  // farther than nearClipPlane from the camera.
  EXPECT_NEAR(glm::dot(ray.origin - object->transform().position(), object->transform().forward()),
              camera->nearClipPlane, 1e-4f);
  EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
  // The ray passes through the projected point.
  const Vector3 toWorld = world - ray.origin;
  // With a unit direction, the length of the cross product is the point's distance from the ray.
  EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.f, 1e-3f);
}

TEST_F(CameraProjection, OutputSizeComesFromTheTargetTextureOrTheScreen) {
  Screen::SetResolution(1000, 500);
  EXPECT_EQ(camera->pixelWidth(), 1000);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 4}), {500, 250, 4});

  // The texture now takes precedence over the 1000x500 screen. At depth 4 a square view reaches 4
  // to the right, so that point lands on x = 256.
  camera->targetTexture = std::make_shared<RenderTexture>(256, 256);
  EXPECT_EQ(camera->pixelHeight(), 256);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.f);
  ExpectNear(camera->WorldToScreenPoint({4, 0, 4}), {256, 128, 4});

  // An aspect set by hand wins over the texture's until ResetAspect.
  camera->SetAspect(2.f);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 1.f);

  // Sizes are raised to at least 1, so the aspect never divides by zero.
  Screen::SetResolution(0, -3);  // a minimised window
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST_F(CameraProjection, MatricesAgreeWithTheProjection) {
  object->transform().SetPosition({1, 2, 3});
  object->transform().SetRotation(Euler(10, 40, 0));
  const Vector3 world{6, 1, 12};
  // Read from right to left: world to camera space, then to clip space. Dividing by w gives -1 to
  // 1, which the checks below stretch to pixels.
  const Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(world, 1.f);
  const Vector3 screen = camera->WorldToScreenPoint(world);
  EXPECT_NEAR((clip.x / clip.w + 1.f) * 0.5f * 1280.f, screen.x, 1e-2f);
  EXPECT_NEAR((clip.y / clip.w + 1.f) * 0.5f * 720.f, screen.y, 1e-2f);
  // The w of the clip position is the depth along forward, the same number WorldToScreenPoint
  // returns as z.
  EXPECT_NEAR(clip.w, screen.z, 1e-4f);
}

TEST(Cameras, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& other = engine.scene().CreateObject("Other");
  // Created first but untagged, so it must not be chosen.
  other.AddComponent<Camera>();
  GameObject& first = engine.scene().CreateObject("First");
  first.SetTag("MainCamera");
  Camera& firstCamera = first.AddComponent<Camera>();
  GameObject& second = engine.scene().CreateObject("Second");
  second.SetTag("MainCamera");
  Camera& secondCamera = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &firstCamera);
  // No frame runs between these changes and the checks, so main() has to reflect the current state
  // at once.
  firstCamera.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &secondCamera);
  second.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Cameras, RenderOrderFollowsDepthThenCreation) {
  Engine engine;
  auto make = [&](const char* name, float depth) -> Camera& {
    Camera& c = engine.scene().CreateObject(name).AddComponent<Camera>();
    c.depth = depth;
    return c;
  };
  Camera& late = make("Late", 5);
  Camera& early = make("Early", -1);
  Camera& tie = make("Tie", 5);
  Camera& off = make("Off", 0);
  off.SetEnabled(false);
  // Late and Tie share depth 5, so creation order decides; Off is left out although its depth
  // would place it second.
  EXPECT_EQ(Camera::RenderOrder(engine.scene()), (std::vector<Camera*>{&early, &late, &tie}));
}

TEST(Cameras, SceneSettingsIncludingATargetTextureByPath) {
  // The texture path in the scene is resolved against this root, so it must be set before the
  // build.
  Resources::SetRoot(SNIPER_TEST_DATA);
  Engine engine;
  const auto scene = nlohmann::json::parse(R"({"objects": [{"name": "Scope", "components": [
      {"type": "Camera", "fieldOfView": 20, "nearClipPlane": 0.05, "farClipPlane": 500, "depth": 2,
       "depthTextureMode": 1, "targetTexture": "camera/LensTarget"}]}]})");
  SceneBuilder(engine.scene(), "scope scene").Build(scene);
  const Camera* camera = engine.scene().FindObjectOfType<Camera>();
  ASSERT_TRUE(camera);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 20.f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.05f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 500.f);
  EXPECT_FLOAT_EQ(camera->depth, 2.f);
  EXPECT_TRUE(camera->rendersDepthTexture());
  ASSERT_TRUE(camera->targetTexture);
  // Loading the path again must give the same object, not an equal copy, so that what one camera
  // draws is what other users of the texture see.
  EXPECT_EQ(camera->targetTexture, Resources::Load<RenderTexture>("camera/LensTarget"));
  EXPECT_EQ(camera->pixelWidth(), 512);
  EXPECT_EQ(camera->pixelHeight(), 256);
  Resources::SetRoot(SNIPER_ASSETS_DIR);
}

// A component that asks for a pass through its own material when its camera has drawn.
class TintPass : public Component {
 public:
  std::shared_ptr<Material> material = std::make_shared<Material>("Tint");
  int calls = 0;

 protected:
  void OnAfterRender(Camera& camera) override {
    ++calls;
    // Counts only while a collection is open for this camera, which is the case during
    // RaiseAfterRender.
    Graphics::Blit(camera, material);
  }
};

TEST(Cameras, AfterRenderRaisesHooksAndCollectsTheImagePassesInOrder) {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Camera");
  Camera& camera = object.AddComponent<Camera>();
  auto& night = object.AddComponent<ImageEffect>();
  night.effectMaterial = std::make_shared<Material>("NightVision");
  auto& tint = object.AddComponent<TintPass>();
  object.AddComponent<ImageEffect>();  // no material: no pass

  // No collection is open, so RaiseAfterRender opens one itself and returns its passes, in the
  // order the components were added.
  EXPECT_EQ(camera.RaiseAfterRender(), (std::vector<std::shared_ptr<Material>>{night.effectMaterial, tint.material}));
  EXPECT_EQ(tint.calls, 1);

  night.SetEnabled(false);
  EXPECT_EQ(camera.RaiseAfterRender(), (std::vector<std::shared_ptr<Material>>{tint.material}));

  // A pass asked outside a render, or for another camera, is dropped.
  Camera& other = engine.scene().CreateObject("Other").AddComponent<Camera>();
  Graphics::Blit(camera, tint.material);
  tint.SetEnabled(false);
  // Both effects are disabled by now, so anything returned here could only be left over from the
  // Blit above.
  EXPECT_TRUE(camera.RaiseAfterRender().empty());
  Graphics::BeginPasses(other);
  Graphics::Blit(camera, tint.material);
  EXPECT_TRUE(Graphics::EndPasses().empty());

  // A renderer that opens the collection itself receives the passes from it.
  night.SetEnabled(true);
  Graphics::BeginPasses(camera);
  // As the caller opened the collection, the passes stay in it for EndPasses and the return value
  // is empty.
  EXPECT_TRUE(camera.RaiseAfterRender().empty());
  EXPECT_EQ(Graphics::EndPasses(), (std::vector<std::shared_ptr<Material>>{night.effectMaterial}));
}

TEST(Cameras, FieldOfViewTweensOnScaledTimeAndStopsWithItsCamera) {
  Engine engine;
  GameObject& scope = engine.scene().CreateObject("Scope");
  Camera& camera = scope.AddComponent<Camera>();
  // From 60 to 20 degrees in 30 frames is about 1.33 degrees a frame, so the tolerance of 0.5
  // around the half-way value of 40 notices a single frame too many or too few.
  DOFieldOfView(camera, 20.f, 0.5f)->SetEase(Ease::Linear);
  engine.Run(15);  // a quarter second
  EXPECT_NEAR(camera.fieldOfView, 40.f, 0.5f);
  Time::SetTimeScale(0.f);
  engine.Run(30);
  Time::SetTimeScale(1.f);
  EXPECT_NEAR(camera.fieldOfView, 40.f, 0.5f);
  // Killed mid-way, the lens keeps what it reached (the scope's zoom when the aim leaves).
  EXPECT_EQ(Tweens::Kill(camera), 1);
  const float reached = camera.fieldOfView;
  engine.Run(30);
  EXPECT_FLOAT_EQ(camera.fieldOfView, reached);

  // The handle is kept because the tween must be queried after its camera is gone.
  const TweenHandle zoomOut = DOFieldOfView(camera, 60.f, 1.f);
  engine.scene().Destroy(scope);
  engine.Run(5);  // the tween stops with its camera, nothing is touched after
  EXPECT_FALSE(zoomOut->IsActive());
}

}  // namespace
}  // namespace platform
