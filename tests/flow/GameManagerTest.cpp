#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "MenuFakes.h"
#include "flow/AllTimeController.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "storage/SoundManager.h"

using game::AllTimeController;
using game::DataState;
using game::GameManager;
using game::GameState;
using game::MenuController;
using platform::Engine;
using platform::GameObject;
using platform::HapticType;
using platform::Haptics;
using platform::Time;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A level scene with the four registered screens, the always-shown layer and the game
// manager (made last, as a scene file wakes it after everything is loaded). Each menu
// object starts inactive with its content shown, so the tests see what the manager does.
class GameManagerTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    mainMenu = &AddMenu<flowtest::FakeMainMenu>("MainMenu");
    inGame = &AddMenu<flowtest::FakeInGame>("InGame");
    lose = &AddMenu<flowtest::FakeLose>("Lose");
    win = &AddMenu<flowtest::FakeWin>("Win");
    allTime = &AddMenu<AllTimeController>("AllTime");
    sounds = &engine.scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
    manager = &engine.scene().CreateObject("GameManager").AddComponent<GameManager>();
  }

  template <class T> T& AddMenu(const std::string& name) {
    GameObject& object = engine.scene().CreateObject(name);
    GameObject& content = engine.scene().CreateObject(name + "Content");
    content.transform().SetParent(&object.transform());
    object.SetActive(false);
    T& menu = object.AddComponent<T>();
    menu.content = content;
    return menu;
  }

  static bool Shown(const MenuController& menu) { return menu.content->activeInHierarchy(); }
  // Which screens are on, as "main hud lose win" letters, e.g. "-h--".
  std::string Screens() const {
    std::string on;
    on += Shown(*mainMenu) ? 'm' : '-';
    on += Shown(*inGame) ? 'h' : '-';
    on += Shown(*lose) ? 'l' : '-';
    on += Shown(*win) ? 'w' : '-';
    return on;
  }
  void Frame(int frames = 1) { engine.Run(frames, kFrame); }

  Engine engine;
  flowtest::FakeMainMenu* mainMenu = nullptr;
  flowtest::FakeInGame* inGame = nullptr;
  flowtest::FakeLose* lose = nullptr;
  flowtest::FakeWin* win = nullptr;
  AllTimeController* allTime = nullptr;
  game::SoundManager* sounds = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace

TEST_F(GameManagerTest, EachPhaseShowsItsMenuAndHidesTheRest) {
  const struct {
    GameState phase;
    const char* screens;
  } cases[] = {
      {GameState::MAIN_MENU, "m---"}, {GameState::IN_GAME, "-h--"},    {GameState::WIN, "---w"},
      {GameState::LOSE, "--l-"},      {GameState::IS_STARTING, "----"}, {GameState::IS_WINNING, "----"},
      {GameState::IS_LOSING, "----"},
      {GameState::MAIN_MENU, "m---"},
  };
  for (const auto& c : cases) {
    DataState::GameState = c.phase;
    Frame();
    EXPECT_EQ(Screens(), c.screens) << "phase " << static_cast<int>(c.phase);
    // The always-shown layer is never registered, so nothing hides it.
    EXPECT_TRUE(allTime->content->activeSelf()) << "phase " << static_cast<int>(c.phase);
  }
  // Menus are switched through their content only: no Hide ran, no menu's Show ran
  // outside its phase.
  EXPECT_EQ(mainMenu->hideCalls + inGame->hideCalls + lose->hideCalls + win->hideCalls, 0);
  EXPECT_EQ(mainMenu->showCalls, 2);
  EXPECT_EQ(inGame->showCalls, 1);
}

TEST_F(GameManagerTest, ActiveMenuIsActivatedAndShownEveryFrame) {
  DataState::GameState = GameState::IN_GAME;
  Frame(5);
  EXPECT_TRUE(inGame->gameObject().activeSelf());
  EXPECT_EQ(inGame->showCalls, 5);
  EXPECT_FALSE(mainMenu->gameObject().activeSelf());  // other menus' objects are left alone

  DataState::GameState = GameState::WIN;  // the HUD goes by its content, not by Hide
  Frame();
  EXPECT_FALSE(inGame->content->activeSelf());
  EXPECT_EQ(inGame->hideCalls, 0);
  EXPECT_EQ(inGame->showCalls, 5);
}

TEST_F(GameManagerTest, WinPassesThroughWinningThenShowsTheWinScreenAfterTheDelay) {
  DataState::GameState = GameState::IN_GAME;
  Frame();
  manager->Win(1.f);
  EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
  ASSERT_EQ(Haptics::recorded().size(), 1u);
  EXPECT_EQ(Haptics::recorded()[0].type, HapticType::Success);
  EXPECT_FALSE(Haptics::recorded()[0].fallbackToVibration);

  Frame();
  EXPECT_EQ(Screens(), "----");
  Frame(50);  // 0.85 s
  EXPECT_EQ(win->winCalls, 0);
  EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
  Frame(12);  // 1.05 s
  EXPECT_EQ(win->winCalls, 1);
  EXPECT_EQ(DataState::GameState, GameState::WIN);
  Frame();
  EXPECT_EQ(Screens(), "---w");
}

TEST_F(GameManagerTest, WinWithNoDelayStillHasAFrameWithEveryMenuHidden) {
  DataState::GameState = GameState::IN_GAME;
  Frame();
  manager->Win(0.f);
  EXPECT_EQ(win->winCalls, 0);  // never within the call
  Frame();
  EXPECT_EQ(win->winCalls, 1);
  EXPECT_EQ(Screens(), "----");  // the frame's menu choice saw IS_WINNING
  EXPECT_EQ(win->showCalls, 0);
  Frame();
  EXPECT_EQ(Screens(), "---w");
}

