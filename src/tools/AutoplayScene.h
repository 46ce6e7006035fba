#pragma once
// What the autoplayer reads off the screen and the scene to decide what a person would do
// next: where a button is drawn, which bodies the ally's current step still waits for,
// where on a body to put the bullet, and where a finger can go down without landing on a
// widget. Reads only; it never calls a game operation.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game::autoplay {

// The centre of the button's rectangle when a press there reaches the button: it is laid
// out on screen and nothing is drawn over it. Nothing otherwise.
std::optional<platform::Vector2> PressPoint(platform::RectTransform* button);

// Whether a shot can still deal with this target: a killable body (soldier, dog, barrel,
// vehicle) that is not dead, or a searchlight's lamp that is not broken. Targets of other
// kinds (one that must walk into a trigger) are not for shooting.
bool IsShootable(const platform::GameObject& target);

// A vehicle that is not killable: a bullet does nothing to it, and the step it belongs to
// waits for it to drive through a gate, not for a shot.
bool IsPassingVehicle(const platform::GameObject& target);

// The shootable targets whose completer belongs to the step numbered `index`.
std::vector<platform::GameObject*> ShootableTargets(const platform::Scene& scene, int32_t index);

// Where to put the bullet on a target seen from the muzzle at `from`: a body's chest,
// else its head, else the target's origin (a lamp, a barrel); the first of these with a
// clear line, or the first of them when none is clear. A soldier holding a hostage is
// only ever aimed at the head.
platform::Vector3 AimPoint(const platform::GameObject& target, const platform::Vector3& from);

// Whether the first thing a player's bullet from `from` towards `point` meets is the
// target itself, not a hostage, cover or the ground in front of it. A target that no
// bullet can meet at all counts as clear: there is nothing better to aim at.
bool IsClearShot(const platform::Vector3& from, const platform::GameObject& target, const platform::Vector3& point);

// A place near `wanted`, inside the screen, where a finger going down touches no widget
// (a press on a button would not turn the view). `wanted` itself when none is free.
platform::Vector2 DragStartPoint(const platform::Vector2& wanted);

}  // namespace game::autoplay
