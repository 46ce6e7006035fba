#pragma once
// The lose screen: the scene's message (or the reason a caller set, such as a hostage's
// death) and Retry, which returns to the loading scene without touching any record.
// Losing reports the end of the game to analytics.
#include <string>

#include "flow/MenuController.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class LoseController : public MenuController {
 public:
  static constexpr float kEntranceTweenSeconds = 0.5f;
  static constexpr float kBackgroundOpacity = 0.78f;

  platform::Ref<platform::Image> background;
  platform::Ref<platform::RectTransform> header;
  platform::Ref<platform::RectTransform> messageContent;
  platform::Ref<platform::RectTransform> retryButton;
  platform::Ref<platform::Text> messageLoseText;

  void Show(bool isAnimate) override;
  void Lose() override;
  void OnRetry();
  void SetMessageLoseText(const std::string& text);

 protected:
  void Awake() override;

 private:
  // A hostage's death sets the message before the loss shows the screen.
  platform::Connection _hostageLost;
  bool _isShow = false;
};

}  // namespace game
