// The radio queue: captions one at a time for their fixed time, labels as heard, the
// fade of the previous caption under the next one, and the pause holding a caption up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/AllTimeController.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/VoiceTextHelper.h"
#include "flow/VoiceTextManager.h"
#include "game/Constants.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "storage/SoundManager.h"
#include "storage/SoundService.h"

using game::VoiceTextController;
using game::VoiceTextData;
using game::VoiceTextManager;
using game::VoiceTextState;
using platform::GameObject;
using platform::Ref;
using platform::Time;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A level scene's radio: the always-shown overlay with its caption content, the sound
// manager, the game manager and the radio manager, made in the order a scene file has them.
class Radio : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    platform::Scene& scene = engine_.scene();
    GameObject& overlay = scene.CreateObject("AllTime");
    overlay.AddComponent<platform::Canvas>();
    GameObject& content = scene.CreateObject("Captions");
    content.transform().SetParent(&overlay.transform(), false);
    overlay.AddComponent<game::AllTimeController>().content = content;
    content_ = content;
    scene.CreateObject("Sounds").AddComponent<game::SoundManager>();
    ::testing::internal::CaptureStderr();  // the manager names the screens this scene lacks
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    ::testing::internal::GetCapturedStderr();
    radio_ = &scene.CreateObject("Radio").AddComponent<VoiceTextManager>();
    // One frame lets the managers start before a test queues its first line.
    engine_.Step(kFrame);
  }

  // Queues the line and keeps a handle on the caption it made.
  Ref<GameObject> Queue(const std::string& sentence, game::SoundManager::Sound sound = game::SoundManager::Sound::VOICE_1) {
    // NewMessage makes the caption at once as the content's last child, so back() is the one just
    // queued. If no caption were made, this would hand back the previous line's.
    radio_->NewMessage(VoiceTextData(1, VoiceTextState::ON_EXECUTE, sentence, sound));
    const auto& children = content_->transform().children();
    return children.empty() ? Ref<GameObject>() : Ref<GameObject>(&children.back()->gameObject());
  }

  // Null both when the caption has been destroyed and when it lacks the component.
  static VoiceTextController* Caption(const Ref<GameObject>& caption) {
    return caption ? caption->GetComponent<VoiceTextController>() : nullptr;
  }

  // Runs frames until `caption` shows, for at most `seconds`; the game time it showed at.
  float TimeShown(const Ref<GameObject>& caption, float seconds) {
    // The check comes before the step, so a caption already up returns the present time without
    // running a frame. `waited` counts frames rather than game time, so the loop ends even under a
    // pause. A result of -1 means the caption never showed.
    for (float waited = 0.f; waited <= seconds; waited += kFrame) {
      if (caption && caption->activeSelf()) return Time::time();
      engine_.Step(kFrame);
    }
    return -1.f;
  }

  int SoundsPlaying() {
    int count = 0;
    // An object marked for destruction can still be in the scene's list, so it is left out of the
    // count.
    for (GameObject* object : engine_.scene().objects())
      if (object->name() == "Sound" && !object->destroying()) ++count;
    return count;
  }

  platform::Engine engine_;
  Ref<GameObject> content_;
  VoiceTextManager* radio_ = nullptr;
};

TEST_F(Radio, ACaptionReadsTheSpeakerAndTheSentenceInQuotes) {
  const Ref<GameObject> caption = Queue("Good Job!");
  VoiceTextController* controller = Caption(caption);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(caption->transform().parent(), &content_->transform());
  ASSERT_TRUE(controller->nameText && controller->contentText);
  EXPECT_EQ(controller->nameText->text, "Capt. Nick : ");
  // The quotation marks belong to the label's text, as does the " : " after the name.
  EXPECT_EQ(controller->contentText->text, "\"Good Job!\"");
  EXPECT_FALSE(caption->activeSelf());  // hidden until its turn
}

TEST_F(Radio, LinesQueuedTogetherShowOneAfterAnotherForTwoSecondsEach) {
  const std::vector<Ref<GameObject>> captions = {Queue("Follow me and be discreet!"),
                                                 Queue("Don't get spotted by the enemies."),
                                                 Queue("Kill the enemy in front of me!")};
  std::vector<float> shownAt;
  // Asked in queue order, each call carries on from the frame where the one before showed, so one
  // pass collects all the times.
  for (const auto& caption : captions) shownAt.push_back(TimeShown(caption, 3.f));
  ASSERT_EQ(shownAt.size(), 3u);
  for (size_t i = 1; i < shownAt.size(); ++i) {
    ASSERT_GE(shownAt[i], 0.f) << "caption " << i << " never showed";
    const float gap = shownAt[i] - shownAt[i - 1];
    // Captions change only on a frame, so a gap is the fixed delay or up to one frame more: with 2
    // s, between 2 and about 2.017. The 1e-4 takes up rounding in the summed game time.
    EXPECT_GE(gap, game::Constants::delayBetweenTwoVoiceText - 1e-4f) << "caption " << i;
    EXPECT_LE(gap, game::Constants::delayBetweenTwoVoiceText + kFrame + 1e-4f) << "caption " << i;
  }
}

