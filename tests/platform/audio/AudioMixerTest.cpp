/*
 * Runs an engine frame by frame, 60 to the second, and checks how long started sounds live in the
 * mixer and which samples they yield. Clips are built in memory from one repeated value, so the
 * expected output can be worked out by hand. Most tests install no output and look only at the
 * voices; the mixing test installs a RecordingOutput that appends to a vector held by the test.
 * Voices advance only while the engine runs, so checks depend on the number of frames run so far.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "WavBytes.h"

using platform::AudioClip;
using platform::AudioMixer;
using platform::AudioSource;
using platform::Engine;

namespace {

// The frame count is truncated: 0.5 s at 8000 Hz gives 4000 frames, and 0 s gives a WAV with no
// samples. Decoding divides by 32768, so 16384 is heard as 0.5. The error text is dropped.
std::shared_ptr<AudioClip> Constant(float seconds, int16_t value = 8192, int rate = 8000) {
  std::string error;
  return AudioClip::FromWav(test::ConstantWav16(rate, static_cast<int>(seconds * rate), value), error);
}

// Keeps everything the mixer writes, as a device would play it.
class RecordingOutput final : public platform::AudioOutput {
 public:
  // Only a reference is kept, so the vector must outlive any call to Write.
  explicit RecordingOutput(std::vector<float>& into) : into_(into) {}
  // Same rate as the clips from Constant, so at pitch 1 one clip frame matches one output frame.
  int sampleRate() const override { return 8000; }
  bool wantsSamples() const override { return true; }
  void Write(std::span<const float> samples) override { into_.insert(into_.end(), samples.begin(), samples.end()); }

 private:
  std::vector<float>& into_;
};

class Audio : public ::testing::Test {
 protected:
  AudioSource& NewSource(const char* name = "Sound") {
    return engine_.scene().CreateObject(name).AddComponent<AudioSource>();
  }
  AudioMixer& mixer() { return engine_.GetSystem<AudioMixer>(); }
  Engine engine_;
};

TEST_F(Audio, HeadlessPlaybackFollowsTheClockAndEndsWithTheClip) {
  AudioSource& source = NewSource();
  source.PlayOneShot(Constant(0.5f));
  EXPECT_TRUE(source.isPlaying());
  engine_.Run(27);  // 0.45 s
  EXPECT_TRUE(source.isPlaying());
  engine_.Run(4);  // 0.5167 s
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(Audio, PitchChangesHowLongAClipLasts) {
  AudioSource& fast = NewSource("fast");
  // At double pitch one second of clip lasts 0.5 s, at half pitch 2 s; the check at 0.55 s falls
  // between the two ends.
  fast.pitch = 2.f;
  AudioSource& slow = NewSource("slow");
  slow.pitch = 0.5f;
  fast.PlayOneShot(Constant(1.f));
  slow.PlayOneShot(Constant(1.f));
  engine_.Run(33);  // 0.55 s
  EXPECT_FALSE(fast.isPlaying());
  EXPECT_TRUE(slow.isPlaying());
  engine_.Run(90);  // 2.05 s
  EXPECT_FALSE(slow.isPlaying());
}

TEST_F(Audio, OverlappingOneShotsEachPlayToTheirEnd) {
  AudioSource& source = NewSource();
  source.PlayOneShot(Constant(1.f));
  engine_.Run(30);
  source.PlayOneShot(Constant(1.f));
  EXPECT_EQ(mixer().voices().size(), 2u);
  engine_.Run(33);  // the first ended at 1 s, the second runs to 1.5 s
  EXPECT_EQ(mixer().voices().size(), 1u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, DestroyingOrDisablingTheObjectStopsItsSound) {
  AudioSource& destroyed = NewSource("destroyed");
  AudioSource& disabled = NewSource("disabled");
  destroyed.PlayOneShot(Constant(5.f));
  disabled.PlayOneShot(Constant(5.f));
  engine_.scene().Destroy(destroyed.gameObject(), 1.f);
  engine_.Run(30);
  // Only half of the one-second delay has passed, so the object still exists and both sounds go
  // on.
  EXPECT_EQ(mixer().voices().size(), 2u);
  disabled.gameObject().SetActive(false);
  engine_.Run(31);  // past 1 s: the delayed destruction has run
  EXPECT_TRUE(mixer().voices().empty());
  // An inactive source does not start anything.
  disabled.PlayOneShot(Constant(1.f));
  EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(Audio, ThePauseDoesNotStopSound) {
  AudioSource& source = NewSource();
  source.PlayOneShot(Constant(0.5f));
  // Forty frames are 0.67 s of real time but no scaled time, so the half-second clip can end only
  // if the mixer ignores the time scale.
  platform::Time::SetTimeScale(0.f);
  engine_.Run(40);
  platform::Time::SetTimeScale(1.f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, AClipWithNothingToPlayOrANonPositivePitchIsIgnored) {
  AudioSource& source = NewSource();
  source.PlayOneShot(nullptr);
  source.PlayOneShot(Constant(0.f));
  // At pitch 0 a voice would never advance and so never end, which is why it must not start.
  source.pitch = 0.f;
  source.PlayOneShot(Constant(1.f));
  EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(Audio, SoundsAreMixedAtTheirVolumesAndClipped) {
  std::vector<float> heard;
  mixer().SetOutput(std::make_unique<RecordingOutput>(heard));
  AudioSource& quiet = NewSource("quiet");
  quiet.volume = 0.5f;
  AudioSource& loud = NewSource("loud");
  quiet.PlayOneShot(Constant(1.f, 16384));  // 0.5 at half volume: 0.25
  loud.PlayOneShot(Constant(0.25f, 16384));  // 0.5 for the first quarter second
  engine_.Run(60);

  // One second of stereo at 8 kHz, give or take the rounding of each frame.
  ASSERT_NEAR(static_cast<double>(heard.size()), 16000.0, 4.0);
  // The first two values are the left and right samples of frame 0: 0.25 + 0.5.
  EXPECT_FLOAT_EQ(heard[0], 0.75f);
  EXPECT_FLOAT_EQ(heard[1], 0.75f);
  EXPECT_FLOAT_EQ(heard[2 * 4000], 0.25f);  // half a second in: only the quiet one
  heard.clear();
  engine_.Run(6);  // both have ended: silence
  EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float s) { return s == 0.f; }));

  // Each is about 0.977, so four add up to about 3.9 and must be limited to 1.
  for (int i = 0; i < 4; ++i) NewSource().PlayOneShot(Constant(0.5f, 32000));
  heard.clear();
  engine_.Run(6);
  EXPECT_FLOAT_EQ(*std::max_element(heard.begin(), heard.end()), 1.f);
}

TEST_F(Audio, PlayRestartsTheSourcesOwnClip) {
  AudioSource& source = NewSource();
  source.clip = Constant(1.f);
  source.Play();
  engine_.Run(30);
  source.Play();
  // A single voice near its start shows that Play replaced the earlier one, where a second
  // PlayOneShot would have added to it.
  ASSERT_EQ(mixer().voices().size(), 1u);
  EXPECT_LT(mixer().voices()[0].position, 10.0);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
