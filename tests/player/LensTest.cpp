#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/graphics/Renderer.h"
#include "player/LensController.h"

namespace firing_test {
namespace {

class Lens : public FiringTest {};

TEST_F(Lens, EnableAndDisableSwitchCameraLensAndPostProcessingTogether) {
  PlayerRig rig = StartShooting();
  ASSERT_TRUE(rig.scopeCamera && rig.lens->lens) << "the rifle template carries a scope camera and a lens";
  rig.lens->Enable();
  EXPECT_TRUE(rig.scopeCamera->enabled());
  EXPECT_TRUE(rig.lens->lens->activeSelf());
  EXPECT_TRUE(rig.postProcessing->activeSelf());
  rig.lens->Disable();
  EXPECT_FALSE(rig.scopeCamera->enabled());
  EXPECT_FALSE(rig.lens->lens->activeSelf());
  EXPECT_FALSE(rig.postProcessing->activeSelf());
}

// With the lens at the eye the eye sits at the scope tube's back end: the tube is hidden
// while the lens is up, or the near plane cuts its cap into dark wedges over the image.
TEST_F(Lens, TheScopeTubeIsHiddenWhileTheLensIsUp) {
  PlayerRig rig = StartShooting();
  ASSERT_TRUE(rig.lens->scopeTube) << "the rifle template marks its scope tube";
  rig.lens->Enable();
  EXPECT_FALSE(rig.lens->scopeTube->activeSelf());
  rig.lens->Disable();
  EXPECT_TRUE(rig.lens->scopeTube->activeSelf());
}

TEST_F(Lens, ReticleIsGreenOnTargetRedOffAndAbsentReticleIsIgnored) {
  PlayerRig rig = StartShooting();
  ASSERT_TRUE(rig.lens->lensAim);
  const auto green = platform::Resources::Load<platform::Material>("Materials/LensMatGreen");
  const auto red = platform::Resources::Load<platform::Material>("Materials/LensMatRed");
  ASSERT_TRUE(green && red);
  rig.lens->SetOnTarget(true);
  EXPECT_EQ(rig.lens->lensAim->sharedMaterial(), green);
  rig.lens->SetOnTarget(false);
  EXPECT_EQ(rig.lens->lensAim->sharedMaterial(), red);
  rig.lens->lensAim = nullptr;
  rig.lens->SetOnTarget(true);  // nothing to colour
}

TEST_F(Lens, ZoomClosesInOnTargetAndKeepsItsValueWhenTheAimLeaves) {
  BuildSoldier(scene(), {0.f, 0.f, 20.f});
  PlayerRig rig = StartShooting({.zoomValue = 30.f});  // rifle 0 has no zoom of its own
  ASSERT_NEAR(rig.scopeCamera->fieldOfView, 60.f, 0.01f);
  RunFor(0.2f);
  EXPECT_EQ(rig.lens->lensAim->sharedMaterial(), platform::Resources::Load<platform::Material>("Materials/LensMatGreen"));
  const float closing = rig.scopeCamera->fieldOfView;
  EXPECT_LT(closing, 60.f);
  EXPECT_GT(closing, 30.f);
  RunFor(2.f);
  EXPECT_NEAR(rig.scopeCamera->fieldOfView, 30.f, 0.5f);

  rig.mainCamera->transform().SetLocalEulerAngles({0.f, 40.f, 0.f});
  const float reached = rig.scopeCamera->fieldOfView;
  engine.Run(1);
  EXPECT_EQ(rig.lens->lensAim->sharedMaterial(), platform::Resources::Load<platform::Material>("Materials/LensMatRed"))
      << "red at once";
  RunFor(1.f);
  EXPECT_FLOAT_EQ(rig.scopeCamera->fieldOfView, reached);
}

}  // namespace
}  // namespace firing_test
