/*
 * Drives the interface with a scripted pointer and checks which object hears each press, release
 * and click. The tests build canvases and buttons, play pointer frames, then read click counts, a
 * shared event log or the current selection. They fix the rules for choosing the object under the
 * pointer, for keeping and dropping the selection, for groups that switch buttons off or let
 * presses through, and for handlers that hide, destroy or unregister things during an event.
 */
#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

// Counts the clicks of a button.
struct Clicks {
  explicit Clicks(Button& button) {
    // The listener keeps this pointer, so the counter must stay where it was built and outlive the
    // clicks; a copy would not be counted into.
    button.onClick.AddListener([this] { ++count; });
  }
  int count = 0;
};

// Writes "Name:Event" for every event an object's trigger hears.
void Record(GameObject& object, std::vector<std::string>& log) {
  auto& trigger = object.AddComponent<EventTrigger>();
  const std::pair<EventTriggerType, const char*> kinds[] = {
      {EventTriggerType::PointerDown, "Down"}, {EventTriggerType::PointerUp, "Up"},
      {EventTriggerType::PointerClick, "Click"}, {EventTriggerType::Select, "Select"},
      {EventTriggerType::Deselect, "Deselect"}};
  for (const auto& [type, label] : kinds) {
    // The entry is built now and copied into the listener, so it needs nothing from the object
    // later. The log is held by reference and must outlive the events.
    const std::string entry = object.name() + ":" + label;
    trigger.AddListener(type, [&log, entry](BaseEventData&) { log.push_back(entry); });
  }
}

TEST_F(UI, PressAndReleaseOverButtonClicksOnceOnRelease) {
  GameObject& canvas = MakeCanvas();
  Clicks play(MakeButton(canvas, "Play", {100, 100, 200, 80}));
  Press({150, 120});
  EXPECT_EQ(play.count, 0);
  Frame(true, {160, 130});  // held, moved a little
  Release({160, 130});
  EXPECT_EQ(play.count, 1);
  Frame(false, {160, 130});  // nothing more while up
  EXPECT_EQ(play.count, 1);
}

TEST_F(UI, PressOnOneButtonReleaseOnAnotherClicksNeither) {
  GameObject& canvas = MakeCanvas();
  Clicks a(MakeButton(canvas, "A", {0, 0, 100, 100}));
  Clicks b(MakeButton(canvas, "B", {200, 0, 100, 100}));
  Press({50, 50});
  Frame(true, {250, 50});
  Release({250, 50});
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(b.count, 0);
  // Leaving and coming back before lifting still clicks.
  Press({50, 50});
  Frame(true, {250, 50});
  Frame(true, {50, 50});
  Release({50, 50});
  EXPECT_EQ(a.count, 1);
}

TEST_F(UI, PausedGameStillTakesTheResumeClick) {
  GameObject& canvas = MakeCanvas();
  Button& pause = MakeButton(canvas, "Pause", {0, 0, 100, 100});
  // The handler toggles between 0 and 1, so the second tap only brings 1 back if events are still
  // delivered at scale 0.
  pause.onClick.AddListener([] { Time::SetTimeScale(Time::timeScale() == 0.f ? 1.f : 0.f); });
  Tap({50, 50});
  EXPECT_EQ(Time::timeScale(), 0.f);
  Tap({50, 50});
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(UI, NonInteractableButtonIgnoresClicks) {
  GameObject& canvas = MakeCanvas();
  Button& upgrade = MakeButton(canvas, "Upgrade", {0, 0, 100, 100});
  Clicks clicks(upgrade);
  upgrade.SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), nullptr);
  upgrade.SetInteractable(true);
  // The button's own flag is on again here, so the group alone is what stops the next tap.
  canvas.AddComponent<CanvasGroup>().interactable = false;  // a group above switches it off too
  Tap({50, 50});
  EXPECT_EQ(clicks.count, 0);
  canvas.GetComponent<CanvasGroup>()->interactable = true;
  Tap({50, 50});
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(UI, TopMostGraphicTakesThePress) {
  GameObject& back = MakeCanvas("Back", 0);
  GameObject& front = MakeCanvas("Front", 5);
  // Made last but on the lowest canvas: drawn under everything.
  GameObject& lowest = MakeCanvas("Lowest", -1);
  Clicks under(MakeButton(back, "Under", {0, 0, 400, 400}));
  Clicks over(MakeButton(back, "Over", {100, 100, 100, 100}));  // later sibling
  Clicks top(MakeButton(front, "Top", {300, 300, 100, 100}));
  Clicks buried(MakeButton(lowest, "Buried", {0, 0, 400, 400}));

  // This point is inside Under, Over and Buried. Over wins as the later sibling on the higher
  // canvas, and Buried loses to both though its canvas was made last.
  Tap({150, 150});
  EXPECT_EQ(over.count, 1);
  EXPECT_EQ(under.count, 0);
  Tap({350, 350});
  EXPECT_EQ(top.count, 1);
  EXPECT_EQ(under.count, 0);
  Tap({50, 50});
  EXPECT_EQ(under.count, 1);
  EXPECT_EQ(buried.count, 0);

  // A graphic that is no raycast target lets the press through to what is below.
  back.transform().Find("Over")->gameObject().GetComponent<Image>()->raycastTarget = false;
  // Over is still active and interactable, so only the raycast flag sends this tap to Under.
  Tap({150, 150});
  EXPECT_EQ(under.count, 2);
  EXPECT_EQ(over.count, 1);
}

