#pragma once
// What the autoplayer reads off the screen and the scene to decide what a person would do
// next: where a button is drawn, which bodies the ally's current step still waits for,
// where on a body to put the bullet, and where a finger can go down without landing on a
// widget. Reads only; it never calls a game operation.
#include <cstdint>
#include <optional>
#include <vector>

#include "combat/KillableController.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game::autoplay {

// The centre of the button's rectangle when a press there reaches the button: it is laid
// out on screen and nothing is drawn over it. Nothing otherwise.
std::optional<platform::Vector2> PressPoint(platform::RectTransform* button);

// The living bodies whose completer belongs to the step numbered `index`.
std::vector<KillableController*> LivingTargets(const platform::Scene& scene, int32_t index);

// Where to put the bullet on a body: its chest, else its head, else its origin.
platform::Vector3 AimPoint(const KillableController& body);

// A place near `wanted`, inside the screen, where a finger going down touches no widget
// (a press on a button would not turn the view). `wanted` itself when none is free.
platform::Vector2 DragStartPoint(const platform::Vector2& wanted);

}  // namespace game::autoplay
