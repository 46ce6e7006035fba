// Widgets read from template files, and what the renderer is handed for them.
#include "UITestScene.h"
#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIEffects.h"
#include "platform/ui/WorldLabel.h"

namespace platform::testing {
namespace {

// Points resource loading at the test templates and back again. The root, the cache and the screen
// size are static, so what one test leaves behind would reach the next.
class UIFiles : public UI {
 protected:
  void SetUp() override {
    UI::SetUp();
    Resources::SetRoot(SNIPER_TEST_DATA "/ui");
    // Emptied after the root changes, so a template of the same path from the other root is not
    // served from the cache.
    Resources::ClearCache();
    Screen::SetResolution(960, 540);  // half the reference: scale 0.5
  }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot(SNIPER_ASSETS_DIR);
    UI::TearDown();
  }
  // Puts one instance of a template in the scene, with the path in the message if loading or
  // building fails. The path must name a template that builds, since the result is a reference.
  GameObject& Load(const char* path) {
    const auto prefab = Resources::Load<Prefab>(path);
    EXPECT_NE(prefab, nullptr) << path;
    GameObject* object = prefab ? Instantiate(*prefab) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // The path starts below the root, with a slash between levels, and must exist because the found
  // transform is used at once.
  static GameObject& Child(GameObject& root, const char* path) { return root.transform().Find(path)->gameObject(); }
};

TEST_F(UIFiles, HudTemplateBuildsItsWidgetsWithTheirSettings) {
  GameObject& hud = Load("Prefabs/UI/Hud");
  const Canvas& canvas = *hud.GetComponent<Canvas>();
  EXPECT_EQ(canvas.sortingOrder, 2);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);

  GameObject& pause = Child(hud, "PauseButton");
  // In canvas units, at scale 0.5, this is 100 x 80, starting 20 from the left edge and ending 20
  // below the top: 490 + 40 = 530 of 540 pixels.
  ExpectRect(pause.GetComponent<RectTransform>()->screenRect(), {10, 490, 50, 40});
  const Image& icon = *pause.GetComponent<Image>();
  ASSERT_NE(icon.sprite, nullptr);
  EXPECT_EQ(icon.sprite->width(), 2);
  EXPECT_EQ(icon.color, Color(1.f, 128.f / 255.f, 0.f, 1.f));
  const Button& button = *pause.GetComponent<Button>();
  EXPECT_FALSE(button.interactable());
  EXPECT_EQ(button.colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1.f));
  EXPECT_NE(pause.GetComponent<EventTrigger>(), nullptr);

  const Text& label = *Child(hud, "PauseButton/Label").GetComponent<Text>();
  EXPECT_EQ(label.text, "PAUSE");
  EXPECT_EQ(label.fontSize, 28);
  EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label.raycastTarget);

  const Slider& health = *Child(hud, "HealthBar").GetComponent<Slider>();
  EXPECT_FLOAT_EQ(health.value(), 75.f);
  // Stops the test on a mismatch, as the next line reads through the pointer. It must be this
  // instance's own Fill child.
  ASSERT_EQ(health.fillRect(), Child(hud, "HealthBar/Fill").GetComponent<RectTransform>());
  ExpectRect(health.fillRect()->screenRect(), {380, 20, 150, 10});
  const Image& fill = *Child(hud, "HealthBar/Fill").GetComponent<Image>();
  EXPECT_EQ(fill.imageType, ImageType::Filled);
  EXPECT_EQ(fill.fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1.f);  // 2 in the file, kept to the whole picture
}

TEST_F(UIFiles, DrawListHoldsCanvasesAndGraphicsBackToFrontWithTheirLook) {
  GameObject& hud = Load("Prefabs/UI/Hud");
  // Made after the HUD but with order 0 against 2, so it comes first only if the list goes by
  // sortingOrder.
  GameObject& back = MakeCanvas("Back", 0);
  MakeRect(back, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
  engine_.Step(1.f / 60.f);

  const auto list = CollectUIDrawList(engine_.scene());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].canvas, back.GetComponent<Canvas>());
  EXPECT_EQ(list[1].canvas, hud.GetComponent<Canvas>());
  const auto& items = list[1].items;
  ASSERT_EQ(items.size(), 3u);
  // A parent comes before its child, so the label is drawn over its button.
  EXPECT_EQ(items[0].image, Child(hud, "PauseButton").GetComponent<Image>());
  EXPECT_EQ(items[1].text, Child(hud, "PauseButton/Label").GetComponent<Text>());
  EXPECT_EQ(items[2].image, Child(hud, "HealthBar/Fill").GetComponent<Image>());

  const UIDrawItem& pause = items[0];
  ExpectRect(pause.screenRect, {10, 490, 50, 40});
  EXPECT_EQ(pause.sprite, pause.image->sprite.get());
  EXPECT_NEAR(pause.pixelsPerUnit.x, 0.5f, 1e-5f);
  // Orange × the grey of a switched-off button (alpha 0.5) × the group's 0.5.
  EXPECT_NEAR(pause.opacity, 0.25f, 1e-5f);
  // The disabled colour multiplies the image's own, so green is 128 / 255 times the tint's green.
  EXPECT_NEAR(pause.color.g, 128.f / 255.f * ColorBlock{}.disabledColor.g, 1e-4f);
  // The shadow, then the outline's four diagonal copies, in canvas units × 0.5.
  ASSERT_EQ(pause.effects.size(), 5u);
  // 3 units right and 3 down in the canvas, halved to pixels.
  EXPECT_EQ(pause.effects[0].offset, Vector2(1.5f, -1.5f));
  EXPECT_NEAR(pause.effects[0].color.a, 0.25f, 1e-5f);  // follows the graphic's alpha
  // Signs are dropped because the order of the four copies is left open; 2 canvas units give 1
  // pixel.
  for (int i = 1; i < 5; ++i) {
    EXPECT_NEAR(std::abs(pause.effects[i].offset.x), 1.f, 1e-5f);
    EXPECT_NEAR(std::abs(pause.effects[i].offset.y), 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(pause.effects[i].color.a, 1.f);  // set not to follow it
  }

  Child(hud, "HealthBar").SetActive(false);
  // Collected afresh with no frame in between; the fill goes because its parent is off, which
  // leaves the button and its label.
  EXPECT_EQ(CollectUIDrawList(engine_.scene())[1].items.size(), 2u);
}

