/*
 * Works out which missions share the current level's chapter and hands each mark its number and
 * state. Awake gathers the marks and the game manager; Start uses both, so it relies on Awake
 * having run.
 */
#include "ui/LevelsIndicatorController.h"

#include "flow/DataLevel.h"
#include "flow/LevelHandlers.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kLevelsIndicatorControllerType =
    platform::ComponentType<LevelsIndicatorController>("LevelsIndicatorController");

}  // namespace

void LevelsIndicatorController::Awake() {
  _gameManager = Collaborator<IGameManager>(FindCollaboratorInScene<IGameManager>(scene()));
  // The order found here is the order of the missions: the first mark gets the chapter's first
  // number.
  for (LevelUIData* mark : gameObject().GetComponentsInChildren<LevelUIData>(true)) _levelUIDatas.emplace_back(mark);
}

void LevelsIndicatorController::Start() {
  IGameManager* manager = _gameManager.get();
  _dataLevel = manager ? manager->GetDataLevel() : LevelHandlers::GetDataLevel();
  if (!_dataLevel) return;
  const int32_t level = _dataLevel->level;
  // The level's place in its chapter, 1..5.
  int32_t place = level % kMissionsPerChapter;
  // Level 10 gives remainder 0 but is fifth in its chapter.
  if (place == 0) place = kMissionsPerChapter;
  const size_t marks = std::min<size_t>(_levelUIDatas.size(), kMissionsPerChapter);
  for (size_t i = 0; i < marks; ++i) {
    LevelUIData* mark = _levelUIDatas[i].get();
    if (!mark) continue;
    const int32_t index = static_cast<int32_t>(i);
    // For level 7 the place is 2, so the marks read 6 to 10: 6 is done, 7 is current and the rest
    // stay plain.
    mark->RefreshUI(level - place + 1 + index, index < place - 1, index == place - 1);
  }
}

}  // namespace game
