#pragma once
// Popups that a person closes before going on: the rifle-unlock announcement opens over
// the win screen and covers its Continue button.
#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game::autoplay {

// Where to press the close button of a popup that is open on screen; nothing when no
// popup is open or its button cannot be pressed yet.
std::optional<platform::Vector2> OpenPopupClosePoint(const platform::Scene& scene);

}  // namespace game::autoplay