TEST_F(UI, ChildDrawnOverParentTakesThePressAndClicksParentButton) {
  GameObject& canvas = MakeCanvas();
  Button& shop = MakeButton(canvas, "Shop", {0, 0, 200, 200});
  Clicks clicks(shop);
  // The button's label lies over it; its press goes to the button above it.
  RectTransform& label = MakeRect(shop.gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  label.gameObject().AddComponent<Text>().text = "SHOP";
  // Makes sure that the label is what the pointer hits; if it were the button itself, the click
  // below would prove nothing about passing the press upwards.
  ASSERT_EQ(&EventSystem::Current().Raycast({100, 100})->gameObject(), &label.gameObject());
  Tap({100, 100});
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(UI, CanvasGroupThatDoesNotBlockRaycastsLetsPressThrough) {
  GameObject& canvas = MakeCanvas();
  Clicks below(MakeButton(canvas, "Below", {0, 0, 300, 300}));
  RectTransform& overlay = MakeRect(canvas, "Overlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The overlay fills the canvas and comes after Below, so it is hit first; it has no button, so
  // its tap clicks nothing.
  overlay.gameObject().AddComponent<Image>();
  auto& group = overlay.gameObject().AddComponent<CanvasGroup>();

  Tap({100, 100});
  EXPECT_EQ(below.count, 0);  // the full-screen overlay takes it
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());

  group.blocksRaycasts = false;
  Tap({100, 100});
  EXPECT_EQ(below.count, 1);
  pointer_->Set({false, {1000, 1000}, 0});
  // The new position only counts once a frame has read it. With its group not blocking, the
  // full-screen overlay does not count as under the pointer either.
  engine_.Step(1.f / 60.f);
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
}

TEST_F(UI, GroupAlphaMultipliesIntoDrawColour) {
  GameObject& canvas = MakeCanvas();
  canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
  RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  auto& image = MakeRect(panel.gameObject(), "Icon", {0, 0}, {0, 0}, {0, 0}, {10, 10}).gameObject().AddComponent<Image>();
  image.color = {1, 0, 0, 0.8f};
  // 0.8 * 0.5 * 0.5: the image's own alpha times both groups. Below, the panel ignores the canvas
  // group, which leaves 0.8 * 0.5.
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.2f);
  panel.gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.4f);
}

