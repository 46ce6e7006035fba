/*
 * Registers the marker components by name, with one constant for each class. The constants are
 * built during static initialization and nothing here reads them afterwards; building them is
 * their whole use. The markers carry no data, so no fields are listed.
 */
#include "player/SniperReferences.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

using platform::ComponentType;

// The class and its text name are spelled separately, and the compiler checks only the class, so a
// renamed marker needs both changed.
const auto kSniperReference = ComponentType<SniperReference>("SniperReference");
const auto kSniperInBackReference = ComponentType<SniperInBackReference>("SniperInBackReference");
const auto kKnifeReference = ComponentType<KnifeReference>("KnifeReference");
const auto kDieCameraPositionReference = ComponentType<DieCameraPositionReference>("DieCameraPositionReference");
const auto kLensRenderCameraReference = ComponentType<LensRenderCameraReference>("LensRenderCameraReference");
const auto kLensReference = ComponentType<LensReference>("LensReference");
const auto kLensAimReference = ComponentType<LensAimReference>("LensAimReference");
const auto kScopeTubeReference = ComponentType<ScopeTubeReference>("ScopeTubeReference");
const auto kWeaponParentReference = ComponentType<WeaponParentReference>("WeaponParentReference");
const auto kThirdPersonCameraReference = ComponentType<ThirdPersonCameraReference>("ThirdPersonCameraReference");
const auto kFollowBulletCameraReference = ComponentType<FollowBulletCameraReference>("FollowBulletCameraReference");
const auto kLensCameraReference = ComponentType<LensCameraReference>("LensCameraReference");
const auto kScopeCameraReference = ComponentType<ScopeCameraReference>("ScopeCameraReference");

}  // namespace
}  // namespace game
