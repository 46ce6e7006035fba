#pragma once
// The layer that is always on screen, whatever the phase: the game manager never hides
// it. Radio captions are placed under its content.
#include "flow/MenuController.h"

namespace game {

class AllTimeController : public MenuController {};

}  // namespace game
