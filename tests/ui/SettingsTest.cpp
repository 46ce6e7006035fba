// The settings drop-down: its sound and vibration switches always show what is stored,
// and the vibration switch keeps the device's haptic feedback in step.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/haptics/Haptics.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "storage/SoundService.h"
#include "ui/SettingsMenu.h"

using game::SettingsMenu;
using platform::GameObject;
using Tambrel::Sound::SoundService;

namespace {

// Icons are compared as shared pointers, so the checks rely on the resource loader handing out the
// same texture for the same path.
class Settings : public popuptest::PopupTest {
 protected:
  // The settings template on a canvas, after its first frame.
  SettingsMenu& Make() {
    GameObject& root = BuildUnder("Prefabs/UI/Popups/SettingsMenu", MakeCanvas());
    auto* menu = root.GetComponent<SettingsMenu>();
    // A function that returns a reference cannot use ASSERT, so a broken template is reported by
    // an exception, which the test framework turns into a failure.
    if (!menu) throw std::runtime_error("the settings template has no SettingsMenu");
    engine_.Step(screentest::kFrame);
    return *menu;
  }
  static std::shared_ptr<platform::Texture> IconOf(const platform::Ref<GameObject>& button) {
    return button->GetComponent<platform::Image>()->sprite;
  }
  static std::shared_ptr<platform::Texture> Icon(const char* path) {
    return platform::Resources::Load<platform::Texture>(path);
  }
  static void Click(const platform::Ref<GameObject>& button) {
    // Fires the button's event directly, without a finger or hit testing, so it works even while
    // the drop-down is closed and its buttons are inactive.
    button->GetComponent<platform::Button>()->onClick.Invoke();
  }
};

TEST_F(Settings, TogglingSoundTwiceReturnsTheIconAndTheStoredSwitchToTheirFirstState) {
  SettingsMenu& menu = Make();
  // Without this guard a missing picture could pass unnoticed, since two null pointers compare
  // equal.
  ASSERT_NE(Icon(SettingsMenu::kSoundOnIconPath), nullptr);
  EXPECT_EQ(IconOf(menu.SoundsButton), Icon(SettingsMenu::kSoundOnIconPath));

  Click(menu.SoundsButton);
  // The fresh preference store starts with sound on, so the first click must store off and the
  // second on again. The icon is checked beside the stored value each time, to catch the two
  // drifting apart.
  EXPECT_FALSE(SoundService::GetStateSound());
  EXPECT_EQ(IconOf(menu.SoundsButton), Icon(SettingsMenu::kSoundOffIconPath));
  Click(menu.SoundsButton);
  EXPECT_TRUE(SoundService::GetStateSound());
  EXPECT_EQ(IconOf(menu.SoundsButton), Icon(SettingsMenu::kSoundOnIconPath));
}

TEST_F(Settings, WithVibrationStoredOffHapticsAreDisabledBeforeTheMenusFirstFrame) {
  // Has to be stored before Make, because the menu is expected to pick the value up while
  // starting. The fixture's SetUp has just enabled haptics, so finding them disabled afterwards
  // can only come from the menu.
  SoundService::SetStateVibrate(false);
  SettingsMenu& menu = Make();
  EXPECT_FALSE(platform::Haptics::enabled());
  EXPECT_EQ(IconOf(menu.vibrateButton), Icon(SettingsMenu::kVibrateOffIconPath));

  // One click must change three things together: the stored switch, the device's haptics and the
  // icon.
  Click(menu.vibrateButton);
  EXPECT_TRUE(SoundService::GetStateVibrate());
  EXPECT_TRUE(platform::Haptics::enabled());
  EXPECT_EQ(IconOf(menu.vibrateButton), Icon(SettingsMenu::kVibrateOnIconPath));
  Click(menu.vibrateButton);
  EXPECT_FALSE(platform::Haptics::enabled());
  EXPECT_EQ(IconOf(menu.vibrateButton), Icon(SettingsMenu::kVibrateOffIconPath));
}

TEST_F(Settings, ToggleMenuOpensAndClosesTheDropDownAndItsSwitchesTakeTaps) {
  SettingsMenu& menu = Make();
  EXPECT_FALSE(menu.SoundsButton->activeSelf()) << "the template starts closed";
  menu.ToggleMenu();
  EXPECT_TRUE(menu.SoundsButton->activeSelf());
  EXPECT_TRUE(menu.vibrateButton->activeSelf());

  // Unlike Click, this goes through the pointer, so it proves that the opened switch can really be
  // reached. CentreOf lays the chain out first, which matters because the button has only just
  // become active.
  Tap(CentreOf(*menu.SoundsButton->GetComponent<platform::RectTransform>()));
  EXPECT_FALSE(SoundService::GetStateSound()) << "a tap on the open switch toggles sound";

  // No frame is stepped before the checks, so the toggle has to take effect within the call.
  menu.ToggleMenu();
  EXPECT_FALSE(menu.SoundsButton->activeSelf());
  EXPECT_FALSE(menu.vibrateButton->activeSelf());
}

}  // namespace
