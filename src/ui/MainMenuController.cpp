/*
 * Fills the screen shown before a level and runs its way in and out. Awake looks up the
 * collaborators and upgrade cards that Start, Show and the click handlers use, so it has to come
 * first. Start copies the stored level, money and shop flag into the widgets and hooks the play
 * and shop buttons. Show slides widgets in according to the stored level. OnPlay goes through
 * Hide, which raises the transition image to full opacity and passes the start of the game along
 * as its callback.
 */
#include "ui/MainMenuController.h"

#include <cmath>

#include "flow/DataLevel.h"
#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "game/LevelCollaborators.h"
#include "game/TextFormat.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITweens.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "storage/TutorialDatabase.h"
#include "ui/ScreenTweens.h"
#include "ui/UpgradeItemController.h"

namespace game {
namespace {

const auto kMainMenuControllerType = platform::ComponentType<MainMenuController>("MainMenuController")
                                         .Base<MenuController>()
                                         .Field("backgruondTransition", &MainMenuController::backgruondTransition)
                                         .Field("background", &MainMenuController::background)
                                         .Field("shopNewIcon", &MainMenuController::shopNewIcon)
                                         .Field("chapterText", &MainMenuController::chapterText)
                                         .Field("moneyText", &MainMenuController::moneyText)
                                         .Field("header", &MainMenuController::header)
                                         .Field("playButton", &MainMenuController::playButton)
                                         .Field("shopButton", &MainMenuController::shopButton);

constexpr int32_t kLevelsPerChapter = 5;
// Show compares the stored level with these two: level 1 slides in neither the upgrade cards nor
// the shop button, level 2 the cards, level 3 and up both.
constexpr int32_t kFirstLevelWithUpgrades = 2;
constexpr int32_t kFirstLevelWithShop = 3;

// A button's click handler, when the rectangle carries a button.
void OnClick(platform::Component* holder, std::function<void()> action) {
  // A missing holder or one without a button drops the action silently, so an incomplete scene
  // still starts.
  if (!holder) return;
  if (auto* button = holder->GetComponent<platform::Button>()) button->onClick.AddListener(std::move(action));
}

}  // namespace

void MainMenuController::Awake() {
  MenuController::Awake();
  ISettingsMenu* settings = FindCollaboratorInChildren<ISettingsMenu>(gameObject());
  _settingsMenu = Collaborator<ISettingsMenu>(settings);
  _shopPopup = Collaborator<IPopup>(FindCollaboratorInChildren<IPopup>(gameObject()));
  for (UpgradeItemController* item : gameObject().GetComponentsInChildren<UpgradeItemController>(true))
    _upgradeItems.emplace_back(item);
  // The interface is cast across to the component behind it, because the button that opens the
  // settings is looked up on that same object. The cast gives null when no settings menu was
  // found, and the click is then left unhooked.
  if (auto* settingsComponent = dynamic_cast<platform::Component*>(settings)) {
    OnClick(settingsComponent, [this] { OnSettings(); });
    _settingsContainer = settingsComponent->GetComponent<platform::RectTransform>();
  }
  _inGameController = Collaborator<IGameStarter>(FindCollaboratorInScene<IGameStarter>(scene()));
  _gameManager = Collaborator<IGameManager>(FindCollaboratorInScene<IGameManager>(scene()));
}

void MainMenuController::Start() {
  if (chapterText) chapterText->text = Format("CHAPTER {0}", GetChapterText());
  if (background) background->sprite = GetSpriteBackground();
  // Needed although LoadUpgradeItems refreshes the money as well: on a MOUNTAIN_COUCH level that
  // method returns before it gets there.
  RefreshMoney();
  OnClick(playButton.get(), [this] { OnPlay(); });
  OnClick(shopButton.get(), [this] { OnShop(); });
  LoadUpgradeItems();
  if (CurrentLevelType() == LevelType::MOUNTAIN_COUCH) HideUpgradeItems();
  RefreshShopNewIcon();
}

// The game manager's level wins, and LevelHandlers is asked when the scene has no manager. With no
// level data at all the answer is CLASSIC, which keeps the upgrade cards in use.
LevelType MainMenuController::CurrentLevelType() const {
  IGameManager* manager = _gameManager.get();
  const auto dataLevel = manager ? manager->GetDataLevel() : LevelHandlers::GetDataLevel();
  return dataLevel ? dataLevel->type : LevelType::CLASSIC;
}

int32_t MainMenuController::GetChapterText() const {
  const float level = static_cast<float>(LevelDatabase::GetCurrentLevel());
  // Division in float and rounding up put the last level of a chapter with the others: 5 / 5 = 1
  // stays 1, while 6 / 5 = 1.2 becomes 2. Integer division would give 1 for level 6. A stored
  // level of 0 yields chapter 0.
  return static_cast<int32_t>(std::ceil(level / static_cast<float>(kLevelsPerChapter)));
}

std::string MainMenuController::BackgroundTheme(int32_t loopLevel) {
  // Anything up to 5, zero and negatives included, is "earth"; 6 to 10 is "city", 11 to 15 "snow",
  // and 16 onwards "sand". The caller passes the loop level, not the stored level behind the
  // chapter text, so the two need not move together.
  if (loopLevel < 6) return "earth";
  if (loopLevel <= 10) return "city";
  if (loopLevel <= 15) return "snow";
  return "sand";
}

std::shared_ptr<platform::Texture> MainMenuController::GetSpriteBackground() const {
  return platform::Resources::Load<platform::Texture>("Images/SpriteBackground/" +
                                                      BackgroundTheme(DataState::GetCurrentLoopLevel()));
}

void MainMenuController::RefreshMoney() {
  if (moneyText) moneyText->text = Format("{0}", MoneyDatabase::GetMoney());
}

void MainMenuController::LoadUpgradeItems() {
  if (CurrentLevelType() == LevelType::MOUNTAIN_COUCH) return;
  for (const auto& item : _upgradeItems)
    if (item) item->SetUpgradeItem(UpgradeItem(item->type));
  RefreshMoney();
}

void MainMenuController::HideUpgradeItems() {
  for (const auto& item : _upgradeItems)
    if (item) item->gameObject().SetActive(false);
}

void MainMenuController::RefreshShopNewIcon() {
  // The flag has more than two states: 1 shows the badge, and any other value hides it, including
  // the -1 that Show treats as not yet announced.
  if (TutorialDatabase::IsNewShop() == 1)
    ShowShopNewIcon();
  else
    HideShopNewIcon();
}

void MainMenuController::ShowShopNewIcon() {
  if (shopNewIcon) shopNewIcon->gameObject().SetActive(true);
}

void MainMenuController::HideShopNewIcon() {
  if (shopNewIcon) shopNewIcon->gameObject().SetActive(false);
}

void MainMenuController::OnPlay() {
  if (_isStarting) return;
  _isStarting = true;
  // The callback holds its own copy of the collaborator instead of reaching through the menu, and
  // looks it up again when it runs, so a HUD that has gone by then is skipped.
  Hide([hud = _inGameController] {
    if (IGameStarter* starter = hud.get()) starter->StartGame();
  });
}

void MainMenuController::OnShop() {
  if (IPopup* shop = _shopPopup.get()) shop->Open();
}

void MainMenuController::OnSettings() {
  if (ISettingsMenu* settings = _settingsMenu.get()) settings->ToggleMenu();
}

void MainMenuController::Show(bool isAnimate) {
  // Hide leaves _isShow set, so the entrance plays once per menu object.
  if (_isShow) return;
  _isShow = true;
  MenuController::Show(isAnimate);
  const float seconds = kEntranceTweenSeconds;
  const auto sequence = platform::Tweens::Sequence();
  // The header starts at 0 s and takes 0.5 s; the other widgets are inserted at 0.5 s, just as it
  // arrives, so the whole entrance lasts 1 s.
  InsertAnchors(*sequence, 0.f, header.get(), {0.f, 1.f}, {1.f, 1.f}, seconds);
  InsertAnchors(*sequence, 0.5f, playButton.get(), {0.5f, 0.f}, {0.5f, 0.f}, seconds);
  const int32_t level = LevelDatabase::GetCurrentLevel();
  if (level >= kFirstLevelWithShop) {
    // -1 is replaced the first time the menu shows at level 3 or later, so news already seen is
    // not announced again.
    if (TutorialDatabase::IsNewShop() == -1) TutorialDatabase::SetNewShop(true, this);
    InsertAnchors(*sequence, 0.5f, shopButton.get(), {0.f, 0.5f}, {0.f, 0.5f}, seconds);
  }
  if (level >= kFirstLevelWithUpgrades)
    for (const auto& item : _upgradeItems)
      if (item)
        InsertAnchors(*sequence, 0.5f, item->GetComponent<platform::RectTransform>(), {1.f, 0.f}, {1.f, 0.f},
                      seconds);
}

void MainMenuController::Hide(std::function<void()> onHide) {
  if (!backgruondTransition) {
    MenuController::Hide(std::move(onHide));
    return;
  }
  // The fade can outlast the menu. If the menu is gone when it ends, neither the base Hide nor
  // onHide runs.
  const platform::Ref<MainMenuController> self(this);
  platform::DOFade(*backgruondTransition, 1.f, kTransitionSeconds)->OnComplete([self, onHide = std::move(onHide)] {
    // The qualified call matters: a plain Hide would dispatch back to this override and start
    // another fade.
    if (self) self->MenuController::Hide(onHide);
  });
}

}  // namespace game
