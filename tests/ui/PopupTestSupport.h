#pragma once
// The popups' and settings' tests: the screens' fixture (16:9 screen, fresh preference
// store) with a finger the test moves frame by frame, a full-screen canvas, and the
// haptics switch put back on afterwards.
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace popuptest {

class PopupTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine_.input().SetSource(pointer_);
    platform::Haptics::SetEnabled(true);
  }
  void TearDown() override {
    platform::Haptics::SetEnabled(true);
    ScreenTest::TearDown();
  }

  platform::GameObject& MakeCanvas() {
    platform::GameObject& object = engine_.scene().CreateObject("Canvas");
    object.AddComponent<platform::Canvas>();
    return object;
  }

  // The template at `resourcePath`, instantiated under `parent`.
  platform::GameObject& BuildUnder(const std::string& resourcePath, platform::GameObject& parent) {
    platform::GameObject& made = Build(resourcePath);
    made.transform().SetParent(&parent.transform(), false);
    return made;
  }

  void Frame(bool down, platform::Vector2 position) {
    pointer_->Set({down, position, down ? 1 : 0});
    engine_.Step(screentest::kFrame);
  }
  void Tap(platform::Vector2 position) {
    Frame(true, position);
    Frame(false, position);
  }
  // The centre of `rect` on screen, as a finger would aim at it.
  static platform::Vector2 CentreOf(platform::RectTransform& rect) {
    rect.ApplyLayoutOfChain();
    return rect.screenRect().center();
  }

  std::shared_ptr<platform::LiveInput> pointer_ = std::make_shared<platform::LiveInput>();
};

}  // namespace popuptest
