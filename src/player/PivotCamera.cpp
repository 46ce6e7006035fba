/*
 * Keeps its own object at a point ahead of the subject on the route. Awake finds the scene
 * objects, Start places the pivot once in whatever state the game is, and Update repeats this
 * while the game is IN_GAME. RefreshPosition takes the subject and the distance from the level
 * type, then corrects the height by the terrain.
 */
#include "player/PivotCamera.h"

#include "flow/DataLevel.h"
#include "flow/DataState.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/PlayerController.h"

namespace game {
namespace {

const auto kPivotCamera = platform::ComponentType<PivotCamera>("PivotCamera")
                              .Field("notAdjustWithTerrain", &PivotCamera::notAdjustWithTerrain);

constexpr float kPlayerLookAhead = 10.f;
constexpr float kAllyLookAhead = 30.f;
constexpr float kHeightAboveTerrain = 1.f;

}  // namespace

void PivotCamera::Awake() {
  _playerController = scene().FindObjectOfType<PlayerController>();
  _allyController = Collaborator<IAllyController>(scene().FindObjectOfType<IAllyController>());
  _routePath = scene().FindObjectOfType<platform::BezierPath>();
  _gameManager = Collaborator<IGameManager>(scene().FindObjectOfType<IGameManager>());
}

void PivotCamera::Start() { RefreshPosition(); }

void PivotCamera::Update() {
  if (DataState::GameState == GameState::IN_GAME) RefreshPosition();
}

bool PivotCamera::IsMountainCouch() const {
  IGameManager* manager = _gameManager.get();
  const auto level = manager ? manager->GetDataLevel() : nullptr;
  return level && level->type == LevelType::MOUNTAIN_COUCH;
}

platform::Component* PivotCamera::Subject() const {
  // The collaborator is held as an interface, so a cast is needed to reach its transform; an empty
  // one gives null, which RefreshPosition checks.
  if (IsMountainCouch()) return dynamic_cast<platform::Component*>(_allyController.get());
  return _playerController.get();
}

void PivotCamera::RefreshPosition() {
  const platform::Component* subject = Subject();
  const platform::BezierPath* route = _routePath.get();
  // Without a subject or a route there is nothing to follow: the pivot stays put.
  if (!subject || !route) return;
  const float lookAhead = IsMountainCouch() ? kAllyLookAhead : kPlayerLookAhead;
  const platform::Vector3 p = subject->transform().position();
  const platform::Vector3 c1 = route->ClosestPointOnPath(p);
  const platform::Vector3 c2 = route->ClosestPointOnPath(p + platform::Vector3(0.f, 0.f, lookAhead));
  // Keeps the sideways offset from the route. On a straight route along z at x = 0, a player at
  // (2, 0, 5) has c1 = (0, 0, 5) and c2 = (0, 0, 15), which puts the pivot at (2, 0, 15).
  platform::Vector3 position = p - c1 + c2;
  if (!notAdjustWithTerrain) {
    if (const platform::Terrain* terrain = platform::Terrain::activeTerrain()) {
      // Replaces the route's height. The terrain's own y is added to the sampled height: a sample
      // of 3 on a terrain at y = 2 gives 3 + 1 + 2 = 6.
      position.y = terrain->SampleHeight(position) + kHeightAboveTerrain + terrain->transform().position().y;
    }
  }
  transform().SetPosition(position);
}

}  // namespace game
