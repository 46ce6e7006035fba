#pragma once
// Base of the full-screen menus (main menu, HUD, win and lose screens, the always-shown
// layer). A menu is its `content` object: showing activates it, hiding deactivates it.
// The game manager calls Show every frame while the menu's phase lasts, so the base Show
// is idempotent and animated menus start their entrance on the first call only.
#include <functional>

#include "flow/IMenuController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace game {

class MenuController : public platform::Component, public IMenuController {
 public:
  platform::Ref<platform::GameObject> content;  // root of the menu's widgets

  void Hide(std::function<void()> onHide) override;
  void Show(bool isAnimate) override;
  platform::Canvas* GetCanvas() const { return _canvas.get(); }

  // The hand-over at the end of a level: the game manager calls Win on the win screen
  // and Lose on the lose screen once its delay is over. Other menus ignore them.
  virtual void Win() {}
  virtual void Lose() {}

 protected:
  // Subclasses extending it run this one first.
  void Awake() override;

 private:
  platform::Ref<platform::Canvas> _canvas;
};

}  // namespace game
