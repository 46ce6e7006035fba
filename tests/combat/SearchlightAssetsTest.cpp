// The searchlight's red cone and the sparks of a broken lamp load from their resource paths.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

TEST(SpotLightAssets, TheRedConeIsSeeThroughAndTheBrokenLampKeepsSparking) {
  // Declared first and therefore destroyed last, after the asset handles below have been released.
  platform::Engine engine;
  const auto red = platform::Resources::Load<platform::Material>("Materials/Colors/SpotLightRed");
  ASSERT_TRUE(red);
  // Checks a range and not an exact colour, so the shade can be tuned as long as it stays clearly
  // red.
  EXPECT_GT(red->color().r, 0.9f);
  EXPECT_LT(red->color().g, 0.2f);
  EXPECT_LT(red->opacity(), 1.f);

  const auto sparks = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/ElectricalParticle");
  ASSERT_TRUE(sparks);
  platform::GameObject* made = platform::Instantiate(*sparks);
  ASSERT_NE(nullptr, made);
  // The effect is looked up on the instance's own root object, so the prefab must carry it there
  // and not on a child.
  const auto* effect = made->GetComponent<platform::ParticleEffect>();
  ASSERT_NE(nullptr, effect);
  EXPECT_TRUE(effect->looping) << "a broken lamp sparks for as long as it hangs there";
}

}  // namespace
