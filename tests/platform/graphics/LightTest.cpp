/*
 * Checks lights, outlines and particle effects as components, with no drawing involved. The lights
 * are built from scene JSON, so the field names and defaults are tested together with the lighting
 * check, while the other two are added in code. Particle timing advances only as the engine runs
 * frames, at a sixtieth of a second each.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/resources/SceneBuilder.h"

namespace platform {
namespace {

TEST(Lights, SceneSettingsAndTheSpotCone) {
  Engine engine;
  const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Searchlight", "position": [0, 5, 0], "rotation": [90, 0, 0], "components": [
        {"type": "Light", "lightType": "spot", "color": [1, 1, 0.8], "intensity": 2, "range": 20, "spotAngle": 40}]},
      {"name": "Sun", "components": [{"type": "Light"}]}]})");
  SceneBuilder(engine.scene(), "light scene").Build(scene);
  const Light* spot = engine.scene().Find("Searchlight")->GetComponent<Light>();
  const Light* sun = engine.scene().Find("Sun")->GetComponent<Light>();
  ASSERT_TRUE(spot && sun);
  EXPECT_EQ(spot->type, LightType::Spot);
  EXPECT_EQ(spot->color, Color(1, 1, 0.8f));
  EXPECT_FLOAT_EQ(spot->intensity, 2.f);
  // The file gives this light no lightType, so directional is the default.
  EXPECT_EQ(sun->type, LightType::Directional);

  // Pointing straight down from 5 up, a 40-degree cone reaches tan(20) * 5 = 1.82 out.
  EXPECT_TRUE(spot->Illuminates({0, 0, 0}));
  EXPECT_TRUE(spot->Illuminates({1.7f, 0, 0}));
  // The spot angle is the full width of the cone. This point is atan(2 / 5) = 21.8 degrees off the
  // axis, beyond the half angle of 20; taking 40 as the half angle would wrongly light it.
  EXPECT_FALSE(spot->Illuminates({2.f, 0, 0}));
  EXPECT_FALSE(spot->Illuminates({0, 10, 0}));   // behind the lamp
  // Straight below and so inside the cone, but 21 from the lamp, with a range of 20.
  EXPECT_FALSE(spot->Illuminates({0, -16, 0}));  // beyond its range
  // A directional light has no range to fall outside of.
  EXPECT_TRUE(sun->Illuminates({0, -1000, 0}));
}

TEST(Lights, UnknownLightKindIsASceneError) {
  Engine engine;
  const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Lamp", "components": [{"type": "Light", "lightType": "point"}]}]})");
  EXPECT_THROW(SceneBuilder(engine.scene(), "lamp scene").Build(scene), SceneLoadError);
}

TEST(OutlineHighlights, SwitchAndRemove) {
  Engine engine;
  GameObject& target = engine.scene().CreateObject("Soldier");
  auto& outline = target.AddComponent<OutlineHighlight>();
  EXPECT_TRUE(outline.isActiveAndEnabled());
  outline.SetEnabled(false);
  EXPECT_FALSE(outline.isActiveAndEnabled());
  outline.SetEnabled(true);
  engine.scene().Destroy(outline);  // a corpse loses its highlight
  // The component is looked for only after a frame has run, which gives the destruction time to
  // finish.
  engine.Run(1);
  EXPECT_EQ(target.GetComponent<OutlineHighlight>(), nullptr);
}

TEST(ParticleEffects, OneShotRunsOutAndLoopingRestarts) {
  Engine engine;
  GameObject& sparks = engine.scene().CreateObject("Sparks");
  auto& burst = sparks.AddComponent<ParticleEffect>();
  burst.lifetime = 0.5f;
  EXPECT_TRUE(burst.isPlaying());
  engine.Run(15);
  // 15 frames are 0.25 s, half of the 0.5 s lifetime.
  EXPECT_NEAR(burst.normalizedTime(), 0.5f, 0.02f);
  engine.Run(20);
  // 35 frames in all are about 0.58 s, past the lifetime.
  EXPECT_FALSE(burst.isPlaying());

  auto& loop = engine.scene().CreateObject("Smoke").AddComponent<ParticleEffect>();
  loop.lifetime = 0.5f;
  loop.looping = true;
  engine.Run(45);
  EXPECT_TRUE(loop.isPlaying());
  // 45 frames are 0.75 s, so the time must have wrapped, to about 0.25, and not run on.
  EXPECT_LT(loop.time(), 0.5f);
}

}  // namespace
}  // namespace platform