TEST_F(UI, EventTriggerHearsPressReleaseSelectAndDeselectInOrder) {
  GameObject& canvas = MakeCanvas();
  std::vector<std::string> log;
  Button& fire = MakeButton(canvas, "Fire", {0, 0, 100, 100});
  Button& zoom = MakeButton(canvas, "Zoom", {200, 0, 100, 100});
  // Both buttons write to one log, so the order of events across the two can be compared as well.
  Record(fire.gameObject(), log);
  Record(zoom.gameObject(), log);

  Press({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Fire:Down", "Fire:Select"}));
  Release({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Fire:Down", "Fire:Select", "Fire:Up", "Fire:Click"}));
  EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), &fire.gameObject());

  log.clear();
  Tap({50, 50});  // pressing the selection again keeps it
  EXPECT_EQ(log, (std::vector<std::string>{"Fire:Down", "Fire:Up", "Fire:Click"}));

  log.clear();
  Press({250, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Fire:Deselect", "Zoom:Down", "Zoom:Select"}));

  log.clear();
  Release({250, 50});
  Tap({1000, 800});  // a press off the interface takes the selection away
  EXPECT_EQ(log, (std::vector<std::string>{"Zoom:Up", "Zoom:Click", "Zoom:Deselect"}));
  EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), nullptr);
}

TEST_F(UI, HiddenSelectionStillHearsItsDeselect) {
  GameObject& canvas = MakeCanvas();
  std::vector<std::string> log;
  Button& fire = MakeButton(canvas, "Fire", {0, 0, 100, 100});
  Record(fire.gameObject(), log);
  Tap({50, 50});
  fire.gameObject().SetActive(false);  // the HUD hides its buttons
  // Drops what the tap logged, so the only entry left to find is the Deselect sent to the hidden
  // button.
  log.clear();
  Tap({1000, 800});
  EXPECT_EQ(log, (std::vector<std::string>{"Fire:Deselect"}));
}

TEST_F(UI, ClickHandlerMayDestroyItsOwnButton) {
  GameObject& canvas = MakeCanvas();
  Button& close = MakeButton(canvas, "Close", {0, 0, 100, 100});
  std::vector<std::string> log;
  Record(close.gameObject(), log);
  const Ref<GameObject> handle(close.gameObject());
  int clicks = 0;
  close.onClick.AddListener([&] {
    ++clicks;
    // Destroying the button here must not cut the click short: the second listener still has to
    // run, which makes 2. The taps afterwards find no button and leave the count alone.
    engine_.scene().Destroy(close.gameObject());
  });
  close.onClick.AddListener([&] { ++clicks; });  // later handlers of the same click still run
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(handle);
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UI, PressHandlerMayHideTheMenuItIsOn) {
  GameObject& canvas = MakeCanvas();
  RectTransform& menu = MakeRect(canvas, "Menu", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Button& play = MakeButton(menu.gameObject(), "Play", {0, 0, 100, 100});
  Clicks clicks(play);
  auto& trigger = play.gameObject().AddComponent<EventTrigger>();
  // The press hides the button's parent, so the release has no active button to click, and the
  // selection ends up empty too.
  trigger.AddListener(EventTriggerType::PointerDown, [&](BaseEventData&) { menu.gameObject().SetActive(false); });
  Tap({50, 50});
  EXPECT_EQ(clicks.count, 0);  // gone before the finger lifted
  EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), nullptr);
  menu.gameObject().SetActive(true);
}

TEST_F(UI, HandlerMayRemoveListenersWhileClickRuns) {
  GameObject& canvas = MakeCanvas();
  Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
  int first = 0, second = 0;
  ListenerId secondId = 0;
  button.onClick.AddListener([&] {
    ++first;
    // Captured by reference because the id is only assigned after this listener is added. The
    // removal counts at once, so the second listener misses the click already running.
    button.onClick.RemoveListener(secondId);
  });
  secondId = button.onClick.AddListener([&] { ++second; });
  Tap({50, 50});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  button.onClick.RemoveAllListeners();
  Tap({50, 50});
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(button.onClick.RemoveListener(secondId));
}

TEST_F(UI, PressedButtonIsTintedAndDisabledOneGreyedOut) {
  GameObject& canvas = MakeCanvas();
  Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
  const Image& image = *button.GetComponent<Image>();
  Press({50, 50});
  EXPECT_EQ(image.tint(), button.colors.pressedColor);
  Release({50, 50});
  // The press also selected the button, so after the release it shows the selected colour rather
  // than a normal one.
  EXPECT_EQ(image.tint(), button.colors.selectedColor);
  button.SetInteractable(false);
  // No frame runs between the call and this check, so the tint must change at once.
  EXPECT_EQ(image.tint(), button.colors.disabledColor);
  EXPECT_FLOAT_EQ(image.drawColor().a, button.colors.disabledColor.a);
}

}  // namespace
}  // namespace platform::testing
