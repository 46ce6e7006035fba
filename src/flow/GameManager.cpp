/*
 * Polls the global phase every frame and makes the matching menu the visible one. Awake looks up
 * the screens and the sound manager, Start gathers the four phase menus into the list that
 * DisplayMenu and HideAllMenu walk, and Update chooses between them. Win and Lose set an
 * in-between phase at once, then call the end screen's own method from a delayed task. The
 * always-on layer is left out of the list, so no phase hides it.
 */
#include "flow/GameManager.h"

#include <iostream>
#include <string>

#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kGameManagerType = platform::ComponentType<GameManager>("GameManager");

}  // namespace

void GameManager::Awake() {
  Instance = this;
  // Menus are looked up inactive ones included: showing a menu activates its object.
  _winController = FindMenu("WinController");
  _loseController = FindMenu("LoseController");
  _mainMenuController = FindMenu("MainMenuController");
  _inGameController = FindMenu("InGameController");
  _allTimeController = scene().FindObjectOfType<AllTimeController>(true);
  _soundManager = Collaborator<ISoundManager>(FindCollaboratorInScene<ISoundManager>(scene()));
  ReportMissingCollaborators();
}

void GameManager::Start() {
  for (const auto& menu : {_mainMenuController, _inGameController, _loseController, _winController})
    if (menu) _menuControllers.push_back(menu);
}

void GameManager::Update() {
  switch (DataState::GameState) {
    case GameState::MAIN_MENU: DisplayMenu(_mainMenuController.get()); break;
    case GameState::LOSE: DisplayMenu(_loseController.get()); break;
    case GameState::IN_GAME: DisplayMenu(_inGameController.get()); break;
    case GameState::WIN: DisplayMenu(_winController.get()); break;
    // IS_WINNING, IS_LOSING and IS_STARTING end up here, as they have no screen.
    default: HideAllMenu(); break;
  }
}

void GameManager::DisplayMenu(MenuController* activeMenu) {
  if (activeMenu) {
    activeMenu->gameObject().SetActive(true);
    activeMenu->Show(true);
  }
  for (const auto& menu : _menuControllers) {
    MenuController* const other = menu.get();
    if (other && other != activeMenu && other->content) other->content->SetActive(false);
  }
}

void GameManager::HideAllMenu() {
  for (const auto& menu : _menuControllers)
    if (menu && menu->content) menu->content->SetActive(false);
}

void GameManager::Win(float duration) {
  DataState::GameState = GameState::IS_WINNING;
  platform::Haptics::Play(platform::HapticType::Success, /*fallbackToVibration=*/false);
  // The task holds its own copy of the menu reference instead of using this, and tests it when the
  // delay ends, since the screen may be missing or gone by then.
  DelayTask(duration, [winScreen = _winController] {
    if (winScreen) winScreen->Win();
  });
}

void GameManager::Lose() {
  DataState::GameState = GameState::IS_LOSING;
  platform::Haptics::Play(platform::HapticType::Failure, /*fallbackToVibration=*/false);
  DelayTask(0.f, [loseScreen = _loseController] {
    if (loseScreen) loseScreen->Lose();
  });
}

std::shared_ptr<DataLevel> GameManager::GetDataLevel() {
  // The pointer is kept for the life of this manager, so a later LevelHandlers::ResetInstance does
  // not change the script handed out here.
  if (!_dataLevel) _dataLevel = LevelHandlers::GetDataLevel();
  return _dataLevel;
}

MenuController* GameManager::FindMenu(std::string_view typeName) const {
  // The first menu with a matching name is taken, so with duplicates the scene's search order
  // decides.
  for (MenuController* menu : scene().FindObjectsOfType<MenuController>(true))
    if (menu->typeName() == typeName) return menu;
  return nullptr;
}

// A level scene is meant to hold every screen and the sound manager; one line says
// which are missing, and the level still runs without them.
void GameManager::ReportMissingCollaborators() const {
  std::string missing;
  const auto note = [&missing](bool found, std::string_view name) {
    if (found) return;
    // The separator goes before each name except the first: a missing win screen and sound manager
    // give "WinController, SoundManager".
    missing += missing.empty() ? "" : ", ";
    missing += name;
  };
  note(bool(_mainMenuController), "MainMenuController");
  note(bool(_inGameController), "InGameController");
  note(bool(_loseController), "LoseController");
  note(bool(_winController), "WinController");
  note(bool(_allTimeController), "AllTimeController");
  note(bool(_soundManager), "SoundManager");
  if (!missing.empty())
    std::cerr << "GameManager in scene '" << scene().name() << "': no " << missing << " found\n";
}

}  // namespace game
