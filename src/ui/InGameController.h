#pragma once
// The in-game HUD. Play on the main menu ends in StartGame: the mission banner, the money,
// the ally taking up his rifle, the game-started report. While the level runs it shows the
// money and the bullets left, the first level's aiming hint, and one indicator per marked
// target that points at the targets of the ally's current step while the player aims.
// It also hosts the pause button and the settings drop-down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/MenuController.h"
#include "game/Collaborator.h"
#include "game/InGameCollaborators.h"
#include "game/LevelCollaborators.h"
#include "game/MissionCollaborators.h"
#include "game/ScreenCollaborators.h"
#include "game/WeaponCollaborators.h"
#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TargetIndicator.h"

namespace game {

class InGameController : public MenuController,
                         public IInGameController,
                         public ITargetIndicatorHost,
                         public IGameStarter {
 public:
  static constexpr const char* kStartMessage = "Destroy the enemy base !";
  static constexpr float kStartMessageSeconds = 2.f;
  static constexpr float kBannerScaleSeconds = 0.5f;
  static constexpr float kPanelDelay = 0.15f;
  static constexpr float kPanelSeconds = 0.5f;
  static constexpr const char* kTargetIndicatorPath = "Prefabs/UI/TargetIndicator";
  static constexpr const char* kTargetIndicatorAllyPath = "Prefabs/UI/TargetIndicatorAlly";

  platform::Ref<platform::Text> moneyText;
  platform::Ref<platform::Text> bulletCountText;  // its parent is the counter's panel
  platform::Ref<platform::Text> tutorialText;
  platform::Ref<platform::RectTransform> pauseButton;
  platform::Ref<platform::RectTransform> levelContainer;
  platform::Ref<platform::RectTransform> messageLabel;  // the banner, a text label among its children
  platform::Ref<platform::RectTransform> moneyContainer;
  platform::Ref<platform::RectTransform> waveIndicator;
  // Its height is the half-height of the central band in which a target counts as in sight.
  platform::Ref<platform::RectTransform> targetIndicatorRect;

  void StartGame() override;
  // Grows the banner with `text`; after `duration` seconds it shrinks again (0 keeps it up).
  void DisplayWarningMessage(const std::string& text, float duration);
  void HideWarningMessage(float delay);
  void RefreshMoney();
  void RefreshBulletCount(int32_t bulletCount) override;
  void ShowBulletCount();
  void HideBulletCount();
  // Only on the first level.
  void ShowTutorialText();
  void HideTutorialText();
  void ShowUIButtons() override;
  void HideUIButtons() override;
  bool IsUIButtonsPressed() const { return true; }
  void OnSettings();
  void AddTargetIndicator(platform::GameObject& target, int32_t actionIndex, bool isAlly) override;
  void UpdateTargetIndicators();

  void Show(bool isAnimate) override;
  void Hide(std::function<void()> onHide) override;

  const std::vector<platform::Ref<TargetIndicator>>& GetTargetIndicators() const { return _targetIndicators; }

 protected:
  void Awake() override;
  void Update() override { UpdateTargetIndicators(); }

 private:
  void FindCollaborators();
  void HookSettingsMenu();
  void LoadIndicatorTemplates();
  bool ShouldUpdate(const TargetIndicator& indicator) const;
  void ShowHealthPlayerBar();
  void HideHealthPlayerBar();
  void SetHealthBarActive(bool active);

  Collaborator<IScreenPlayer> _playerController;
  Collaborator<IGameManager> _gameManager;
  platform::Ref<platform::Camera> _mainCamera;
  platform::Ref<platform::RectTransform> _rectTransform;
  std::shared_ptr<platform::Prefab> _targetIndicatorPrefab;
  std::shared_ptr<platform::Prefab> _targetIndicatorPrefabAlly;
  std::vector<platform::Ref<TargetIndicator>> _targetIndicators;
  Collaborator<IScreenAlly> _allyController;
  Collaborator<IHealthBarHost> _healthPlayerController;
  platform::Ref<platform::RectTransform> _settingsContainer;
  Collaborator<ISettingsMenu> _settingsMenu;
  bool _isShown = false;  // the panels have slid in since the HUD last appeared
};

}  // namespace game
