// Night vision of MOUNTAIN_COUCH levels: the image effects, the muddy ground and the night
// objects' emission, switched by the player, and switched off on leaving the level.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "flow/LoadingManager.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "player/HealthPlayerController.h"
#include "player/NightVisionImageEffect.h"
#include "player/NocturneObject.h"

using namespace player_test;
using game::NightVisionImageEffect;
using game::NocturneObject;
using platform::Color;
using platform::GameObject;
using platform::Material;

namespace {

// The alpha of 1 matters, because IsDark compares the whole colour: black with another alpha would
// not count as dark.
const Color kBlack{0.f, 0.f, 0.f, 1.f};

// Sets both halves of a glow, the emission colour and the keyword that turns emission on, since
// switching off must clear both.
std::shared_ptr<Material> Glowing(const std::string& name) {
  auto material = std::make_shared<Material>(name);
  material->SetColor(Material::kEmissionColor, Color{1.f, 0.8f, 0.3f, 1.f});
  material->EnableKeyword(NocturneObject::kEmissionKeyword);
  return material;
}

// Dark means both halves are off. A material with a black emission colour but the keyword still
// enabled is not dark, so EXPECT_FALSE(IsDark(...)) passes as soon as either half remains.
bool IsDark(const Material& material) {
  return material.emissionColor() == kBlack && !material.IsKeywordEnabled(NocturneObject::kEmissionKeyword);
}

// A renderer of `kind` on a new child of `parent`, drawn with `materials`.
template <class R>
R& AddRenderer(platform::Scene& scene, GameObject& parent, std::vector<std::shared_ptr<Material>> materials) {
  // The renderer keeps the very materials passed in, not copies, so a test can hold on to its own
  // pointers and see there what switching did.
  GameObject& child = scene.CreateObject("Part");
  child.transform().SetParent(&parent.transform(), false);
  R& renderer = child.AddComponent<R>();
  renderer.SetSharedMaterials(std::move(materials));
  return renderer;
}

class NightVision : public PlayerTest {
 protected:
  // A terrain with its grass, a lit watchtower with a night object, an effect on an
  // inactive spare camera and one on the main camera, then the player's level.
  void Build(int level) {
    // The level is chosen before anything is built, because it decides whether the scope brings
    // night vision at all.
    UseLevel(level);
    GameObject& ground = scene().CreateObject("Terrain");
    terrain = &ground.AddComponent<platform::Terrain>();
    grass = std::make_shared<platform::Texture>(1, 1, std::vector<uint8_t>{40, 120, 30, 255}, "Grass");
    terrain->terrainLayers.push_back({grass});

    GameObject& tower = scene().CreateObject("Watchtower");
    AddRenderer<platform::MeshRenderer>(scene(), tower, {lamp});
    AddRenderer<platform::SkinnedMeshRenderer>(scene(), tower, {guard});
    // The night object comes after the renderers because it collects their materials when it is
    // added. A renderer created later would not be in its list.
    towerNight = &tower.AddComponent<NocturneObject>();

    GameObject& spare = scene().CreateObject("SpareCamera");
    spare.AddComponent<platform::Camera>();
    spareEffect = &spare.AddComponent<NightVisionImageEffect>();
    // Both effects start disabled, so finding them enabled later proves that the player switched
    // them on. The spare one also sits on an inactive object, which a search of active objects
    // alone would miss.
    spareEffect->SetEnabled(false);
    spare.SetActive(false);

    BuildLevel();
    mainEffect = &mainCamera->gameObject().AddComponent<NightVisionImageEffect>();
    mainEffect->SetEnabled(false);
    engine.Run(1);
    rig.player->OnStartGame();
  }
  // This and EffectsDisabled are not opposites: with one effect on and the other off, both return
  // false, so a half-done switch fails either check.
  bool EffectsEnabled() const { return spareEffect->enabled() && mainEffect->enabled(); }
  bool EffectsDisabled() const { return !spareEffect->enabled() && !mainEffect->enabled(); }
  // Loading the same path again gives the same texture object, and the tests rely on that when
  // they compare the terrain's texture with this one by pointer.
  std::shared_ptr<platform::Texture> Muddy() const {
    return platform::Resources::Load<platform::Texture>("Prefabs/TerrainLayers/Muddy");
  }

