#include "tools/Autoplayer.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "flow/DataState.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "platform/camera/Screen.h"
#include "platform/core/Time.h"
#include "player/AimController.h"
#include "player/LensController.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"
#include "tools/AutoplayAim.h"
#include "tools/AutoplayScene.h"
#include "ui/MainMenuController.h"
#include "ui/PopupController.h"
#include "ui/WinController.h"

namespace game {
namespace {

// A button that has not moved more than this since the last frame has stopped sliding in.
constexpr float kSteadyPixels = 0.5f;
// After Play (or Continue) a screen that is still up this long did not take the press.
constexpr float kRetryPressSeconds = 3.f;
// Screen pixels added to the distance of a target without a clear line when choosing.
constexpr float kBlockedPenalty = 1e6f;

platform::Scene& RunningScene() { return platform::Engine::Current().scene(); }

const LensController* ScopeOf(const PlayerController& player) {
  return player.gameObject().GetComponent<LensController>();
}

// A player without his firing half never can.
bool CanShoot(const PlayerController& player) {
  const WeaponFiring* firing = player.GetWeaponFiring();
  return firing && firing->CanShoot();
}

// A person fires through the scope: the finger stays down until the lens is at the eye.
// A rifle without a lens has nothing to wait for.
bool IsScopeUp(const PlayerController& player) {
  const LensController* scope = ScopeOf(player);
  return !scope || !scope->lens || scope->lens->activeInHierarchy();
}

// What the scope camera shows, in degrees of view; 0 without one.
float ZoomOf(const PlayerController& player) {
  const LensController* scope = ScopeOf(player);
  return scope && scope->lensCamera ? scope->lensCamera->fieldOfView : 0.f;
}

bool IsLevelLost() {
  const GameState state = DataState::GameState;
  return state == GameState::LOSE || state == GameState::IS_LOSING;
}

bool IsLevelWon() {
  const GameState state = DataState::GameState;
  return state == GameState::WIN || state == GameState::IS_WINNING;
}

}  // namespace

Autoplayer::Autoplayer(int levels) : levels_(levels < 1 ? 1 : levels) {}

std::shared_ptr<Autoplayer> Autoplayer::Install(platform::Engine& engine, int levels) {
  auto autoplayer = std::make_shared<Autoplayer>(levels);
  engine.input().SetSource(autoplayer);
  return autoplayer;
}

platform::PointerSample Autoplayer::Sample(long) {
  clock_ += platform::Time::unscaledDeltaTime();
  gameClock_ += platform::Time::deltaTime();
  const float limit = phase_ == Phase::kMainMenu ? kMenuWaitLimit : phase_ == Phase::kAiming ? kAimLimit : kWaitLimit;
  if (!finished() && PhaseSeconds() > limit) Fail("gave up waiting for " + waitingFor_);
  switch (phase_) {
    case Phase::kMainMenu: PlayMainMenu(); break;
    case Phase::kStarting: WaitForStart(); break;
    case Phase::kFiringSpot: WaitForFiringSpot(); break;
    case Phase::kAiming: Aim(); break;
    case Phase::kShotAway: WaitForShot(); break;
    case Phase::kWinScreen: PlayWinScreen(); break;
    case Phase::kLeaving: WaitForLoading(); break;
    case Phase::kDone:
    case Phase::kFailed: pointer_.down = false; break;
  }
  pointer_.touchCount = pointer_.down ? 1 : 0;
  return pointer_;
}

int Autoplayer::Finish(std::ostream& errors) {
  if (!finished()) Fail("the game stopped while waiting for " + waitingFor_);
  if (won()) return 0;
  errors << "sniper: autoplay: " << failure_ << "\n";
  return 1;
}

void Autoplayer::Enter(Phase phase, std::string waitingFor) {
  phase_ = phase;
  waitingFor_ = std::move(waitingFor);
  phaseStart_ = clock_;
  lastButtonPoint_.reset();
}

void Autoplayer::WaitFor(std::string_view waitingFor) {
  if (waitingFor == waitingFor_) return;  // asked every frame: no copy while it holds
  // The game moved on: the wait for the next thing gets its own time.
  waitingFor_ = waitingFor;
  phaseStart_ = clock_;
}

void Autoplayer::Fail(const std::string& what) {
  if (finished()) return;
  failure_ = Where() + ": " + what;
  phase_ = Phase::kFailed;
  pointer_.down = false;
  // Finish() may report a run whose engine is already gone.
  if (platform::Engine::HasCurrent()) platform::Engine::Current().Quit();
}

std::string Autoplayer::Where() const {
  std::string where = "level " + std::to_string(levelNumber_ ? levelNumber_ : LevelDatabase::GetCurrentLevel());
  where += step_ ? ", step " + std::to_string(*step_) : ", no step reached";
  return where;
}

float Autoplayer::PhaseSeconds() const { return clock_ - phaseStart_; }

bool Autoplayer::ClickWhenSteady(const std::optional<platform::Vector2>& point) {
  if (pointer_.down) {  // the press went down last frame: lift over the same spot
    pointer_.down = false;
    return true;
  }
  const bool steady = point && lastButtonPoint_ && glm::length(*point - *lastButtonPoint_) <= kSteadyPixels;
  lastButtonPoint_ = point;
  if (steady) {
    pointer_.position = *point;
    pointer_.down = true;
  }
  return false;
}

void Autoplayer::PlayMainMenu() {
  auto* menu = RunningScene().FindObjectOfType<MainMenuController>();
  const bool ready = menu && DataState::GameState == GameState::MAIN_MENU;
  if (!ClickWhenSteady(ready ? autoplay::PressPoint(menu->playButton.get()) : std::nullopt)) return;
  level_ = platform::Ref<GameManager>(RunningScene().FindObjectOfType<GameManager>());
  levelNumber_ = LevelDatabase::GetCurrentLevel();
  step_.reset();
  Enter(Phase::kStarting, "the level to start after Play");
}

void Autoplayer::WaitForStart() {
  if (DataState::GameState == GameState::MAIN_MENU) {
    if (PhaseSeconds() > kRetryPressSeconds) Enter(Phase::kMainMenu, "the main menu's Play button to take a press");
    return;
  }
  Enter(Phase::kFiringSpot, "the player to stand at a firing spot");
}

bool Autoplayer::CheckLevelOver() {
  if (IsLevelLost()) {
    Fail("the level was lost");
    return true;
  }
  if (!IsLevelWon()) return false;
  if (pointer_.down) pointer_.down = false;  // a finger still down lifts (a last stray shot)
  Enter(Phase::kWinScreen, "the win screen's Continue button");
  return true;
}

PlayerController* Autoplayer::Player() const { return RunningScene().FindObjectOfType<PlayerController>(); }

AimController* Autoplayer::Aiming() const {
  PlayerController* player = Player();
  return player ? player->gameObject().GetComponent<AimController>() : nullptr;
}

void Autoplayer::WaitForFiringSpot() {
  if (CheckLevelOver()) return;
  PlayerController* player = Player();
  const auto* ally = RunningScene().FindObjectOfType<AllyController>();
  const ActionStep* step = ally ? ally->GetCurrentActionStep() : nullptr;
  if (step && (!step_ || *step_ != step->index)) {
    step_ = step->index;
    shotsAtStep_ = 0;
  }
  const bool shooting = player && player->GetPlayerState() == PlayerState::SHOOTING &&
                        DataState::GameState == GameState::IN_GAME;
  if (!shooting) {
    shootingSince_.reset();
    WaitFor("the player to stand at a firing spot");
    return;
  }
  if (!shootingSince_) shootingSince_ = gameClock_;
  if (!step || step->isCompleted) {
    WaitFor("the ally to reach his next step");
    return;
  }
  WaitFor("a target of step " + std::to_string(step->index) + " to shoot and a rifle ready to fire");
  const AimController* aim = Aiming();
  if (gameClock_ - *shootingSince_ < kSettleSeconds || !CanShoot(*player) || !aim || !aim->IsEnable()) return;
  platform::GameObject* target = ChooseTarget(step->index);
  if (!target) return;
  if (shotsAtStep_ >= kMaxShotsPerStep) {
    Fail(std::to_string(shotsAtStep_) + " shots fired and the step's targets still stand");
    return;
  }
  const auto error = ErrorOn(*target);
  const float gain = aim->mainCamera ? autoplay::DragGain(aim->speedRotation, platform::Input::Current().sensitivity(),
                                                          aim->mainCamera->fieldOfView, aim->mainCamera->pixelHeight())
                                     : 0.f;
  if (!error || gain <= 0.f) {
    Fail("the finger cannot turn the view (no aim camera, or no turn per pixel of drag)");
    return;
  }
  // Start the drag where the whole of it stays on the screen, as a person would.
  const platform::Vector2 centre(static_cast<float>(platform::Screen::width()) * 0.5f,
                                 static_cast<float>(platform::Screen::height()) * 0.5f);
  pointer_.position = autoplay::DragStartPoint(centre - *error / gain * 0.5f);
  pointer_.down = true;
  target_ = platform::Ref<platform::GameObject>(target);
  onTargetFrames_ = 0;
  Enter(Phase::kAiming, "the aim to settle on a target of step " + std::to_string(step->index));
}

// The target nearest the aim on the screen, as a person takes the closest one first;
// one with a clear line before one behind cover or a hostage.
platform::GameObject* Autoplayer::ChooseTarget(int32_t stepIndex) const {
  const PlayerController* player = Player();
  if (!player || !player->bulletPosition) return nullptr;
  const platform::Vector3 from = player->bulletPosition->position();
  platform::GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (platform::GameObject* target : autoplay::ShootableTargets(RunningScene(), stepIndex)) {
    const auto error = ErrorOn(*target);
    if (!error) continue;
    const bool clear = autoplay::IsClearShot(from, *target, autoplay::AimPoint(*target, from));
    const float score = glm::length(*error) + (clear ? 0.f : kBlockedPenalty);
    if (score < bestScore) {
      bestScore = score;
      best = target;
    }
  }
  return best;
}

std::optional<platform::Vector2> Autoplayer::ErrorOn(const platform::GameObject& target) const {
  PlayerController* player = Player();
  const AimController* aim = Aiming();
  if (!player || !aim || !aim->mainCamera || !player->bulletPosition) return std::nullopt;
  const platform::Transform& muzzle = *player->bulletPosition;
  return autoplay::AimError(*aim->mainCamera, muzzle, autoplay::AimPoint(target, muzzle.position()));
}

void Autoplayer::Aim() {
  if (CheckLevelOver()) return;
  PlayerController* player = Player();
  const AimController* aim = Aiming();
  const platform::GameObject* target = target_.get();
  const bool canAim = player && aim && aim->mainCamera && player->GetPlayerState() == PlayerState::SHOOTING;
  if (!canAim || !target || !autoplay::IsShootable(*target)) {  // the moment passed: lift and look again
    pointer_.down = false;
    Enter(Phase::kShotAway, "the rifle to be ready after an aborted aim");
    return;
  }
  const auto error = ErrorOn(*target);
  if (!error) {
    Fail("the muzzle points behind the aim camera");
    return;
  }
  onTargetFrames_ = glm::length(*error) <= kOnTargetPixels ? onTargetFrames_ + 1 : 0;
  // ...and lets the scope close in on the target before lifting the finger.
  const float zoom = ZoomOf(*player);
  const bool zoomSettled = std::fabs(zoom - lastZoom_) < kSteadyZoomDegrees;
  lastZoom_ = zoom;
  if (onTargetFrames_ >= 2 && CanShoot(*player) && IsScopeUp(*player) && zoomSettled) {
    pointer_.down = false;  // lifting the finger fires
    ++shotsAtStep_;
    Enter(Phase::kShotAway, "the shot at step " + std::to_string(step_.value_or(0)) + " to finish");
    return;
  }
  const float gain = autoplay::DragGain(aim->speedRotation, platform::Input::Current().sensitivity(),
                                        aim->mainCamera->fieldOfView, aim->mainCamera->pixelHeight());
  pointer_.position += autoplay::NextDrag(*error, gain, kMaxDragPerFrame);
}

void Autoplayer::WaitForShot() {
  if (CheckLevelOver()) return;
  const PlayerController* player = Player();
  const bool busy = player && player->GetPlayerState() == PlayerState::SHOOTING && !CanShoot(*player);
  if (!busy) Enter(Phase::kFiringSpot, "the player to stand at a firing spot");
}

// The close button of a popup open over the win screen, or null.
platform::RectTransform* Autoplayer::OpenPopupButton(const WinController& screen) {
  for (const PopupController* popup : screen.gameObject().GetComponentsInChildren<PopupController>()) {
    platform::Button* button = popup->closeButton.get();
    if (button && button->gameObject().activeInHierarchy())
      return button->GetComponent<platform::RectTransform>();
  }
  return nullptr;
}

void Autoplayer::PlayWinScreen() {
  if (IsLevelLost()) {
    Fail("the level was lost after it was won");
    return;
  }
  auto* screen = RunningScene().FindObjectOfType<WinController>();
  const bool ready = screen && DataState::GameState == GameState::WIN;
  // A rifle earned with this win is announced over Continue: its button goes first.
  if (platform::RectTransform* popupButton = ready ? OpenPopupButton(*screen) : nullptr) {
    WaitFor("the rifle-unlock popup's button");
    ClickWhenSteady(autoplay::PressPoint(popupButton));
    return;
  }
  if (!ClickWhenSteady(ready ? autoplay::PressPoint(screen->continueButton.get()) : std::nullopt)) return;
  Enter(Phase::kLeaving, "the loading scene after Continue");
}

void Autoplayer::WaitForLoading() {
  if (level_) {
    if (PhaseSeconds() > kRetryPressSeconds && DataState::GameState == GameState::WIN)
      Enter(Phase::kWinScreen, "the win screen's Continue button to take a press");
    return;
  }
  ++levelsWon_;
  levelNumber_ = 0;
  step_.reset();
  if (levelsWon_ < levels_) {
    Enter(Phase::kMainMenu, "the main menu's Play button");
    return;
  }
  phase_ = Phase::kDone;
  waitingFor_.clear();
  platform::Engine::Current().Quit();
}

}  // namespace game
