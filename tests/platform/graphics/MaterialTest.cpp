/*
 * Checks materials from file to renderer: what a material file sets, who shares the result, and
 * what is reported when a file is wrong. Loading a path twice gives the same object, so a change
 * made through one holder shows on all of them, and the revision counter tells a reader that
 * something changed. A renderer keeps to the shared material until it is asked for its own, and
 * from then on changes to that copy stay with it. The fixture sets the resource root to the test
 * data and back, since it is shared by the process.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

class Materials : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(SNIPER_TEST_DATA); }
  void TearDown() override { Resources::SetRoot(SNIPER_ASSETS_DIR); }
};

TEST_F(Materials, FileSetsColoursKeywordsTexturesAndOpacity) {
  const auto glow = Resources::Load<Material>("graphics/Glow");
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->name(), "Glow");
  EXPECT_EQ(glow->shader(), "Standard");
  EXPECT_EQ(glow->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));  // "opacity" sets the alpha
  EXPECT_FLOAT_EQ(glow->opacity(), 0.5f);
  EXPECT_EQ(glow->emissionColor(), Color(1.f, 128.f / 255.f, 0.f, 1.f));
  EXPECT_EQ(glow->GetColor("_RimColor"), Color::White());
  EXPECT_TRUE(glow->IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(glow->IsKeywordEnabled("_NORMALMAP"));
  ASSERT_TRUE(glow->mainTexture());
  EXPECT_EQ(glow->mainTexture()->width(), 2);
  // The lens shows the very render texture a camera names by the same path.
  EXPECT_EQ(glow->renderTexture(), Resources::Load<RenderTexture>("graphics/Lens"));
  // Filling a material from its file does not count as a change, so revisions start at 0.
  EXPECT_EQ(glow->revision(), 0);

  const auto plain = Resources::Load<Material>("graphics/Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->color(), Color::White());
  EXPECT_EQ(plain->emissionColor(), Color::Black());
  EXPECT_TRUE(plain->keywords().empty());
  EXPECT_FALSE(plain->mainTexture());
}

// The revision counts real changes: colour 1, keyword off 2, the repeated switch-off none, keyword
// on 3, opacity 4. The counts hold only if Glow is as loaded when the test begins.
TEST_F(Materials, ChangesShowOnEverySharerAndBumpTheRevision) {
  const auto first = Resources::Load<Material>("graphics/Glow");
  const auto second = Resources::Load<Material>("graphics/Glow");
  // The same object and not merely an equal one, which is why the edits through first are read
  // back through second.
  EXPECT_EQ(first, second);
  // What the night-vision switch-off does to a night object's material.
  first->SetColor(Material::kEmissionColor, Color(0, 0, 0, 1));
  first->DisableKeyword("_EMISSION");
  EXPECT_EQ(second->emissionColor(), Color::Black());
  EXPECT_FALSE(second->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(second->revision(), 2);
  first->DisableKeyword("_EMISSION");  // already off: nothing changes
  EXPECT_EQ(second->revision(), 2);
  first->EnableKeyword("_EMISSION");
  first->SetOpacity(1.7f);  // clamped
  EXPECT_FLOAT_EQ(second->opacity(), 1.f);
  EXPECT_EQ(second->revision(), 4);
}

TEST_F(Materials, BadFilesLoadAsNullWithOneLineNamingFileAndProblem) {
  // A resource path without its extension, and a piece of text that the message must contain.
  struct Case {
    const char* path;
    const char* problem;
  };
  const Case cases[] = {
      {"graphics/BadUnknownKey", "unknown key \"shininess\""},
      {"graphics/BadColor", "\"color\""},
      {"graphics/BadJson", "not valid JSON"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Resources::Load<Material>(c.path)) << c.path;
    const std::string error = ::testing::internal::GetCapturedStderr();
    // The message names the file with the .json that the caller left out.
    EXPECT_NE(error.find(std::string(c.path) + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  }
  // A file that is not there gives null as well, like one that cannot be read.
  EXPECT_FALSE(Resources::Load<Material>("graphics/NoSuchMaterial"));

  // A missing picture is reported, and the material still loads.
  ::testing::internal::CaptureStderr();
  const auto untextured = Resources::Load<Material>("graphics/MissingTexture");
  const std::string warning = ::testing::internal::GetCapturedStderr();
  // A missing picture is milder than a bad key or colour: the material is still usable, with no
  // main texture.
  ASSERT_TRUE(untextured);
  EXPECT_FALSE(untextured->mainTexture());
  EXPECT_NE(warning.find("graphics/NoSuchPicture"), std::string::npos) << warning;
}

TEST_F(Materials, RenderTexturesLoadWithPositiveSizesOnly) {
  const auto lens = Resources::Load<RenderTexture>("graphics/Lens");
  ASSERT_TRUE(lens);
  EXPECT_EQ(lens->width(), 256);
  EXPECT_EQ(lens->height(), 128);
  // Width over height: 256 / 128 = 2.
  EXPECT_FLOAT_EQ(lens->aspect(), 2.f);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(Resources::Load<RenderTexture>("graphics/BadLens"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("positive"), std::string::npos);
  // A size made in code is raised to at least 1, whereas a file with a bad size is refused.
  EXPECT_EQ(RenderTexture(0, -1).width(), 1);
}

TEST_F(Materials, RenderersShareMaterialsUntilOneAsksForItsOwnCopy) {
  Engine engine;
  // The three objects name their materials under different keys: a list in "materials", one in
  // "sharedMaterial" and a list in "sharedMaterials". All end up in the renderer's shared
  // materials.
  const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Crate", "components": [{"type": "MeshRenderer", "primitive": "box",
        "materials": ["graphics/Glow", "graphics/Plain"]}]},
      {"name": "Barrel", "components": [{"type": "MeshRenderer", "primitive": "cylinder", "size": [1, 2, 1],
        "sharedMaterial": "graphics/Glow"}]},
      {"name": "Soldier", "components": [{"type": "SkinnedMeshRenderer", "primitive": "capsule", "rig": "Soldier",
        "sharedMaterials": ["graphics/Plain"]}]}]})");
  SceneBuilder(engine.scene(), "renderer scene").Build(scene);
  auto* crate = engine.scene().Find("Crate")->GetComponent<MeshRenderer>();
  auto* barrel = engine.scene().Find("Barrel")->GetComponent<MeshRenderer>();
  auto* soldier = engine.scene().Find("Soldier")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(crate && barrel && soldier);
  const auto glow = Resources::Load<Material>("graphics/Glow");
  ASSERT_EQ(crate->sharedMaterials().size(), 2u);
  EXPECT_EQ(crate->sharedMaterial(), glow);
  EXPECT_EQ(barrel->sharedMaterial(), glow);
  EXPECT_EQ(barrel->primitive, PrimitiveType::Cylinder);
  EXPECT_EQ(barrel->size, Vector3(1, 2, 1));
  EXPECT_EQ(soldier->primitive, PrimitiveType::Capsule);
  EXPECT_EQ(soldier->rig, "Soldier");
  // Skinned renderers are found apart from mesh renderers (night objects list both kinds).
  EXPECT_EQ(engine.scene().FindObjectsOfType<MeshRenderer>().size(), 2u);
  // Asking for the base type finds both kinds: the crate and the barrel plus the soldier.
  EXPECT_EQ(engine.scene().FindObjectsOfType<Renderer>().size(), 3u);

  // The first call makes the copy and later calls return the same one, so a caller may ask each
  // time without losing earlier changes.
  const auto own = barrel->material();
  EXPECT_NE(own, glow);
  EXPECT_EQ(barrel->material(), own);  // made once
  own->SetColor(Color::Red());
  // Colouring the copy leaves the shared material as it was, and the crate still uses that one.
  EXPECT_NE(glow->color(), Color::Red());
  EXPECT_EQ(crate->sharedMaterial(), glow);

  // Swapping the first slot (the reticle's green and red).
  const auto plain = Resources::Load<Material>("graphics/Plain");
  // Replaces slot 0 only; the list keeps its length and its second material.
  crate->SetSharedMaterial(plain);
  EXPECT_EQ(crate->sharedMaterials()[0], plain);
  EXPECT_EQ(crate->sharedMaterials().size(), 2u);
}

TEST_F(Materials, UnknownPrimitiveIsASceneError) {
  Engine engine;
  const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Odd", "components": [{"type": "MeshRenderer", "primitive": "teapot"}]}]})");
  // Caught by hand and not with EXPECT_THROW, because the message is checked as well: it must name
  // the scene label given to the builder, the object and the rejected value.
  try {
    SceneBuilder(engine.scene(), "odd scene").Build(scene);
    // Reached only if Build returns normally, which makes the test fail instead of passing without
    // a check.
    FAIL() << "built a teapot";
  } catch (const SceneLoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("odd scene"), std::string::npos) << message;
    EXPECT_NE(message.find("Odd"), std::string::npos) << message;
    EXPECT_NE(message.find("teapot"), std::string::npos) << message;
  }
  // A failed build leaves nothing behind, not even the object whose component was at fault.
  EXPECT_EQ(engine.scene().Find("Odd"), nullptr);
}

}  // namespace
}  // namespace platform
