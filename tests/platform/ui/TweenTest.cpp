// Tweens of widgets, run by the engine's frame loop.
#include <cmath>

#include "UITestScene.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"

namespace platform::testing {
namespace {

// Whole frames of 10 ms.
void RunFor(Engine& engine, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / 0.01f));
  for (int i = 0; i < frames; ++i) engine.Step(0.01f);
}

TEST_F(UI, PopupSlidesDownByItsAnchorsAndBackUp) {
  GameObject& canvas = MakeCanvas();
  // Closed: one screen height above the screen.
  RectTransform& content = MakeRect(canvas, "Content", {0, 1}, {1, 2}, {0, 0}, {0, 0});
  bool opened = false;
  DOAnchorMin(content, {0, 0}, 0.15f)->SetEase(Ease::Linear);
  DOAnchorMax(content, {1, 1}, 0.15f)->SetEase(Ease::Linear)->OnComplete([&] { opened = true; });
  RunFor(engine_, 0.06f);
  ExpectRect(content.screenRect(), {0, 648, 1920, 1080}, 0.5f);  // 40% of the way down
  EXPECT_FALSE(opened);
  RunFor(engine_, 0.1f);
  ExpectRect(content.screenRect(), {0, 0, 1920, 1080});
  EXPECT_TRUE(opened);

  // Killing the tweens of the transform stops a slide where it is.
  DOAnchorPosY(content, 1080.f, 1.f)->SetEase(Ease::Linear);
  RunFor(engine_, 0.5f);
  EXPECT_EQ(Tweens::Kill(content.transform()), 1);
  const float stopped = content.anchoredPosition().y;
  RunFor(engine_, 0.5f);
  EXPECT_NEAR(stopped, 540.f, 15.f);
  EXPECT_FLOAT_EQ(content.anchoredPosition().y, stopped);
}

TEST_F(UI, FadeMovesOnlyTheAlphaAndStopsWithItsWidget) {
  GameObject& canvas = MakeCanvas();
  Image& background = MakeRect(canvas, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
  background.color = {0.1f, 0.2f, 0.3f, 0.f};
  DOFade(background, 0.78f, 0.5f);
  RunFor(engine_, 0.6f);
  EXPECT_EQ(background.color, Color(0.1f, 0.2f, 0.3f, 0.78f));

  auto& group = canvas.AddComponent<CanvasGroup>();
  DOFade(group, 0.f, 0.5f);
  RunFor(engine_, 0.6f);
  EXPECT_FLOAT_EQ(background.drawColor().a, 0.f);

  // A caption destroyed halfway through its fade leaves the tween nothing to touch.
  Image& caption = MakeRect(canvas, "Caption", {0, 0}, {0, 0}, {0, 0}, {10, 10}).gameObject().AddComponent<Image>();
  const TweenHandle fade = DOFade(caption, 0.f, 1.f);
  RunFor(engine_, 0.3f);
  engine_.scene().Destroy(caption.gameObject());
  RunFor(engine_, 1.f);
  EXPECT_FALSE(fade->IsActive());
}

}  // namespace
}  // namespace platform::testing
