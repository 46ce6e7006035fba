#pragma once
// Empty markers by which code finds particular objects of the sniper bodies, the rifle
// models and the camera rig; only their objects and positions matter.
#include "platform/core/Component.h"

namespace game {

// The rifle-in-hands model of a sniper body: shown while the rifle is in the hands.
class SniperReference : public platform::Component {};
// The rifle-on-the-back model: shown while the rifle is slung.
class SniperInBackReference : public platform::Component {};
// The knife model: shown while stabbing; the stab's blood appears at it.
class KnifeReference : public platform::Component {};
// A child of the player: the camera pose when the level is lost.
class DieCameraPositionReference : public platform::Component {};
// The camera inside the rifle model that renders the scope image.
class LensRenderCameraReference : public platform::Component {};
// The scope lens object inside the rifle model.
class LensReference : public platform::Component {};
// The reticle mesh of the lens.
class LensAimReference : public platform::Component {};
// The scope tube of the rifle model: with the lens at the eye, the eye sits at the tube's
// back end, so the tube is hidden while the lens is up.
class ScopeTubeReference : public platform::Component {};
// The object under which the chosen rifle model is created.
class WeaponParentReference : public platform::Component {};
// The third-person virtual camera.
class ThirdPersonCameraReference : public platform::Component {};
// Markers of the other rig cameras; nothing looks them up.
class FollowBulletCameraReference : public platform::Component {};
class LensCameraReference : public platform::Component {};
class ScopeCameraReference : public platform::Component {};

}  // namespace game
