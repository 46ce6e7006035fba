/*
 * Exercises MenuController's Show and Hide, first on objects built in code and then on a scene
 * file read through SceneBuilder. The hand-built cases switch a content object and check when the
 * hide callback runs. The scene case checks that content references and the canvas are in place
 * after loading, and that the manager hands out the all-time menu. Each test owns its Engine and
 * reaches the objects through that engine's scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/AllTimeController.h"
#include "flow/GameManager.h"
#include "flow/MenuController.h"
#include "platform/core/Engine.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/ui/Canvas.h"

using game::AllTimeController;
using game::GameManager;
using game::MenuController;
using platform::Engine;
using platform::GameObject;

TEST(Menu, ShowAndHideSwitchTheContentAndHideCallsBack) {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Menu");
  GameObject& content = engine.scene().CreateObject("Content");
  content.transform().SetParent(&object.transform());
  // The content starts off, so the check after Show can pass only if Show itself turned it on.
  content.SetActive(false);
  MenuController& menu = object.AddComponent<MenuController>();
  menu.content = content;

  menu.Show(true);
  menu.Show(false);  // idempotent, whatever the flag
  EXPECT_TRUE(content.activeSelf());
  int hidden = 0;
  menu.Hide([&] {
    EXPECT_FALSE(content.activeSelf());  // the callback runs once the content is off
    ++hidden;
  });
  EXPECT_EQ(hidden, 1);
  // An empty callback has to be accepted, and content that is already off stays off.
  menu.Hide(nullptr);
  EXPECT_FALSE(content.activeSelf());
}

TEST(Menu, WithoutContentShowAndHideDoNothingButCallBack) {
  Engine engine;
  MenuController& menu = engine.scene().CreateObject("Menu").AddComponent<MenuController>();
  // The content reference is left unset here, so both calls must cope without it, and Hide still
  // has to report back exactly once.
  menu.Show(true);
  int hidden = 0;
  menu.Hide([&] { ++hidden; });
  EXPECT_EQ(hidden, 1);
}

TEST(Menu, FindsTheCanvasOnItsOwnObject) {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Menu");
  platform::Canvas& canvas = object.AddComponent<platform::Canvas>();
  EXPECT_EQ(object.AddComponent<MenuController>().GetCanvas(), &canvas);
  EXPECT_EQ(engine.scene().CreateObject("Bare").AddComponent<MenuController>().GetCanvas(), nullptr);
}

// The menus and the game manager come from scene files with their content references; the
// manager finds the menus even when the file lists it first.
class MenuSceneFile : public flowtest::FlowTest {};

TEST_F(MenuSceneFile, LoadsMenusAndGameManagerFromAFile) {
  Engine engine;
  const auto document = platform::SceneBuilder::ReadFile(std::string(SNIPER_TEST_DATA) + "/flow/MenuScene.json");
  ::testing::internal::CaptureStderr();  // the file holds no screens; the manager says so
  platform::SceneBuilder(engine.scene(), "MenuScene.json").Build(document);
  ::testing::internal::GetCapturedStderr();

  auto* manager = engine.scene().FindObjectOfType<GameManager>();
  ASSERT_NE(manager, nullptr);
  AllTimeController* allTime = manager->GetAllTimeController();
  ASSERT_NE(allTime, nullptr);
  // Pointers are compared, not names: the reference has to resolve to the very object that stands
  // in the scene.
  EXPECT_EQ(allTime->content.get(), engine.scene().Find("Captions"));
  EXPECT_NE(allTime->GetCanvas(), nullptr);
  auto* plain = engine.scene().Find("Plain")->GetComponent<MenuController>();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->content.get(), engine.scene().Find("PlainContent", true));
}