  // These exist before Build runs, so a test may hang them on objects of its own first. The
  // fixture's ownership also keeps them alive when the tower is destroyed, because night objects
  // hold their materials only weakly.
  std::shared_ptr<Material> lamp = Glowing("Lamp");
  std::shared_ptr<Material> guard = Glowing("Guard");
  std::shared_ptr<platform::Texture> grass;
  platform::Terrain* terrain = nullptr;
  NocturneObject* towerNight = nullptr;
  NightVisionImageEffect* spareEffect = nullptr;
  NightVisionImageEffect* mainEffect = nullptr;
};

TEST_F(NightVision, TheScopeAtTheEyeSwitchesItOnAndWinningSwitchesItOff) {
  Build(5);
  ASSERT_NE(nullptr, Muddy());
  EXPECT_TRUE(EffectsDisabled());
  RunFor(0.6f);  // take-sniper, then the scope-in clip reaches the eye
  EXPECT_TRUE(EffectsEnabled()) << "on inactive objects too";
  EXPECT_EQ(Muddy(), terrain->diffuseTexture());
  EXPECT_EQ(platform::DepthTextureMode::Depth, mainCamera->depthTextureMode);
  EXPECT_EQ(mainCamera, mainEffect->camera());
  EXPECT_FALSE(IsDark(*lamp)) << "switching on leaves the night objects glowing";

  // Winning undoes all three parts: the effects, the ground and the glow. The night objects go
  // dark only now, as switching on had left them glowing.
  rig.player->Win();
  EXPECT_TRUE(EffectsDisabled());
  EXPECT_EQ(grass, terrain->diffuseTexture());
  EXPECT_TRUE(IsDark(*lamp));
  EXPECT_TRUE(IsDark(*guard));

  rig.player->ActivateNightVision();
  EXPECT_FALSE(IsDark(*lamp)) << "switching on gives the emission back";
}

// Scope in, out, in, with two night objects sharing the lamp's material: each switch-on
// gives back exactly the glow the switch-off took, and each switch-off takes it again.
TEST_F(NightVision, SwitchingOnAgainGivesBackTheGlowSwitchingOffTook) {
  // The post is built before the level, so it is already there when the player looks for night
  // objects, and the lamp's material then belongs to two of them.
  GameObject& post = scene().CreateObject("LampPost");
  AddRenderer<platform::MeshRenderer>(scene(), post, {lamp});
  post.AddComponent<NocturneObject>();
  const Color glow = lamp->emissionColor();
  Build(5);
  RunFor(0.6f);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The second call, like the second night object sharing the lamp, meets a material that is
    // already dark. If that black were stored as the glow to give back, the next switch-on would
    // restore black.
    rig.player->DesactivateNightVision();
    rig.player->DesactivateNightVision();
    EXPECT_TRUE(IsDark(*lamp));
    EXPECT_TRUE(IsDark(*guard));
    rig.player->ActivateNightVision();
    EXPECT_EQ(glow, lamp->emissionColor());
    EXPECT_TRUE(lamp->IsKeywordEnabled(NocturneObject::kEmissionKeyword));
    EXPECT_FALSE(IsDark(*guard));
  }
}

TEST_F(NightVision, AClassicLevelsScopeLeavesGroundEffectsAndNightObjectsAlone) {
  Build(1);
  // The scope is raised directly here, not by waiting for the level's opening, so the player is
  // put into SHOOTING first.
  rig.player->SetPlayerState(game::PlayerState::SHOOTING);
  rig.firing->ScopeOn();
  RunFor(0.45f);
  EXPECT_TRUE(EffectsDisabled());
  EXPECT_EQ(grass, terrain->diffuseTexture());
  rig.firing->ScopeOff(true);
  rig.player->Lose(false);
  EXPECT_EQ(grass, terrain->diffuseTexture());
  EXPECT_FALSE(IsDark(*lamp));
}

