/*
 * Wires the HUD to the level and keeps its texts current. Awake looks up the game manager, ally,
 * player, camera and settings menu once and stores handles that later methods test before use.
 * StartGame then runs the opening steps, while the Refresh, Show and Hide methods write labels or
 * switch objects on and off. The camera and templates stored here are what AddTargetIndicator
 * later builds its indicators from.
 */
#include "ui/InGameController.h"

#include <iostream>

#include "flow/DataLevel.h"
#include "flow/LevelHandlers.h"
#include "game/LevelCollaborators.h"
#include "game/ScreenCollaborators.h"
#include "game/TextFormat.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"

namespace game {
namespace {

const auto kInGameControllerType = platform::ComponentType<InGameController>("InGameController")
                                       .Base<MenuController>()
                                       .Field("moneyText", &InGameController::moneyText)
                                       .Field("bulletCountText", &InGameController::bulletCountText)
                                       .Field("tutorialText", &InGameController::tutorialText)
                                       .Field("pauseButton", &InGameController::pauseButton)
                                       .Field("levelContainer", &InGameController::levelContainer)
                                       .Field("messageLabel", &InGameController::messageLabel)
                                       .Field("moneyContainer", &InGameController::moneyContainer)
                                       .Field("waveIndicator", &InGameController::waveIndicator)
                                       .Field("targetIndicatorRect", &InGameController::targetIndicatorRect);

// The scene's main camera: the first enabled camera on an active object tagged so.
platform::Camera* FindMainCamera(const platform::Scene& scene) {
  for (platform::Camera* camera : scene.FindObjectsOfType<platform::Camera>())
    if (camera->enabled() && camera->gameObject().CompareTag(platform::Camera::kMainCameraTag)) return camera;
  // With no match _mainCamera stays empty, and new indicators are handed a null camera.
  return nullptr;
}

}  // namespace

void InGameController::Awake() {
  MenuController::Awake();
  FindCollaborators();
  // Must follow FindCollaborators, which fills the _settingsMenu used here.
  HookSettingsMenu();
  _rectTransform = GetComponent<platform::RectTransform>();
  _healthPlayerController = Collaborator<IHealthBarHost>(GetComponent<IHealthBarHost>());
  _targetIndicators.clear();
  LoadIndicatorTemplates();
}

void InGameController::FindCollaborators() {
  _gameManager = Collaborator<IGameManager>(FindCollaboratorInScene<IGameManager>(scene()));
  _allyController = Collaborator<IScreenAlly>(FindCollaboratorInScene<IScreenAlly>(scene()));
  _mainCamera = FindMainCamera(scene());
  _playerController = Collaborator<IScreenPlayer>(FindCollaboratorInScene<IScreenPlayer>(scene()));
  _settingsMenu = Collaborator<ISettingsMenu>(FindCollaboratorInChildren<ISettingsMenu>(gameObject()));
}

void InGameController::HookSettingsMenu() {
  // ISettingsMenu is an interface, so the cast reaches the component behind it, whose object
  // carries the button and the rect. An absent menu also gives null here, and _settingsContainer
  // then stays empty.
  auto* const menu = dynamic_cast<platform::Component*>(_settingsMenu.get());
  if (!menu) return;
  if (auto* button = menu->GetComponent<platform::Button>())
    button->onClick.AddListener([settings = _settingsMenu] {
      // Tested at click time, as the menu may be gone by then.
      if (settings) settings->ToggleMenu();
    });
  _settingsContainer = menu->GetComponent<platform::RectTransform>();
}

void InGameController::LoadIndicatorTemplates() {
  _targetIndicatorPrefab = platform::Resources::Load<platform::Prefab>(kTargetIndicatorPath);
  _targetIndicatorPrefabAlly = platform::Resources::Load<platform::Prefab>(kTargetIndicatorAllyPath);
  // A missing template is reported here, once per HUD; AddTargetIndicator later skips the targets
  // that need it without a word.
  for (const auto& [prefab, path] : {std::pair{_targetIndicatorPrefab, kTargetIndicatorPath},
                                     std::pair{_targetIndicatorPrefabAlly, kTargetIndicatorAllyPath}})
    if (!prefab) std::cerr << gameObject().name() << ": InGameController: template \"" << path << "\" is missing\n";
}

void InGameController::StartGame() {
  DisplayWarningMessage(kStartMessage, kStartMessageSeconds);
  RefreshMoney();
  if (_allyController) _allyController->PlayTakeRifleInBack();
  // Without a game manager in the scene, the level comes from LevelHandlers instead.
  const std::shared_ptr<DataLevel> dataLevel =
      _gameManager ? _gameManager->GetDataLevel() : LevelHandlers::GetDataLevel();
  // In a fixed-position level the player is scoped in from the start; elsewhere the
  // player starts when the ally has his rifle in his hands.
  if (dataLevel && dataLevel->type == LevelType::MOUNTAIN_COUCH && _playerController)
    _playerController->OnStartGame();
  // The stored level number goes out as text, 3 as "3". LoseController reads the same record when
  // it reports a loss.
  platform::Analytics::GameStarted(Format("{0}", LevelDatabase::GetCurrentLevel()));
}

// Reads the stored balance on each call, so change MoneyDatabase first and call this afterwards.
void InGameController::RefreshMoney() {
  if (moneyText) moneyText->text = Format("{0}", MoneyDatabase::GetMoney());
}

// A count of 12 reads "X12"; the number is shown as given, with no lower limit.
void InGameController::RefreshBulletCount(int32_t bulletCount) {
  if (bulletCountText) bulletCountText->text = Format("X{0}", bulletCount);
}

// Switches the whole panel, not just the number. A text without a parent is left as it is.
void InGameController::ShowBulletCount() {
  if (bulletCountText)
    if (platform::Transform* panel = bulletCountText->transform().parent()) panel->gameObject().SetActive(true);
}

void InGameController::HideBulletCount() {
  if (bulletCountText)
    if (platform::Transform* panel = bulletCountText->transform().parent()) panel->gameObject().SetActive(false);
}

// Does nothing on later levels, which lets ShowUIButtons call it without checking the level.
void InGameController::ShowTutorialText() {
  if (tutorialText && LevelDatabase::GetCurrentLevel() == 1) tutorialText->gameObject().SetActive(true);
}

void InGameController::HideTutorialText() {
  if (tutorialText) tutorialText->gameObject().SetActive(false);
}

void InGameController::ShowHealthPlayerBar() { SetHealthBarActive(true); }
void InGameController::HideHealthPlayerBar() { SetHealthBarActive(false); }

// The host and its bar object may each be absent; either way the call has no effect.
void InGameController::SetHealthBarActive(bool active) {
  if (!_healthPlayerController) return;
  if (platform::GameObject* bar = _healthPlayerController->GetHealthBarObject()) bar->SetActive(active);
}

void InGameController::ShowUIButtons() {
  ShowBulletCount();
  ShowTutorialText();
}

void InGameController::HideUIButtons() {
  HideHealthPlayerBar();
  HideBulletCount();
  HideTutorialText();
}

// Makes the same call as the click listener added in HookSettingsMenu. Wiring this to that same
// button as well would call ToggleMenu twice per click.
void InGameController::OnSettings() {
  if (_settingsMenu) _settingsMenu->ToggleMenu();
}

}  // namespace game
