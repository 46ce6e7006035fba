/*
 * Turns scene and screen state into answers for the autoplayer: which targets can be shot, where
 * to aim, and where a finger can press or start a drag. ShootableTargets filters a step's
 * completers through IsShootable; AimPoint then picks a point on a target by trying its candidates
 * with IsClearShot. PressPoint and DragStartPoint both ask the current EventSystem what lies under
 * a pixel, one wanting the button there and the other wanting nothing. No state is kept between
 * calls.
 */
#include "tools/AutoplayScene.h"

#include <algorithm>
#include <array>

#include "combat/KillableController.h"
#include "combat/SpotLightParentController.h"
#include "combat/TakeHostage.h"
#include "combat/VehicleController.h"
#include "game/BodyReferences.h"
#include "game/Tags.h"
#include "mission/ActionCompleter.h"
#include "platform/camera/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace game::autoplay {
namespace {

// Fraction of the screen kept clear around its edges when choosing where to press.
constexpr float kEdgeMargin = 0.1f;

// How far past the aim point the clear-line test looks.
constexpr float kPastThePoint = 0.5f;

// The upper bounds are exclusive: on a screen 1920 pixels wide, x = 1919.5 is on screen and 1920
// is not.
bool IsOnScreen(const platform::Vector2& point) {
  return point.x >= 0.f && point.y >= 0.f && point.x < static_cast<float>(platform::Screen::width()) &&
         point.y < static_cast<float>(platform::Screen::height());
}

// With a margin of 0.1, a width of 1000 pixels keeps x within 100 to 900.
platform::Vector2 InsideMargins(const platform::Vector2& point) {
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  return {std::clamp(point.x, width * kEdgeMargin, width * (1.f - kEdgeMargin)),
          std::clamp(point.y, height * kEdgeMargin, height * (1.f - kEdgeMargin))};
}

}  // namespace

bool IsPassingVehicle(const platform::GameObject& target) {
  const auto* vehicle = target.GetComponent<VehicleController>();
  return vehicle && !vehicle->isKillable;
}

std::optional<platform::Vector2> PressPoint(platform::RectTransform* button) {
  if (!button || !button->gameObject().activeInHierarchy()) return std::nullopt;
  const platform::Vector2 centre = button->screenRect().center();
  if (!IsOnScreen(centre)) return std::nullopt;
  const platform::Graphic* hit = platform::EventSystem::Current().Raycast(centre);
  // A hit on a graphic nested in the button, such as a label, still counts; one outside its
  // hierarchy means the button is covered.
  if (!hit || !hit->transform().IsChildOf(button->transform())) return std::nullopt;
  return centre;
}

namespace {

// A soldier holding a hostage is shot in the head, which shows over the hostage's; his
// chest is behind the hostage. Nothing for anyone else, or a holder without a head.
std::optional<platform::Vector3> HolderAimPoint(const platform::GameObject& target) {
  if (!target.GetComponent<TakeHostage>()) return std::nullopt;
  const auto* head = target.GetComponentInChildren<HeadReference>();
  if (!head) return std::nullopt;
  return head->transform().position();
}

}  // namespace

bool IsShootable(const platform::GameObject& target) {
  if (!target.activeInHierarchy()) return false;
  // Comes before the body test, since a vehicle that also has a KillableController would otherwise
  // count as shootable until dead.
  if (IsPassingVehicle(target)) return false;
  if (const auto* body = target.GetComponent<KillableController>()) return !body->IsDead();
  if (const auto* lamp = target.GetComponent<SpotLightParentController>()) return !lamp->IsBroken();
  return false;
}

std::vector<platform::GameObject*> ShootableTargets(const platform::Scene& scene, int32_t index) {
  std::vector<platform::GameObject*> targets;
  for (ActionCompleter* completer : scene.FindObjectsOfType<ActionCompleter>())
    if (completer->actionIndex == index && IsShootable(completer->gameObject())) targets.push_back(&completer->gameObject());
  return targets;
}

platform::Vector3 AimPoint(const platform::GameObject& target, const platform::Vector3& from) {
  if (const auto head = HolderAimPoint(target)) return *head;
  std::vector<platform::Vector3> candidates;
  if (target.GetComponent<KillableController>()) {
    if (const auto* chest = target.GetComponentInChildren<BustReference>()) candidates.push_back(chest->transform().position());
    if (const auto* head = target.GetComponentInChildren<HeadReference>()) candidates.push_back(head->transform().position());
  }
  // Added for every target that gets here, so the list is never empty and front() below is valid.
  candidates.push_back(target.transform().position());
  for (const platform::Vector3& point : candidates)
    if (IsClearShot(from, target, point)) return point;
  return candidates.front();
}

bool IsClearShot(const platform::Vector3& from, const platform::GameObject& target, const platform::Vector3& point) {
  const platform::Vector3 line = point - from;
  const float length = glm::length(line);
  // Also keeps the division by length below from dividing by zero.
  if (length <= 0.f) return true;
  // A little past the point, so a point inside the target's collider still meets it.
  const platform::Vector3 beyond = point + line / length * kPastThePoint;
  platform::RaycastHit hit;
  if (!platform::Physics::Linecast(from, beyond, hit, layers::PlayerShotMask())) return true;
  const platform::Transform* met = hit.transform();
  // A collider on a child of the target counts as the target; a hit without a transform counts as
  // blocked.
  return met && met->IsChildOf(target.transform());
}

platform::Vector2 DragStartPoint(const platform::Vector2& wanted) {
  const platform::Vector2 start = InsideMargins(wanted);
  const platform::EventSystem& events = platform::EventSystem::Current();
  // Rings are a tenth of the screen height apart: at 1000 pixels they lie 0, 100, 200, 300 and 400
  // pixels out, with diagonals about 1.4 times as far.
  const float step = static_cast<float>(platform::Screen::height()) * 0.1f;
  // Rings of candidates around the wanted point, nearest first.
  for (int ring = 0; ring <= 4; ++ring) {
    const float r = step * static_cast<float>(ring);
    const std::array<platform::Vector2, 8> around = {
        platform::Vector2(0.f, 0.f), {r, 0.f}, {-r, 0.f}, {0.f, r}, {0.f, -r}, {r, r}, {-r, -r}, {r, -r}};
    for (const platform::Vector2& offset : around) {
      // Clamped again because an offset can leave the margins; near an edge several offsets may
      // end up on the same point.
      const platform::Vector2 candidate = InsideMargins(start + offset);
      if (!events.Raycast(candidate)) return candidate;
    }
  }
  // The fallback is the wanted point after clamping, and a widget may lie under it.
  return start;
}

}  // namespace game::autoplay