TEST_F(NightVision, RepeatedSwitchesGiveTheGroundItsOwnTextureBack) {
  Build(10);
  // Only the first switch-on may remember the ground's texture. A second one that stored what it
  // found would remember the mud, and switching off would then never bring the grass back.
  for (int i = 0; i < 3; ++i) rig.player->ActivateNightVision();
  rig.player->DesactivateNightVision();
  rig.player->ActivateNightVision();
  EXPECT_EQ(Muddy(), terrain->diffuseTexture());
  rig.player->DesactivateNightVision();
  rig.player->DesactivateNightVision();
  EXPECT_EQ(grass, terrain->diffuseTexture());
  EXPECT_TRUE(EffectsDisabled());
}

TEST_F(NightVision, GoneNightObjectsMaterialsAndTerrainAreSkipped) {
  Build(5);
  GameObject& tent = scene().CreateObject("Tent");
  auto cloth = Glowing("Cloth");
  // Nothing but the renderer owns the second material, so replacing the renderer's list destroys
  // it. The night object still has two entries, the second of them expired.
  auto& tentRenderer = AddRenderer<platform::MeshRenderer>(scene(), tent, {cloth, Glowing("Unloaded")});
  NocturneObject& tentNight = tent.AddComponent<NocturneObject>();
  tentRenderer.SetSharedMaterials({cloth});  // the second material is unloaded
  ASSERT_TRUE(tentNight.materials()[1].expired());

  rig.player->ActivateNightVision();
  scene().Destroy(towerNight->gameObject());
  scene().Destroy(terrain->gameObject());
  // The frame completes both destructions before the switch-off, which must then do without the
  // terrain whose texture it would have restored.
  engine.Run(1);
  rig.player->DesactivateNightVision();
  EXPECT_FALSE(IsDark(*lamp)) << "the destroyed tower's night object is not reached";
  // Called directly so that this night object certainly walks its list: it must pass over the
  // expired entry and still darken the cloth.
  tentNight.Desactivate();
  EXPECT_TRUE(IsDark(*cloth));
  EXPECT_TRUE(EffectsDisabled());
}

TEST_F(NightVision, NightObjectsKeepTheirRenderersSharedMaterialsInOrder) {
  GameObject& truck = scene().CreateObject("Truck");
  auto paint = Glowing("Paint");
  auto lights = Glowing("Lights");
  auto driver = Glowing("Driver");
  auto hidden = Glowing("Hidden");
  // The parts are added in a different order from the one expected, with the skinned child first
  // and the truck's own renderer last, so the list cannot match by order of creation alone. Paint
  // and lights each appear twice, since duplicates are kept.
  AddRenderer<platform::SkinnedMeshRenderer>(scene(), truck, {driver});
  AddRenderer<platform::MeshRenderer>(scene(), truck, {paint, lights});
  AddRenderer<platform::MeshRenderer>(scene(), truck, {paint});
  AddRenderer<platform::MeshRenderer>(scene(), truck, {hidden}).gameObject().SetActive(false);
  truck.AddComponent<platform::MeshRenderer>().SetSharedMaterials({lights});
  NocturneObject& night = truck.AddComponent<NocturneObject>();

  std::vector<Material*> listed;
  for (const auto& material : night.materials()) listed.push_back(material.lock().get());
  // The object's own renderer first, then its children's; mesh renderers before skinned ones.
  EXPECT_EQ((std::vector<Material*>{lights.get(), paint.get(), lights.get(), paint.get(), driver.get()}), listed);

  // Nothing has been switched off yet, so there is no glow to give back, and Activate must leave
  // the materials as they are.
  night.Activate();
  EXPECT_FALSE(IsDark(*paint));
  night.Desactivate();
  for (const auto& material : {paint, lights, driver}) EXPECT_TRUE(IsDark(*material)) << material->name();
  EXPECT_FALSE(IsDark(*hidden)) << "an inactive child's renderer is not collected";
}

