#pragma once
// What the game manager asks of a full-screen menu.
#include <functional>

namespace game {

class IMenuController {
 public:
  virtual ~IMenuController() = default;
  virtual void Show(bool isAnimate) = 0;
  // `onHide` (may be empty) runs once the menu is hidden.
  virtual void Hide(std::function<void()> onHide) = 0;
};

}  // namespace game
