#pragma once
// The coordinator of a level scene. Every frame it shows the menu that belongs to the
// global phase and hides the others (or all of them in the in-between phases). It runs
// the two end-of-level sequences, Win(duration) and Lose(), and hands out the level's
// radio script.
//
// The screens it drives are found by their registered type names ("MainMenuController",
// "InGameController", "WinController", "LoseController") among the scene's menus, so a
// scene that lacks one still runs: that screen simply never shows.
#include <memory>
#include <string_view>
#include <vector>

#include "flow/AllTimeController.h"
#include "flow/DataLevel.h"
#include "flow/MenuController.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameManager : public platform::Component, public IGameManager {
 public:
  // The most recently created game manager; empty once it is destroyed.
  static inline platform::Ref<GameManager> Instance;

  // Activates the menu's object and shows it, then deactivates the content of every
  // other registered menu without calling their Hide. A null menu hides them all.
  void DisplayMenu(MenuController* activeMenu);
  void HideAllMenu();

  // IS_WINNING now, success feedback, and after `duration` seconds of scaled time the
  // win screen's Win(). The phase is not checked: the win screen ignores a second call.
  void Win(float duration) override;
  // IS_LOSING now, failure feedback, and on a later frame the lose screen's Lose().
  void Lose() override;

  // The level's radio script, taken from LevelHandlers on first use.
  std::shared_ptr<DataLevel> GetDataLevel() override;
  MenuController* GetInGameController() const { return _inGameController.get(); }
  AllTimeController* GetAllTimeController() const { return _allTimeController.get(); }
  ISoundManager* GetSoundManager() const { return _soundManager.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  MenuController* FindMenu(std::string_view typeName) const;
  void ReportMissingCollaborators() const;

  platform::Ref<MenuController> _winController;
  platform::Ref<MenuController> _loseController;
  platform::Ref<MenuController> _mainMenuController;
  platform::Ref<MenuController> _inGameController;
  platform::Ref<AllTimeController> _allTimeController;
  std::shared_ptr<DataLevel> _dataLevel;
  Collaborator<ISoundManager> _soundManager;
  std::vector<platform::Ref<MenuController>> _menuControllers;
};

}  // namespace game