TEST_F(NightVision, TheEffectRendersDepthAndPassesTheImageThroughItsMaterial) {
  GameObject& object = scene().CreateObject("Camera");
  platform::Camera& camera = object.AddComponent<platform::Camera>();
  NightVisionImageEffect& effect = object.AddComponent<NightVisionImageEffect>();
  effect.effectMaterial = platform::Resources::Load<Material>("Materials/NightVision");
  ASSERT_NE(nullptr, effect.effectMaterial);
  EXPECT_NE(std::string::npos, effect.effectMaterial->shader().find("Night")) << "the renderer's night pass";
  EXPECT_EQ(platform::DepthTextureMode::Depth, camera.depthTextureMode);
  // Raising the camera's after-render step returns the materials the image passes through. An
  // enabled effect adds its own, and a disabled one adds none.
  EXPECT_EQ((std::vector<std::shared_ptr<Material>>{effect.effectMaterial}), camera.RaiseAfterRender());
  effect.SetEnabled(false);
  EXPECT_TRUE(camera.RaiseAfterRender().empty());

  GameObject& bare = scene().CreateObject("NoCamera");
  EXPECT_EQ(nullptr, bare.AddComponent<NightVisionImageEffect>().camera());
}

// Leaves the level from inside a frame, as the end screens do.
class LeaveLevel : public platform::Component {
 protected:
  // The flag makes the level be left once, however many frames this component goes on living.
  void Update() override {
    if (!left_) game::LoadingManager::GoToLoadingMenu();
    left_ = true;
  }

 private:
  bool left_ = false;
};

class NightLevelFile : public NightVision {
 protected:
  void SetUp() override {
    NightVision::SetUp();
    // Resource paths now resolve inside the test level's own folder. The root is shared by the
    // whole program, so TearDown must put it back, or later tests would look for their prefabs
    // here.
    platform::Resources::SetRoot(SNIPER_TEST_DATA "/player/NightOutpost");
    platform::SceneBuilder(scene(), "NightOutpost.json")
        .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/player/NightOutpost/Scenes/NightOutpost.json"));
  }
  void TearDown() override {
    platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
    NightVision::TearDown();
  }
};

TEST_F(NightLevelFile, LoadsEveryPieceWithItsSettings) {
  const auto* health = scene().FindObjectOfType<game::HealthPlayerController>();
  ASSERT_NE(nullptr, health);
  EXPECT_EQ("HealthBar", health->healthBar->gameObject().name());
  EXPECT_EQ("HealthValue", health->value->gameObject().name());
  EXPECT_EQ("BloodScreen", health->bloodScreen->gameObject().name());
  const auto* effect = scene().FindObjectOfType<NightVisionImageEffect>();
  ASSERT_NE(nullptr, effect);
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ("Hidden/NightVision", effect->effectMaterial->shader());
  const auto* night = scene().FindObjectOfType<NocturneObject>();
  ASSERT_NE(nullptr, night);
  // The material is the same object that loading its path gives, not a copy, so the next test can
  // watch the lantern through its own pointer.
  ASSERT_EQ(1u, night->materials().size());
  EXPECT_EQ(platform::Resources::Load<Material>("Materials/Lantern"), night->materials()[0].lock());
}

TEST_F(NightLevelFile, LeavingTheLevelSwitchesEveryNightObjectOff) {
  // Holding the pointer keeps the material alive after the level and its night object are gone, so
  // its state can still be read in the Loading scene.
  const auto lantern = platform::Resources::Load<Material>("Materials/Lantern");
  ASSERT_FALSE(IsDark(*lantern));
  scene().FindObjectOfType<NocturneObject>()->gameObject().SetActive(false);
  scene().CreateObject("EndScreen").AddComponent<LeaveLevel>();
  // A single frame is enough: the end screen's Update asks to leave, and the change of scene and
  // the switch-off are both done when the frame ends.
  engine.Run(1);
  EXPECT_EQ("Loading", scene().name());
  EXPECT_TRUE(IsDark(*lantern)) << "the level's night objects, inactive ones too";
}

}  // namespace
