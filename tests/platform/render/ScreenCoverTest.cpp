// The raised scope's mask and lens fill the main view, so the level behind them is not
// listed for drawing; anything that leaves a gap (a mask that does not fill the view, a
// lens that does not fill the opening, either one put away) keeps the level listed.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestScene.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SceneExtract.h"
#include "platform/render/ScreenCover.h"
#include "platform/resources/Texture.h"

namespace platform::testing {
namespace {

// A black picture of `side` texels, clear inside the square from `from` to `to`.
std::shared_ptr<Texture> FramePicture(int side, int from, int to) {
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] = x >= from && x < to && y >= from && y < to ? 0 : 255;
  return std::make_shared<Texture>(side, side, std::move(rgba), "Frame");
}

// The game's scope, smaller: the lens 0.12 m before the eye, 0.09 m across, and the mask
// just before it, 0.3 m across with an opening of about 0.05 m; a soldier far off and the
// tip of a barrel between the eye and the scope.
struct Scope {
  Engine engine;
  Camera* camera = nullptr;
  MeshRenderer *lens = nullptr, *mask = nullptr, *soldier = nullptr, *tip = nullptr;

  MeshRenderer& Shape(const char* name, PrimitiveType type, Vector3 at, std::shared_ptr<Material> material, Vector3 size) {
    return AddShape(engine.scene(), name, type, at, std::move(material), size);
  }

  Scope() {
    GameObject& eye = engine.scene().CreateObject("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    camera = &eye.AddComponent<Camera>();
    camera->nearClipPlane = 0.05f;  // as the player's, which carries its rifle close
    auto maskMaterial = UnlitMaterial(Color::White());
    maskMaterial->SetMainTexture(FramePicture(64, 27, 37));
    lens = &Shape("Lens", PrimitiveType::Quad, {0.f, 0.f, 0.12f}, UnlitMaterial({1.f, 0.f, 0.f, 1.f}), {0.09f, 0.09f, 1.f});
    mask = &Shape("Mask", PrimitiveType::Quad, {0.f, 0.f, 0.119f}, maskMaterial, {0.3f, 0.3f, 1.f});
    for (MeshRenderer* part : {lens, mask}) part->transform().SetParent(&camera->transform(), true);
    soldier = &Shape("Soldier", PrimitiveType::Capsule, {0.f, 0.f, 40.f}, UnlitMaterial({0.f, 1.f, 0.f, 1.f}), Vector3(1.f));
    tip = &Shape("Barrel tip", PrimitiveType::Box, {0.f, 0.f, 0.08f}, UnlitMaterial(Color::Black()), Vector3(0.01f));
  }

  bool Listed(const MeshRenderer& shape) {
    const CameraView view = ExtractView(engine.scene(), *camera);
    for (const auto* list : {&view.opaque, &view.transparent})
      for (const MeshDraw& draw : *list)
        if (Vector3(draw.model[3]) == shape.transform().position()) return true;
    return false;
  }
};

using ScreenCover = RenderScene;

TEST_F(ScreenCover, TheLevelBehindARaisedScopeIsNotListed) {
  const struct {
    const char* scope;
    std::function<void(Scope&)> change;
    bool levelListed;
  } cases[] = {
      {"at the eye", [](Scope&) {}, false},
      {"lens put away", [](Scope& s) { s.lens->gameObject().SetActive(false); }, true},
      {"mask put away", [](Scope& s) { s.mask->gameObject().SetActive(false); }, true},
      {"lens switched off", [](Scope& s) { s.lens->SetEnabled(false); }, true},
      {"mask smaller than the view", [](Scope& s) { s.mask->size = Vector3(0.1f, 0.1f, 1.f); }, true},
      {"lens smaller than the opening", [](Scope& s) { s.lens->size = Vector3(0.03f, 0.03f, 1.f); }, true},
      {"lens beside the opening", [](Scope& s) { s.lens->transform().SetLocalPosition({0.03f, 0.f, 0.12f}); }, true},
      {"mask faded", [](Scope& s) { s.mask->sharedMaterials()[0]->SetOpacity(0.9f); }, true},
      {"the mask behind the eye", [](Scope& s) { s.mask->transform().SetLocalPosition({0.f, 0.f, -0.119f}); }, true},
      {"the scope nearer than the camera draws",
       [](Scope& s) { s.camera->nearClipPlane = 0.13f; s.tip->transform().SetPosition({0.f, 0.f, 0.2f}); }, true},
      {"a scope carried by another object", [](Scope& s) {
         for (MeshRenderer* part : {s.lens, s.mask}) part->transform().SetParent(nullptr, true);
       }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    Scope scope;
    c.change(scope);
    EXPECT_EQ(scope.Listed(*scope.soldier), c.levelListed);
    // What lies before the scope still shows, and so do the scope's own parts.
    EXPECT_TRUE(scope.Listed(*scope.tip));
    if (!c.levelListed) {
      EXPECT_TRUE(scope.Listed(*scope.mask));
      EXPECT_TRUE(scope.Listed(*scope.lens));
    }
  }
}

// The opening is where the picture lets anything through; a wholly opaque picture has
// none, an empty one cannot be read.
TEST(PictureOpenings, AreTheBoundsOfTheClearTexels) {
  PictureOpening opening;
  ASSERT_TRUE(OpeningOf(*FramePicture(64, 27, 37), opening));
  EXPECT_FLOAT_EQ(opening.min.x, 27.f / 64.f);
  EXPECT_FLOAT_EQ(opening.max.y, 37.f / 64.f);
  ASSERT_TRUE(OpeningOf(*FramePicture(8, 0, 8), opening));
  EXPECT_EQ(opening.min, Vector2(0.f));
  EXPECT_EQ(opening.max, Vector2(1.f));
  ASSERT_TRUE(OpeningOf(*FramePicture(8, 0, 0), opening));
  EXPECT_GT(opening.min.x, opening.max.x);
  EXPECT_FALSE(OpeningOf(Texture(0, 0, {}), opening));
}

}  // namespace
}  // namespace platform::testing
