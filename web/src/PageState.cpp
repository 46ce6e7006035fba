// What the page can read of the game each frame, for the browser test and for anyone
// looking at the page's console: the phase, the stored level, the scene, the player at
// the scope (raised, shots fired, kills) and the frame rate. With the page's coach on
// (index.html?coach), the autoplayer watches the game too, not as the game's input but as
// a coach: it says where a finger should be, and the browser test puts a real finger
// there.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/DataState.h"
#include "platform/app/BrowserPage.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/LensController.h"
#include "player/PlayerController.h"
#include "player/WeaponFiring.h"
#include "storage/LevelDatabase.h"
#include "tools/Autoplayer.h"

namespace {

// Levels the coach plays before it would stop the game: in effect, never.
constexpr int kCoachLevels = 1000;

struct PageState {
  std::string json = "{}";
  std::shared_ptr<game::Autoplayer> coach;
  bool wasShooting = false;
  int shots = 0;
  int scopeFrames = 0;  // frames seen with the lens at the eye
  double fpsWindowStart = -1;
  int fpsFrames = 0;
  double fps = 0;
};

PageState& State() {
  static PageState state;
  return state;
}

bool CoachWanted() { return EM_ASM_INT({ return Module.longshotCoach ? 1 : 0; }) != 0; }

bool ScopeRaised(const game::PlayerController& player) {
  const auto* lens = player.gameObject().GetComponent<game::LensController>();
  return lens && lens->lens && lens->lens->activeInHierarchy();
}

void CountFrameRate(PageState& state) {
  const double now = emscripten_get_now() / 1000.0;
  if (state.fpsWindowStart < 0) state.fpsWindowStart = now;
  ++state.fpsFrames;
  if (now - state.fpsWindowStart >= 1.0) {
    state.fps = state.fpsFrames / (now - state.fpsWindowStart);
    state.fpsFrames = 0;
    state.fpsWindowStart = now;
  }
}

void Publish(platform::Engine& engine, long frame) {
  PageState& state = State();
  CountFrameRate(state);
  nlohmann::json page;
  page["frame"] = frame;
  page["fps"] = state.fps;
  page["scene"] = engine.scene().name();
  page["phase"] = static_cast<int>(game::DataState::GameState);
  page["storedLevel"] = game::LevelDatabase::GetCurrentLevel();
  page["screen"] = {platform::Screen::width(), platform::Screen::height()};
  if (auto* player = engine.scene().FindObjectOfType<game::PlayerController>()) {
    const game::WeaponFiring* firing = player->GetWeaponFiring();
    const bool shooting = firing && firing->IsShooting();
    if (shooting && !state.wasShooting) ++state.shots;
    state.wasShooting = shooting;
    const bool raised = ScopeRaised(*player);
    if (raised) ++state.scopeFrames;
    page["player"] = {{"state", static_cast<int>(player->GetPlayerState())},
                      {"scopeRaised", raised},
                      {"bullets", firing ? firing->GetBulletCount() : 0},
                      {"kills", player->GetPlayerStats().killCount},
                      {"headshots", player->GetPlayerStats().headshotCount}};
  }
  page["shots"] = state.shots;
  page["scopeFrames"] = state.scopeFrames;
  if (state.coach) {
    // The coach's pointer is in output pixels from the bottom-left; the page's finger is
    // in CSS pixels from the top-left.
    const platform::PointerSample finger = state.coach->Sample(frame);
    page["coach"] = {{"down", finger.down},
                     {"x", finger.position.x},
                     {"y", static_cast<float>(platform::Screen::height()) - finger.position.y},
                     {"waitingFor", state.coach->waitingFor()},
                     {"failure", state.coach->failure()},
                     {"levelsWon", state.coach->levelsWon()}};
  }
  state.json = page.dump();
}

void InstallPageHooks() {
  if (CoachWanted()) State().coach = std::make_shared<game::Autoplayer>(kCoachLevels);
  platform::app::SetBrowserFrameHook(Publish);
}

const bool kInstalled = (InstallPageHooks(), true);

}  // namespace

// The latest frame's state as JSON text (read from the page by name).
extern "C" EMSCRIPTEN_KEEPALIVE const char* longshot_page_state() { return State().json.c_str(); }
