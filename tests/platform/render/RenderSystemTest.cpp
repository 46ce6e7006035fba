// The render system's order of work and the scene walk, with the headless renderer.
#include <algorithm>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImageEffect.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/render/Pose.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneExtract.h"

namespace platform::testing {
namespace {

// Records the cameras in the order the renderer is handed them.
class RecordingRenderer : public HeadlessRenderer {
 public:
  // The flag goes straight to the headless base, which does the rest of the work; this class adds
  // only the list of names.
  RecordingRenderer() : HeadlessRenderer(true) {}
  // The name is noted before the view is handed on, and the base call has to stay so that the
  // headless renderer still does its own work for the camera.
  void DrawCamera(const CameraView& view) override {
    order.push_back(view.camera->gameObject().name());
    HeadlessRenderer::DrawCamera(view);
  }
  // Grows across frames and is not emptied by a new one, so a test that steps twice must clear it
  // to see the second frame alone.
  std::vector<std::string> order;
};

// Notes its camera's after-render moment.
class AfterRenderProbe : public Component {
 public:
  // Borrowed, and used without a null check: set it right after AddComponent, before the first
  // Step. It points at a local of the test body, which dies before the fixture's engine_, so no
  // frame may run after the body ends.
  std::vector<std::string>* log = nullptr;