TEST_F(UIFiles, RotatedWidgetKeepsItsTrueCorners) {
  GameObject& canvas = MakeCanvas();
  RectTransform& arrow = MakeRect(canvas, "Arrow", {0, 0}, {0, 0}, {100, 100}, {20, 40});
  arrow.gameObject().AddComponent<Image>();
  // A quarter turn takes the bottom-left corner's offset from the centre, -10, -20, to 20, -10, so
  // it ends at 120, 90.
  arrow.transform().SetRotation(Euler({0, 0, 90}));
  const UIDrawItem item = MakeDrawItem(*arrow.gameObject().GetComponent<Image>());
  // Turned a quarter, the 20 x 40 box lies 40 wide and 20 high around its centre.
  ExpectRect(item.screenRect, {80, 90, 40, 20});
  EXPECT_NEAR(item.corners[0].x, 120.f, 1e-3f);  // its bottom-left corner went to the right
}

TEST_F(UIFiles, BadWidgetSettingBuildsNothing) {
  const auto prefab = Resources::Load<Prefab>("Prefabs/UI/BadImage");
  // The bad setting may be refused on loading or on building; both are accepted, as long as no
  // object is left in the scene.
  if (prefab) {
    EXPECT_EQ(Instantiate(*prefab), nullptr);
  }
  EXPECT_EQ(engine_.scene().Find("Bad"), nullptr);
}

TEST_F(UIFiles, WorldLabelFollowsItsObject) {
  GameObject& tag = Load("Prefabs/UI/NameTag");
  const WorldLabel& label = *tag.GetComponent<WorldLabel>();
  EXPECT_EQ(label.text, "Capt. Nick");
  EXPECT_EQ(label.fontSize, 40);
  EXPECT_EQ(label.alignment, TextAnchor::LowerCenter);
  EXPECT_FLOAT_EQ(label.lineHeight(), 0.5f);  // 0.25 at the template's double scale

  // The label is expected 0.75 above the object, so this height brings it to exactly 0.
  tag.transform().SetPosition({0, -0.75f, 10});
  EXPECT_NEAR(Distance(label.WorldPosition(), {0, 0, 10}), 0.f, 1e-5f);

  EXPECT_EQ(WorldLabel::VisibleLabels(engine_.scene()).size(), 1u);
  tag.SetActive(false);
  EXPECT_TRUE(WorldLabel::VisibleLabels(engine_.scene()).empty());
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(UIFiles, TemplateMadeUnderAPanelKeepsItsLayoutThere) {
  // Replaces the half-size screen of SetUp, as the numbers below are for 1920 x 1080.
  Screen::SetResolution(1920, 1080);
  GameObject& canvas = MakeCanvas();
  RectTransform& panel = MakeRect(canvas, "Panel", {0.5f, 0}, {1, 1}, {0, 0}, {-200, -200});
  const auto prefab = Resources::Load<Prefab>("Prefabs/UI/Indicator");
  ASSERT_NE(prefab, nullptr);
  GameObject* indicator = Instantiate(*prefab, &panel.transform());
  ASSERT_NE(indicator, nullptr);
  // The panel spans x 1060..1820, y 100..980; the indicator hangs in its top-right corner.
  ExpectRect(indicator->GetComponent<RectTransform>()->screenRect(), {1760, 920, 50, 50});
  ExpectRect(Child(*indicator, "Arrow").GetComponent<RectTransform>()->screenRect(), {1760, 920, 50, 50});

  // Made at a screen point, it stays there; the frame's layout does not pull it back.
  GameObject* placed = Instantiate(*prefab, {300, 400, 0}, Identity(), &canvas.transform());
  ASSERT_NE(placed, nullptr);
  engine_.Step(1.f / 60.f);
  EXPECT_NEAR(placed->transform().position().x, 300.f, 1e-3f);
  EXPECT_NEAR(placed->transform().position().y, 400.f, 1e-3f);
  // The point given is the indicator's top-right corner, so 50 x 50 pixels reach back to 250, 350.
  ExpectRect(Child(*placed, "Arrow").GetComponent<RectTransform>()->screenRect(), {250, 350, 50, 50});
}

}  // namespace
}  // namespace platform::testing
