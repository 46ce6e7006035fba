#pragma once
// The screen before a level starts: chapter, background picture, money, the three
// upgrade buttons, play, the weapon shop with its new-weapon badge, and the settings.
// Play fades the menu out and has the HUD start the level.
#include <functional>
#include <string>
#include <vector>

#include "flow/LevelType.h"
#include "flow/MenuController.h"
#include "game/Characters.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "game/ScreenCollaborators.h"
#include "platform/core/Ref.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class UpgradeItemController;

class MainMenuController : public MenuController {
 public:
  static constexpr float kTransitionSeconds = 0.5f;
  static constexpr float kEntranceTweenSeconds = 0.5f;

  platform::Ref<platform::Image> backgruondTransition;
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> shopNewIcon;
  platform::Ref<platform::Text> chapterText;
  platform::Ref<platform::Text> moneyText;
  platform::Ref<platform::RectTransform> header;
  platform::Ref<platform::RectTransform> playButton;
  platform::Ref<platform::RectTransform> shopButton;

  void Hide(std::function<void()> onHide) override;
  void Show(bool isAnimate) override;

  // The stored level's chapter of five: levels 1..5 are chapter 1.
  int32_t GetChapterText() const;
  std::shared_ptr<platform::Texture> GetSpriteBackground() const;
  // "earth", "city", "snow" or "sand" by loop level.
  static std::string BackgroundTheme(int32_t loopLevel);
  void RefreshMoney();
  void LoadUpgradeItems();
  void HideUpgradeItems();
  void RefreshShopNewIcon();
  void ShowShopNewIcon();
  void HideShopNewIcon();
  void OnPlay();
  void OnShop();
  void OnSettings();

 protected:
  void Awake() override;
  void Start() override;

 private:
  LevelType CurrentLevelType() const;

  Collaborator<IGameManager> _gameManager;
  platform::Ref<platform::RectTransform> _settingsContainer;
  Collaborator<IPopup> _shopPopup;
  Collaborator<ISettingsMenu> _settingsMenu;
  Collaborator<IGameStarter> _inGameController;
  std::vector<platform::Ref<UpgradeItemController>> _upgradeItems;
  bool _isShow = false;
  // Set by the first Play: a second tap during the fade must not start the level twice.
  bool _isStarting = false;
};

}  // namespace game