 protected:
  void OnAfterRender(Camera& camera) override { log->push_back("after " + camera.gameObject().name()); }
};

class Rendering : public RenderScene {
 protected:
  // The reference is taken before the move because the unique_ptr is empty afterwards. The
  // renderer itself stays where it is on the heap, so the reference holds for as long as the
  // engine keeps it.
  RecordingRenderer& Install() {
    auto renderer = std::make_unique<RecordingRenderer>();
    RecordingRenderer& ref = *renderer;
    RenderSystem::Install(engine_, std::move(renderer));
    return ref;
  }
};

// The cameras are made in the order Overlay, Main, Scope, so creation order cannot give the
// expected result. Nor can depth alone: Scope has the greatest, 10, and would come last, yet its
// target texture puts it first. Main at -1 then comes before Overlay at 5.
TEST_F(Rendering, TextureCamerasDrawFirstThenScreenCamerasByDepthEachFollowedByItsAfterRender) {
  RecordingRenderer& renderer = Install();
  std::vector<std::string> log;
  Camera& overlay = MakeCamera("Overlay");
  overlay.depth = 5.f;
  Camera& main = MakeCamera("Main");
  main.depth = -1.f;
  Camera& scope = MakeCamera("Scope");
  scope.depth = 10.f;
  scope.targetTexture = std::make_shared<RenderTexture>(32, 32);
  Camera& off = MakeCamera("Off");
  off.SetEnabled(false);
  // Off gets no probe, so the log says nothing of it; its absence is shown by the renderer's list.
  for (Camera* camera : {&overlay, &main, &scope}) camera->gameObject().AddComponent<AfterRenderProbe>().log = &log;
  engine_.Step(1.f / 60.f);
  EXPECT_EQ(renderer.order, (std::vector<std::string>{"Scope", "Main", "Overlay"}));
  EXPECT_EQ(log, (std::vector<std::string>{"after Scope", "after Main", "after Overlay"}));
}

// A menu's opaque picture over the whole screen hides the level: the screen's cameras are
// not drawn, yet their after-render moments still come; a texture camera still draws.
TEST_F(Rendering, AnOpaquePictureOverTheWholeScreenLeavesTheScreensCamerasUndrawn) {
  RecordingRenderer& renderer = Install();
  std::vector<std::string> log;
  Camera& main = MakeCamera("Main");
  Camera& scope = MakeCamera("Scope");
  scope.targetTexture = std::make_shared<RenderTexture>(32, 32);
  for (Camera* camera : {&main, &scope}) camera->gameObject().AddComponent<AfterRenderProbe>().log = &log;
  GameObject& canvas = MakeCanvas();
  // The rectangle runs from 0, 0 to 320 x 240, exactly the fixture's screen, and its alpha is 1.
  // Both matter: below, an alpha of 0.9 at the same size is enough to bring Main back.
  Image& picture = MakeImage(canvas, "Menu picture", {0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight)},
                             {0.2f, 0.3f, 0.4f, 1.f});
  engine_.Step(1.f / 60.f);
  EXPECT_EQ(renderer.order, (std::vector<std::string>{"Scope"}));
  EXPECT_EQ(log, (std::vector<std::string>{"after Scope", "after Main"}));
  // Faded, it lets the level show through again.
  picture.color.a = 0.9f;
  // Without this the list would read Scope, Scope, Main. The log is left to grow, as it is not
  // compared again.
  renderer.order.clear();
  engine_.Step(1.f / 60.f);
  EXPECT_EQ(renderer.order, (std::vector<std::string>{"Scope", "Main"}));
}

TEST_F(Rendering, ImageEffectsBecomePassesAndHeadlessRunsStillRaiseThem) {
  Camera& camera = MakeCamera();
  auto& effect = camera.gameObject().AddComponent<ImageEffect>();
  effect.effectMaterial = std::make_shared<Material>("Night", "NightVision");
  // The default renderer walks nothing but still runs the after-render moments.
  engine_.GetSystem<RenderSystem>();
  engine_.Step(1.f / 60.f);
  // Casting the address gives null on a mismatch, where casting the reference would throw, so the
  // assertion below can end the test before the counts are read.
  const auto* headless = dynamic_cast<HeadlessRenderer*>(&engine_.GetSystem<RenderSystem>().renderer());
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(headless->counts().passes, 1);
  effect.SetEnabled(false);
  engine_.Step(1.f / 60.f);
  EXPECT_EQ(headless->counts().passes, 1);
  // The counts add up over frames. Two cameras after two steps show that the second frame did draw
  // its camera, so the pass count staying at 1 comes from the disabled effect and not from an idle
  // frame.
  EXPECT_EQ(headless->counts().cameras, 2);
}

// The camera sits at the origin looking along +Z, so a shape's view depth is its z. Near glass is
// made first, and creation order would give 2 then 8 where 8 then 2 is expected. Hidden and
// Disabled stand exactly where Solid does, so only their being switched off can keep them out.
TEST_F(Rendering, ViewHoldsVisibleMeshesWithSeeThroughOnesBackToFront) {
  Camera& camera = MakeCamera();
  MakeShape("Solid", PrimitiveType::Box, {0.f, 0.f, 5.f}, Unlit(Color::White()));
  auto glass = Unlit({1.f, 1.f, 1.f, 0.5f});
  MakeShape("Near glass", PrimitiveType::Quad, {0.f, 0.f, 2.f}, glass);
  MakeShape("Far glass", PrimitiveType::Quad, {0.f, 0.f, 8.f}, glass);
  MakeShape("Hidden", PrimitiveType::Box, {0.f, 0.f, 5.f}, Unlit(Color::White())).gameObject().SetActive(false);
  MakeShape("Disabled", PrimitiveType::Box, {0.f, 0.f, 5.f}, Unlit(Color::White())).SetEnabled(false);
  const CameraView view = ExtractView(engine_.scene(), camera);
  // The sizes are asserted, not merely expected, because the lines below index into the list.
  ASSERT_EQ(view.opaque.size(), 1u);
  ASSERT_EQ(view.transparent.size(), 2u);
  EXPECT_FLOAT_EQ(view.transparent[0].viewDepth, 8.f);
  EXPECT_FLOAT_EQ(view.transparent[1].viewDepth, 2.f);
}

TEST_F(Rendering, ViewLeavesOutShapesWhollyOutsideTheCamera) {
  Camera& camera = MakeCamera();  // 60 degrees tall, 4:3, from 0.3 m to 1000 m along +Z
  const struct {
    const char* name;
    Vector3 position;
    bool seen;
  } cases[] = {
      {"ahead", {0.f, 0.f, 5.f}, true},
      {"behind", {0.f, 0.f, -5.f}, false},
      {"far to the right", {50.f, 0.f, 5.f}, false},
      {"straddling the left edge", {-4.2f, 0.f, 5.f}, true},  // the edge is at x = -3.85
      {"above", {0.f, 20.f, 5.f}, false},
      {"past the far plane", {0.f, 0.f, 1002.f}, false},
      {"around the near plane", {0.f, 0.f, 0.f}, true},
  };
  for (const auto& c : cases) MakeShape(c.name, PrimitiveType::Box, c.position, Unlit(Color::White()));
  const CameraView view = ExtractView(engine_.scene(), camera);
  std::vector<Vector3> seen;
  // A draw is recognised by its model matrix's translation, compared exactly, so every case needs
  // a position of its own.
  for (const MeshDraw& draw : view.opaque) seen.push_back(Vector3(draw.model[3]));
  for (const auto& c : cases)
    EXPECT_EQ(std::find(seen.begin(), seen.end(), c.position) != seen.end(), c.seen) << c.name;
}

TEST_F(Rendering, AMarkedShapeJustOutsideTheViewStaysForItsOutline) {
  Camera& camera = MakeCamera();
  // Wholly right of the view's edge (x = 3.85 at 5 m, where a pixel is 2.4 cm wide).
  auto& marked = MakeShape("Marked", PrimitiveType::Box, {5.2f, 0.f, 5.f}, Unlit(Color::White()));
  auto& highlight = marked.gameObject().AddComponent<OutlineHighlight>();
  // The box's near side is at x = 4.7, about 0.85 m beyond the edge at 5 m. Forty pixels of 2.4 cm
  // reach 0.96 m and bring the outline into view; the two pixels tried next reach only 5 cm.
  highlight.width = 40.f;
  EXPECT_EQ(ExtractView(engine_.scene(), camera).opaque.size(), 1u);
  highlight.width = 2.f;
  EXPECT_EQ(ExtractView(engine_.scene(), camera).opaque.size(), 0u);
}

TEST_F(Rendering, HighlightOutlinesTheObjectAndItsChildrenUntilSwitchedOff) {
  Camera& camera = MakeCamera();
  auto& body = MakeShape("Soldier", PrimitiveType::Capsule, {0.f, 0.f, 5.f}, Unlit(Color::White()));
  auto& head = MakeShape("Head", PrimitiveType::Sphere, {0.f, 1.f, 5.f}, Unlit(Color::White()));
  head.transform().SetParent(&body.transform());
  // Only the body carries the highlight; the head can get its outline and width only through being
  // the body's child.
  auto& highlight = body.gameObject().AddComponent<OutlineHighlight>();
  highlight.width = 3.f;
  CameraView view = ExtractView(engine_.scene(), camera);
  ASSERT_EQ(view.opaque.size(), 2u);
  for (const MeshDraw& draw : view.opaque) {
    EXPECT_TRUE(draw.outlined);
    EXPECT_FLOAT_EQ(draw.outlineWidth, 3.f);
  }
  highlight.SetEnabled(false);
  // The outline flags were copied into the earlier view's draws, so the scene is walked again to
  // see the change.
  view = ExtractView(engine_.scene(), camera);
  for (const MeshDraw& draw : view.opaque) EXPECT_FALSE(draw.outlined);
}

// CrouchAim holds a word that alone means Standing, and must still come out as Crouched. The empty
// name falls back to Standing.
TEST(Pose, StateNamesPickThePose) {
  const std::pair<const char*, BodyPose> cases[] = {
      {"Idle", BodyPose::Standing},     {"Aim", BodyPose::Standing},     {"Walk", BodyPose::Walking},
      {"RunForward", BodyPose::Running}, {"CrouchAim", BodyPose::Crouched}, {"Die", BodyPose::Dying},
      {"HeadshotDeath", BodyPose::Dying}, {"", BodyPose::Standing}};
  for (const auto& [name, pose] : cases) EXPECT_EQ(PoseOfState(name), pose) << name;
}

TEST(Pose, DyingFallsBackwardsFlatByHalfTheClipAndCrouchingLowers) {
  // With w = 0 the matrix's translation drops out, leaving only what the pose does to the body's
  // upward direction.
  const auto up = [](BodyPose pose, float t) { return Vector3(PoseMatrix(pose, t) * Vector4(0.f, 1.f, 0.f, 0.f)); };
  EXPECT_NEAR(up(BodyPose::Dying, 0.f).y, 1.f, 1e-5f);
  const Vector3 lying = up(BodyPose::Dying, 0.5f);
  EXPECT_NEAR(lying.y, 0.f, 1e-5f);
  EXPECT_NEAR(lying.z, -1.f, 1e-5f);  // the head ends up behind: it fell backwards
  EXPECT_NEAR(up(BodyPose::Dying, 1.f).z, -1.f, 1e-5f);
  EXPECT_NEAR(up(BodyPose::Crouched, 0.f).y, 2.f / 3.f, 1e-5f);
  const Matrix4 standing = PoseMatrix(BodyPose::Standing, 0.3f);
  // Compared exactly and at a time other than 0, so a standing body must not be moved at all, even
  // slightly.
  EXPECT_EQ(standing, Matrix4(1.f));
}

}  // namespace
}  // namespace platform::testing
