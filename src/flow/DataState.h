#pragma once
// The process-wide phase and loop level. Any code reads and assigns
// `DataState::GameState` directly; there is no change notification.
#include <cstdint>

#include "flow/GameState.h"

namespace game {

class DataState {
 public:
  DataState() = delete;

  static inline ::game::GameState GameState = ::game::GameState::MAIN_MENU;
  // The loop level most recently computed by GetCurrentLoopLevel.
  static inline int32_t currentLevel = 1;

  // The stored level folded into the 20 authored levels (1..20, 0 read as 20); also
  // kept in currentLevel.
  static int32_t GetCurrentLoopLevel();

  static bool IsPlaying();
  static bool IsMainMenu();
  static bool IsWin();
  static bool IsLose();
};

}  // namespace game
