#pragma once
// The separate checks the level checker runs; each appends its findings to `problems`.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game::levelcheck {

using Problems = std::vector<std::string>;

// Every resource path the document (and the templates it uses) names exists.
void CheckReferences(const nlohmann::json& document, const std::string& label, Problems& problems);

// Step numbers, completers, the ally's and the player's walks, and the aim at targets.
void CheckMission(const platform::Scene& scene, const std::string& label, Problems& problems);

// Hostages and their holders, searchlights with their guns and the angles of their steps.
void CheckCaptives(const platform::Scene& scene, const std::string& label, Problems& problems);

// Guard dogs without a round to patrol; a passing vehicle that nothing sets driving or
// whose road never reaches a MoveTrigger.
void CheckMovers(const platform::Scene& scene, const std::string& label, Problems& problems);

// A target that completes its step by driving through a MoveTrigger, not by being shot
// (a vehicle that is not killable): no aim from a firing spot is asked of it.
bool IsDrivenTarget(const platform::GameObject& target);

// Every kill-camera bullet setup stays within the reach of the slow bullet it follows.
void CheckKillCamera(const platform::Scene& scene, const std::string& label, Problems& problems);

// In a level where the player has no path: every target of a step without a firing spot
// is within his aim and sight from where he lies, facing the pivot ahead of the ally.
void CheckFixedSpot(const platform::Scene& scene, const std::string& label, Problems& problems);

// Step gates, firing spots and knife reaches on the layer that meets only the player and
// the ally.
void CheckTriggerLayers(const platform::Scene& scene, const std::string& label, Problems& problems);

// Barrels whose blast should divert guards, and the soldiers and dogs it sends running.
void CheckDiversions(const platform::Scene& scene, const std::string& label, Problems& problems);

// "Parent/Child" path of an object, for messages.
std::string ObjectPath(const platform::GameObject& object);

// A walk along a path: the walker's own position, then each waypoint (dropped onto the
// terrain unless the walker keeps authored heights).
std::vector<platform::Vector3> Walk(const platform::Scene& scene, const platform::GameObject& walker);

// Where a walk first comes within `radius` of the box trigger on `volume` (its
// BoxCollider), and the distance walked to there; false when it never does.
struct Entry {
  platform::Vector3 point{0.f};
  float distance = 0.f;
};
bool FirstEntry(const std::vector<platform::Vector3>& walk, const platform::GameObject& volume, float radius,
                Entry& entry);

// Where the pivot stands while the player stands at `standing`: his offset from the
// route carried 10 units along world z, one unit above the ground. Without a pivot in the
// scene he turns to nothing: `fallback`, the way he walked in.
platform::Vector3 PivotFor(const platform::Scene& scene, const platform::Vector3& standing,
                           const platform::Vector3& fallback);

// The camera turn (degrees; yaw positive to the right, pitch positive looking down) that
// puts `target` in the middle of the view of a player standing at `standing` (his feet),
// facing `facing` with his eyes `eye` above his feet, and whether the aim reaches it.
struct Aim {
  float yaw = 0.f;
  float pitch = 0.f;
  bool reachable = false;
  platform::Vector3 eye{0.f};  // where the camera is, in the world
};
Aim AimFrom(const platform::Vector3& standing, const platform::Vector3& facing, const platform::Vector3& eye,
            const platform::Vector3& target);

// The walker's body radius (its capsule's; 0.3 without one), the player's eye above his
// feet (his main camera's, 1.6 m up without one), and what he aims at on a target (its
// bust when it has one).
float BodyRadius(const platform::GameObject& walker);
platform::Vector3 EyeOf(const platform::GameObject& player);
platform::Vector3 AimPointOf(const platform::GameObject& target);

// The first point where the terrain rises above the straight line from `from` to `to`,
// if it does (props and bodies are not looked at, only the ground).
bool GroundHides(const platform::Scene& scene, const platform::Vector3& from, const platform::Vector3& to,
                 platform::Vector3& where);

}  // namespace game::levelcheck
