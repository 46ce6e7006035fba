#include "flow/DataState.h"

#include "game/Constants.h"
#include "storage/LevelDatabase.h"

namespace game {

int32_t DataState::GetCurrentLoopLevel() {
  const int32_t level = LevelDatabase::GetCurrentLevel();
  // Folded to 0..19 even for a negative level (a hand-edited store), so the level
  // scenes are never asked for a build index that does not exist.
  int32_t loop = (level % Constants::maxLevel + Constants::maxLevel) % Constants::maxLevel;
  if (loop == 0) loop = Constants::maxLevel;
  currentLevel = loop;
  return loop;
}

bool DataState::IsPlaying() { return GameState == ::game::GameState::IN_GAME; }
bool DataState::IsMainMenu() { return GameState == ::game::GameState::MAIN_MENU; }
bool DataState::IsWin() { return GameState == ::game::GameState::WIN; }
bool DataState::IsLose() { return GameState == ::game::GameState::LOSE; }

}  // namespace game
