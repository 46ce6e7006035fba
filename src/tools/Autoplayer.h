#pragma once
// The autoplayer (`sniper --autoplay`): a bot that plays the game as a person would, only
// with the pointer. It is the engine's input source; every frame it looks at the screen
// and the scene as they stand and decides where the finger is: it presses Play, waits for
// the player to stand at a firing spot, drags to bring the muzzle onto a target of the
// ally's current step, lifts the finger to fire, again until the step is done, closes a
// rifle-unlock popup if the win brought one, and presses Continue on the win screen. After `levels` won levels it quits the game.
//
// It reads components' public state (the phase, the player's state, the ally's step and
// its targets, the aim camera to project points) and never calls a game operation.
// Every wait has a time limit; a run that stalls, or a lost level, ends the autoplay with
// one line saying where it stood.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace game {

class AimController;
class PlayerController;
class WinController;

class Autoplayer : public platform::InputSource {
 public:
  // Real seconds of game time any single wait may take before the run is called stuck.
  static constexpr float kWaitLimit = 240.f;
  // A level scene that has not shown its main menu by then is not coming.
  static constexpr float kMenuWaitLimit = 60.f;
  // Aiming at one target that long without settling means it cannot be reached.
  static constexpr float kAimLimit = 10.f;
  // How long the player stands at the spot before the finger goes down: the turn to the
  // view ahead (0.15 s, then 0.25 s) is over by then.
  static constexpr float kSettleSeconds = 0.5f;
  // The aim is on target when the muzzle's point is this close to it on the screen.
  static constexpr float kOnTargetPixels = 1.5f;
  // The longest pointer move in one frame, in pixels: a quick but human drag.
  static constexpr float kMaxDragPerFrame = 40.f;
  // The scope has zoomed in once its field of view moves less than this in a frame.
  static constexpr float kSteadyZoomDegrees = 0.25f;
  // Shots at one step before the autoplayer gives up on it.
  static constexpr int kMaxShotsPerStep = 12;

  explicit Autoplayer(int levels);

  // Makes a new autoplayer the engine's input source.
  static std::shared_ptr<Autoplayer> Install(platform::Engine& engine, int levels);

  platform::PointerSample Sample(long frame) override;

  bool finished() const { return phase_ == Phase::kDone || phase_ == Phase::kFailed; }
  bool won() const { return phase_ == Phase::kDone; }
  int levelsWon() const { return levelsWon_; }
  // What the autoplayer is waiting for now.
  const std::string& waitingFor() const { return waitingFor_; }
  // Where the run stood and what it waited for (empty while it is going and after a win).
  const std::string& failure() const { return failure_; }
  // The autoplay's share of the exit code once the frames have stopped: 0 when every
  // level was won, otherwise 1 with one line on `errors` saying where it stood.
  int Finish(std::ostream& errors);

 private:
  enum class Phase { kMainMenu, kStarting, kFiringSpot, kAiming, kShotAway, kWinScreen, kLeaving, kDone, kFailed };

  void Enter(Phase phase, std::string waitingFor);
  // Within a phase: names what it waits for now, its time counted from the change.
  void WaitFor(std::string_view waitingFor);
  void Fail(const std::string& what);
  std::string Where() const;
  float PhaseSeconds() const;
  // Presses, one frame later lifts, at a button once it has stood still for two frames.
  bool ClickWhenSteady(const std::optional<platform::Vector2>& point);

  static platform::RectTransform* OpenPopupButton(const WinController& screen);
  void PlayMainMenu();
  void WaitForStart();
  void WaitForFiringSpot();
  void Aim();
  void WaitForShot();
  void PlayWinScreen();
  void WaitForLoading();
  bool CheckLevelOver();

  PlayerController* Player() const;
  AimController* Aiming() const;
  platform::GameObject* ChooseTarget(int32_t stepIndex) const;
  std::optional<platform::Vector2> ErrorOn(const platform::GameObject& target) const;

  const int levels_;
  int levelsWon_ = 0;
  Phase phase_ = Phase::kMainMenu;
  std::string waitingFor_ = "the main menu's Play button";
  std::string failure_;
  float phaseStart_ = 0.f;
  float clock_ = 0.f;      // real seconds of game frames since installed
  float gameClock_ = 0.f;  // scaled seconds, for waits the game itself times
  platform::PointerSample pointer_;
  std::optional<platform::Vector2> lastButtonPoint_;
  platform::Ref<GameManager> level_;
  int32_t levelNumber_ = 0;
  std::optional<int32_t> step_;
  int shotsAtStep_ = 0;
  std::optional<float> shootingSince_;
  platform::Ref<platform::GameObject> target_;
  int onTargetFrames_ = 0;
  float lastZoom_ = 0.f;  // the scope's field of view a frame ago
};

}  // namespace game
