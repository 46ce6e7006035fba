#pragma once
// Stand-ins for the game's screens, registered under the screens' type names so the game
// manager finds them as it finds the real ones. Each counts the calls it receives; the
// win and lose stand-ins set their phase as the real screens do (once).
#include <functional>

#include "flow/DataState.h"
#include "flow/MenuController.h"

namespace flowtest {

class FakeMenu : public game::MenuController {
 public:
  int showCalls = 0;
  int hideCalls = 0;
  void Show(bool isAnimate) override {
    ++showCalls;
    MenuController::Show(isAnimate);
  }
  void Hide(std::function<void()> onHide) override {
    ++hideCalls;
    MenuController::Hide(std::move(onHide));
  }
};

class FakeMainMenu : public FakeMenu {};
class FakeInGame : public FakeMenu {};

class FakeWin : public FakeMenu {
 public:
  int winCalls = 0;
  void Win() override {
    ++winCalls;
    if (game::DataState::GameState == game::GameState::WIN) return;
    game::DataState::GameState = game::GameState::WIN;
  }
};

class FakeLose : public FakeMenu {
 public:
  int loseCalls = 0;
  void Lose() override {
    ++loseCalls;
    if (game::DataState::GameState == game::GameState::LOSE) return;
    game::DataState::GameState = game::GameState::LOSE;
  }
};

}  // namespace flowtest