TEST_F(GameManagerTest, WinTwiceRunsTheWinScreenTwiceWhichActsOnce) {
  DataState::GameState = GameState::IN_GAME;
  manager->Win(0.5f);
  manager->Win(0.5f);
  Frame(40);
  EXPECT_EQ(win->winCalls, 2);
  EXPECT_EQ(DataState::GameState, GameState::WIN);
}

TEST_F(GameManagerTest, WinDelayIsScaledTimeAndWaitsOutAPause) {
  DataState::GameState = GameState::IN_GAME;
  manager->Win(1.f);
  Time::SetTimeScale(0.f);
  Frame(180);
  EXPECT_EQ(win->winCalls, 0);
  EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
  Time::SetTimeScale(0.5f);  // bullet time doubles the wait in real time
  Frame(100);                // 0.83 s of game time
  EXPECT_EQ(win->winCalls, 0);
  Frame(30);
  EXPECT_EQ(win->winCalls, 1);
}

TEST_F(GameManagerTest, LoseHandsOverToTheLoseScreenOnALaterFrame) {
  DataState::GameState = GameState::IN_GAME;
  Frame();
  manager->Lose();
  EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
  EXPECT_EQ(lose->loseCalls, 0);
  ASSERT_EQ(Haptics::recorded().size(), 1u);
  EXPECT_EQ(Haptics::recorded()[0].type, HapticType::Failure);
  EXPECT_FALSE(Haptics::recorded()[0].fallbackToVibration);

  Frame();
  EXPECT_EQ(lose->loseCalls, 1);
  EXPECT_EQ(DataState::GameState, GameState::LOSE);
  EXPECT_EQ(Screens(), "----");
  Frame();
  EXPECT_EQ(Screens(), "--l-");
  EXPECT_EQ(lose->showCalls, 1);
}

TEST_F(GameManagerTest, LoseWithNoDelayRunsEvenWhilePaused) {
  DataState::GameState = GameState::IN_GAME;
  Time::SetTimeScale(0.f);
  manager->Lose();
  Frame();
  EXPECT_EQ(lose->loseCalls, 1);
  Frame();
  EXPECT_EQ(Screens(), "--l-");
}

TEST_F(GameManagerTest, FindsItsCollaboratorsAndHandsOutOneScriptPerScene) {
  EXPECT_EQ(GameManager::Instance.get(), manager);
  EXPECT_EQ(manager->GetInGameController(), inGame);
  EXPECT_EQ(manager->GetAllTimeController(), allTime);
  EXPECT_EQ(manager->GetSoundManager(), sounds);

  const auto script = manager->GetDataLevel();
  ASSERT_TRUE(script);
  EXPECT_EQ(script, game::LevelHandlers::GetDataLevel());
  game::LevelHandlers::ResetInstance();  // the manager keeps its own copy for the scene
  EXPECT_EQ(manager->GetDataLevel(), script);
}

TEST_F(GameManagerTest, ScreenDestroyedBeforeTheHandOverIsSkipped) {
  engine.scene().Destroy(win->gameObject());
  engine.scene().Destroy(lose->gameObject());
  Frame();
  DataState::GameState = GameState::IN_GAME;
  manager->Win(0.5f);
  manager->Lose();
  Frame(60);
  EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
  DataState::GameState = GameState::WIN;  // its screen is gone: the others stay hidden
  Frame();
  EXPECT_FALSE(Shown(*mainMenu));
  EXPECT_FALSE(Shown(*inGame));
}

TEST_F(GameManagerTest, InstanceReadsEmptyOnceTheManagerIsDestroyed) {
  engine.scene().Destroy(manager->gameObject());
  Frame();
  EXPECT_FALSE(GameManager::Instance);
}

namespace {
class GameManagerAlone : public flowtest::FlowTest {};
}  // namespace

// A level built without its screens (a designer's slip) keeps running: the phases pass,
// the sequences set their phases, nothing shows, and one line says what is missing.
TEST_F(GameManagerAlone, RunsWithoutItsScreensAndSaysWhichAreMissing) {
  Engine engine;
  GameObject& stray = engine.scene().CreateObject("StrayMenuContent");
  GameObject& other = engine.scene().CreateObject("OtherMenu");
  other.AddComponent<MenuController>().content = stray;  // a plain menu is not a screen
  ::testing::internal::CaptureStderr();
  GameManager& manager = engine.scene().CreateObject("GameManager").AddComponent<GameManager>();
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("GameManager"), std::string::npos) << error;
  EXPECT_NE(error.find("WinController"), std::string::npos) << error;
  EXPECT_NE(error.find("SoundManager"), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;

  for (const GameState phase : {GameState::MAIN_MENU, GameState::IN_GAME, GameState::WIN, GameState::LOSE}) {
    DataState::GameState = phase;
    engine.Run(1, kFrame);
  }
  EXPECT_TRUE(stray.activeSelf());
  EXPECT_EQ(manager.GetInGameController(), nullptr);
  EXPECT_EQ(manager.GetAllTimeController(), nullptr);
  EXPECT_EQ(manager.GetSoundManager(), nullptr);
  manager.Win(0.f);
  engine.Run(2, kFrame);
  EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
  manager.Lose();
  engine.Run(2, kFrame);
  EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
}
