#pragma once
// Empty markers by which code finds particular child objects of a killable body; only their
// objects and positions matter. The bodies, the bullets and the kill camera all look for
// them, so they sit with the tags, below every subsystem.
#include "platform/core/Component.h"

namespace game {

// The chest: where bullets aim at a body and what the kill camera frames.
class BustReference : public platform::Component {};

// The head, and the head collider: its position places the headshot label, and a hit
// collider carrying it is a headshot.
class HeadReference : public platform::Component {};

// A soldier's weapon, dropped when the soldier dies.
class WeaponReference : public platform::Component {};

}  // namespace game