TEST_F(Radio, ThePreviousCaptionFloatsUpAndFadesDuringTheFirstSecondOfTheNext) {
  const Ref<GameObject> first = Queue("Follow me and be discreet!");
  const Ref<GameObject> second = Queue("Good Job!");
  TimeShown(first, 1.f);
  // Read while the first caption is up and before the next one sets it moving.
  const float startY = first->GetComponent<platform::RectTransform>()->anchoredPosition().y;
  TimeShown(second, 3.f);
  ASSERT_TRUE(first);
  // Thirty frames are 0.5 s of a one-second fade, so an even fade would have alpha near 0.5; the
  // wide bounds below do not pin down the curve.
  engine_.Run(30);  // half of the fade
  ASSERT_TRUE(first);
  VoiceTextController* fading = Caption(first);
  EXPECT_GT(fading->contentText->color.a, 0.1f);
  EXPECT_LT(fading->contentText->color.a, 0.9f);
  EXPECT_LT(fading->nameText->color.a, 0.9f);
  EXPECT_GT(first->GetComponent<platform::RectTransform>()->anchoredPosition().y, startY + 10.f);
  // That makes 65 frames since the second caption showed, past the 60 the fade takes.
  engine_.Run(35);  // the fade is over: the caption is gone, the next one stays
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_FLOAT_EQ(Caption(second)->contentText->color.a, 1.f);
}

TEST_F(Radio, LinesQueuedLaterWaitForTheOnesBefore) {
  const Ref<GameObject> start1 = Queue("Follow me and be discreet!");
  const Ref<GameObject> start2 = Queue("Don't get spotted by the enemies.");
  // Half a second into the first caption's two, so the third line joins while one is showing and
  // one is waiting.
  engine_.Run(30);
  const Ref<GameObject> step = Queue("Kill the enemy in front of me!");
  EXPECT_TRUE(start1->activeSelf());
  EXPECT_FALSE(start2->activeSelf());
  EXPECT_FALSE(step->activeSelf());
  const float second = TimeShown(start2, 3.f);
  const float third = TimeShown(step, 3.f);
  EXPECT_GT(second, 0.f);
  EXPECT_GT(third, second);
}

TEST_F(Radio, APauseHoldsTheCaptionOnScreen) {
  const Ref<GameObject> first = Queue("Follow me and be discreet!");
  const Ref<GameObject> second = Queue("Good Job!");
  engine_.Run(30);
  Time::SetTimeScale(0.f);
  engine_.Run(600);  // ten seconds of real time, none of game time
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  // The caption on screen stays in the queue until its time is up, so both count.
  EXPECT_EQ(radio_->QueuedCount(), 2u);
  Time::SetTimeScale(1.f);
  // Half a second was served before the pause, so about 1.5 s remain, inside the 2 s allowed.
  EXPECT_GT(TimeShown(second, 2.f), 0.f);
}

TEST_F(Radio, EachCaptionPlaysItsVoiceQuietlyAndStillShowsWithSoundOff) {
  Queue("Follow me and be discreet!", game::SoundManager::Sound::VOICE_2);
  engine_.Step(kFrame);
  ASSERT_EQ(SoundsPlaying(), 1);
  for (GameObject* object : engine_.scene().objects()) {
    if (object->name() == "Sound") {
      EXPECT_FLOAT_EQ(object->GetComponent<platform::AudioSource>()->volume, 0.2f);
    }
  }
  // 200 frames are about 3.3 s, past the caption's two, so the radio is idle and the voice's
  // object has gone before sound is switched off; a lingering one would spoil the count of 0
  // below.
  engine_.Run(200);

  Tambrel::Sound::SoundService::SetStateSound(false);
  const Ref<GameObject> silent = Queue("Good Job!");
  const Ref<GameObject> after = Queue("Next");
  const float shown = TimeShown(silent, 1.f);
  EXPECT_EQ(SoundsPlaying(), 0);
  const float next = TimeShown(after, 3.f);
  // No voice plays, yet the gap is still the fixed delay: the wait does not depend on a sound's
  // length.
  EXPECT_NEAR(next - shown, game::Constants::delayBetweenTwoVoiceText, kFrame + 1e-4f);
}

}  // namespace
