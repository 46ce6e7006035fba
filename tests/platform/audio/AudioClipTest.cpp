/*
 * Decodes WAV data built in memory and compares the samples, length and channel count with values
 * worked out by hand. Damaged or unsupported data must give a null clip and a reason in the error
 * string, except that a sound cut short keeps the frames it has. The last test goes through
 * Resources and real files instead, swapping the global root and cache for a temporary folder and
 * putting them back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "WavBytes.h"

using platform::AudioClip;

namespace {

struct Case {
  const char* name;
  // The format code from the WAV header: 1 for integer PCM, 3 for floating point.
  uint16_t encoding;
  int bits;
  std::vector<uint8_t> bytes;  // two stereo frames: left full negative..., right ...
  float first;                 // expected first left sample
  float second;                // expected first right sample
};

TEST(AudioClip, DecodesEverySampleFormat) {
  float minusHalf = -0.5f;
  uint8_t floatBytes[4];
  std::memcpy(floatBytes, &minusHalf, 4);
  // Integer samples are scaled so that full negative is -1. Eight-bit data is unsigned around 128,
  // so 192 becomes 64 / 128 = 0.5. Wider samples are signed and little-endian: 0x00, 0x40 is
  // 16384, and 16384 / 32768 = 0.5.
  const std::vector<Case> cases = {
      {"8-bit", 1, 8, {0, 192}, -1.f, 0.5f},
      {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.f, 0.5f},
      {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.f, 0.5f},
      {"32-bit", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0x40}, -1.f, 0.5f},
      {"float", 3, 32, {floatBytes[0], floatBytes[1], floatBytes[2], floatBytes[3], 0, 0, 0x80, 0x3f}, -0.5f, 1.f},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto clip = AudioClip::FromWav(test::Wav(c.encoding, 2, 22050, c.bits, c.bytes, /*extraChunk=*/true), error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_EQ(clip->channels(), 2) << c.name;
    EXPECT_EQ(clip->sampleRate(), 22050) << c.name;
    EXPECT_EQ(clip->frames(), 1) << c.name;
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), c.first) << c.name;
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), c.second) << c.name;
    EXPECT_EQ(clip->Sample(1, 0), 0.f) << c.name;  // past the end
  }
}

TEST(AudioClip, LengthFollowsRateAndMonoServesBothChannels) {
  std::string error;
  const auto clip = AudioClip::FromWav(test::ConstantWav16(8000, 12000, 16384), error);
  ASSERT_TRUE(clip) << error;
  // 12000 frames at 8000 a second; each sample is 16384 / 32768 = 0.5.
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_FLOAT_EQ(clip->Sample(10, 0), 0.5f);
  // The clip has one channel, and asking for the second gives the same sample, not silence.
  EXPECT_FLOAT_EQ(clip->Sample(10, 1), 0.5f);
}

TEST(AudioClip, FilesThatAreNotPlayableWavAreRefusedWithAReason) {
  std::vector<uint8_t> truncatedHeader = test::ConstantWav16(8000, 10, 1);
  // The first 12 bytes are the RIFF header and the format chunk runs to byte 36, so 30 bytes end
  // inside it.
  truncatedHeader.resize(30);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"compressed", test::Wav(2, 1, 8000, 4, {1, 2, 3, 4})},
      {"six channels", test::Wav(1, 6, 8000, 16, std::vector<uint8_t>(24))},
      {"cut in the format", truncatedHeader},
  };
  for (const auto& [name, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav(bytes, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(AudioClip, ADataChunkCutShortKeepsTheWholeFramesThereAre) {
  std::vector<uint8_t> bytes = test::ConstantWav16(8000, 100, 1000);
  // The data chunk still announces 200 bytes, so the decoder has to go by what is there and drop
  // the odd byte at the end.
  bytes.resize(bytes.size() - 51);  // 149 bytes of samples left: 74 whole frames
  std::string error;
  const auto clip = AudioClip::FromWav(bytes, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frames(), 74);
}

TEST(AudioClip, LoadsByResourcePathAndNamesItselfAfterTheFile) {
  const auto root = std::filesystem::temp_directory_path() / ("audio-clip-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Sounds");
  const auto bytes = test::ConstantWav16(16000, 1600, 100);
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // the clip is loaded.
  std::ofstream(root / "Sounds" / "beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                     static_cast<std::streamsize>(bytes.size()));
  { std::ofstream(root / "Sounds" / "broken.wav") << "not a wav"; }
  const auto oldRoot = platform::Resources::root();
  platform::Resources::SetRoot(root);
  // Anything cached under the old root must not answer for a path in the new one; the same holds
  // in reverse when the root is restored below.
  platform::Resources::ClearCache();

  const auto clip = platform::Resources::Load<AudioClip>("Sounds/beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  // A missing file gives null, and so does a broken one, which must also be named on stderr.
  EXPECT_FALSE(platform::Resources::Load<AudioClip>("Sounds/missing"));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(platform::Resources::Load<AudioClip>("Sounds/broken"));
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;

  platform::Resources::SetRoot(oldRoot);
  platform::Resources::ClearCache();
  std::filesystem::remove_all(root);
}

}  // namespace
