/*
 * Tests sound and vibration from the stored switches down to what is played. SoundService keeps
 * the two switches in PlayerPrefs and plays a clip it is handed, while SoundManager is a scene
 * component that finds clips by Sound value or key and plays them with a pitch and a volume.
 * Playback shows as scene objects named "Sound" and as voices in the mixer, so the tests count
 * both and run the engine for a number of frames to see them end. The haptics record, the resource
 * root and the resource cache are static and outlive a test, so they are reset around it.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "platform/resources/Resources.h"
#include "storage/SoundManager.h"
#include "storage/SoundService.h"

using game::SoundManager;
using Sound = game::SoundManager::Sound;
using platform::PlayerPrefs;
using Tambrel::Sound::SoundService;

namespace {

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
    // Cleared here and again in the destructor, so that a count of pulses never includes those of
    // another test.
    platform::Haptics::ClearRecorded();
  }
  ~SoundTest() override { platform::Haptics::ClearRecorded(); }
  // Created at the first call, so tests of the switches alone run without one. The scene owns the
  // component; the pointer just remembers it.
  SoundManager& manager() {
    if (!manager_) manager_ = &engine_.scene().CreateObject("SoundManager").AddComponent<SoundManager>();
    return *manager_;
  }
  size_t SoundObjects() {
    size_t n = 0;
    // The whole name is compared, which leaves out the manager's own object, "SoundManager".
    for (const auto* object : engine_.scene().objects()) n += object->name() == "Sound";
    return n;
  }
  size_t Voices() { return engine_.GetSystem<platform::AudioMixer>().voices().size(); }

  // Declared before the engine and so destroyed after it: the data directory is still there while
  // the engine shuts down.
  testing_support::TempDataDir dir_;
  platform::Engine engine_;
  SoundManager* manager_ = nullptr;
};

TEST_F(SoundTest, BothSwitchesAreOnUntilStoredOff) {
  EXPECT_TRUE(SoundService::GetStateSound());
  EXPECT_TRUE(SoundService::GetStateVibrate());
  SoundService::SetStateSound(false);
  SoundService::SetStateVibrate(false);
  // The default -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("VIBRATE_KEY", -1), 0);
  EXPECT_FALSE(SoundService::GetStateSound());
  EXPECT_FALSE(SoundService::GetStateVibrate());
}

TEST_F(SoundTest, TogglingStoresTheOppositeAndReportsTheNewState) {
  // The switch starts on, so three toggles store off, on, off. The last has no callback, which is
  // why two states are reported and the sound ends up off.
  std::vector<bool> reported;
  SoundService::EnableOrDisableSound([&](bool state) { reported.push_back(state); });
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", -1), 0);
  SoundService::EnableOrDisableSound([&](bool state) { reported.push_back(state); });
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", -1), 1);
  SoundService::EnableOrDisableSound();  // no callback
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  EXPECT_FALSE(SoundService::GetStateSound());

  SoundService::EnableOrDisableVibrate();
  EXPECT_FALSE(SoundService::GetStateVibrate());
  SoundService::EnableOrDisableVibrate();
  EXPECT_TRUE(SoundService::GetStateVibrate());
}

TEST_F(SoundTest, VibrationAndDirectPlaybackObeyTheSwitches) {
  SoundService::Vibrate();
  SoundService::SetStateVibrate(false);
  SoundService::Vibrate();
  // The first pulse came with the switch on and the second with it off, so one is recorded.
  EXPECT_EQ(platform::Haptics::recorded().size(), 1u);

  const auto clip = manager().GetAudioClipByEnum(Sound::CLASSIC_SHOT);
  SoundService::PlaySound(clip);
  EXPECT_EQ(SoundObjects(), 1u);
  EXPECT_EQ(Voices(), 1u);
  // At 60 frames a second this is the clip's length in frames; the cast drops a fraction, and
  // three more frames cover that and the removal of the object.
  engine_.Run(static_cast<int>(clip->length() * 60.f) + 3);
  EXPECT_EQ(SoundObjects(), 0u);  // removed once played
  SoundService::SetStateSound(false);
  SoundService::PlaySound(clip);
  EXPECT_EQ(SoundObjects(), 0u);
}

TEST_F(SoundTest, EachSoundLoadsItsClipFromItsFolder) {
  EXPECT_EQ(SoundManager::ClipName(Sound::CLASSIC_SHOT), "classic-shot");
  EXPECT_EQ(SoundManager::ClipName(Sound::GROUND_IMPACT), "ground-impact");
  EXPECT_EQ(SoundManager::ClipName(Sound::SOLDIER_IMPACT), "soldier-impact");
  EXPECT_EQ(SoundManager::ClipName(Sound::VOICE_1), "voice-1");
  EXPECT_EQ(SoundManager::ClipName(Sound::VOICE_46), "voice-46");
  EXPECT_EQ(static_cast<int>(Sound::VOICE_46), 53);

  const auto voice = manager().GetAudioClipByEnum(Sound::VOICE_46);
  ASSERT_TRUE(voice);
  // Loading by path gives the clip already held by Resources, so equality shows which folder the
  // lookup used.
  EXPECT_EQ(voice, platform::Resources::Load<platform::AudioClip>("Sounds/Voice/voice-46"));
  EXPECT_EQ(manager().GetAudioClipByEnum(Sound::GROUND_IMPACT),
            platform::Resources::Load<platform::AudioClip>("Sounds/ground-impact"));
  // The second argument says whether the key is a voice or an effect. The two lie in different
  // folders, so the same key finds nothing when it is looked up as an effect.
  EXPECT_EQ(manager().GetAudioClipByKey("voice-3", true), manager().GetAudioClipByEnum(Sound::VOICE_3));
  EXPECT_FALSE(manager().GetAudioClipByKey("voice-3", false));  // not an effect
  // The values run from 0 to 53, so these two lie just outside at either end and must give an
  // empty clip.
  EXPECT_FALSE(manager().GetAudioClipByEnum(static_cast<Sound>(54)));
  EXPECT_FALSE(manager().GetAudioClipByEnum(static_cast<Sound>(-1)));
}

// Every clip the game can ask for is there and decodes to something audible.
TEST_F(SoundTest, AllFiftyFourClipsArePresentAndPlayable) {
  for (int value = 0; value < 54; ++value) {
    const auto sound = static_cast<Sound>(value);
    const auto clip = manager().GetAudioClipByEnum(sound);
    ASSERT_TRUE(clip) << SoundManager::ClipName(sound);
    EXPECT_GT(clip->length(), 0.05f) << clip->name();
    EXPECT_LT(clip->length(), 5.f) << clip->name();
    float peak = 0.f;
    // Samples swing to both sides of zero, so the loudest is found by absolute value. A file that
    // decodes to silence has a length but fails the check on the peak.
    for (const float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << clip->name();
  }
}

TEST_F(SoundTest, OneShotsGetObjectsOfTheirOwnThatLiveTwoSeconds) {
  // The arguments after the sound are pitch and volume, as the checks on the two voices show;
  // voices are listed in the order they were started.
  manager().PlaySound(Sound::VOICE_11, 1.f, 0.2f);  // a line longer than two seconds
  manager().PlaySound(Sound::CLASSIC_SHOT, 1.2f, 1.f);
  ASSERT_EQ(SoundObjects(), 2u);
  EXPECT_EQ(Voices(), 2u);
  const auto& voices = engine_.GetSystem<platform::AudioMixer>().voices();
  EXPECT_FLOAT_EQ(voices[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(voices[1].pitch, 1.2f);
  // Guards the test itself: a line shorter than two seconds would end on its own, and the cut-off
  // below would prove nothing.
  ASSERT_GT(manager().GetAudioClipByEnum(Sound::VOICE_11)->length(), 2.f);

  engine_.Run(118);  // 1.97 s: the voice still speaks
  EXPECT_EQ(SoundObjects(), 2u);
  EXPECT_EQ(Voices(), 1u);  // the shot has ended
  // 118 + 4 = 122 frames, two more than the 120 that make up two seconds.
  engine_.Run(4);  // past 2 s: both objects are gone and the voice is cut off
  EXPECT_EQ(SoundObjects(), 0u);
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(SoundTest, WithSoundOffNoObjectIsMade) {
  SoundService::SetStateSound(false);
  manager().PlaySound(Sound::VOICE_1, 1.f, 0.2f);
  // The switch is looked at before an object is made. A missing clip is different: there the
  // object is made and just has no voice.
  EXPECT_EQ(SoundObjects(), 0u);
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(SoundTest, AMissingClipPlaysNothingWithOneLineNamingIt) {
  // The cache has to be emptied along with the change of root, or a clip loaded earlier would
  // still be found.
  platform::Resources::SetRoot(dir_.path());  // no Sounds/ here
  platform::Resources::ClearCache();
  ::testing::internal::CaptureStderr();
  manager().PlaySound(Sound::VOICE_2, 1.f, 1.f);
  manager().PlaySound(Sound::VOICE_2, 1.f, 1.f);  // said once, not at every line of the radio
  const std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_NE(lines.find("Sounds/Voice/voice-2.wav"), std::string::npos) << lines;
  // Both calls made their object although there was nothing to play.
  EXPECT_EQ(SoundObjects(), 2u);
  EXPECT_EQ(Voices(), 0u);
  // The constructor sets the root again for the next test but does not empty the cache, so both
  // are put back here.
  platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
  platform::Resources::ClearCache();
}

}  // namespace

namespace {

TEST_F(SoundTest, AMissingVoiceClipIsNamedOnceAndPlaysSilent) {
  ::testing::internal::CaptureStderr();
  // Three lookups of one key and one of another must give two lines in all: the message is held
  // back per clip, neither repeated at each call nor given once for all clips.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager().GetAudioClipByKey("voice-999", true));
  EXPECT_FALSE(manager().GetAudioClipByKey("voice-998", true));
  const std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  EXPECT_NE(lines.find("Sounds/Voice/voice-999.wav"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Sounds/Voice/voice-998.wav"), std::string::npos) << lines;
}

}  // namespace
