// The mixer's sound reaches the SDL audio device. SDL's "disk" driver stands in for a
// sound card: it writes what the device plays to a file, which the test reads back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/app/SdlDevices.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform::testing {
namespace {

TEST(SoundDevice, APlayedClipComesOutOfTheAudioDevice) {
  const std::filesystem::path played =
      std::filesystem::temp_directory_path() / ("sniper-sound-" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  std::vector<float> tone(48000 / 5);  // a fifth of a second of 440 Hz at half strength
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2.f * 3.14159265f * 440.f * static_cast<float>(i) / 48000.f);
  {
    std::string error;
    auto output = SdlAudioOutput::Open(error);
    if (!output) GTEST_SKIP() << "SDL cannot write sound to a file here: " << error;
    Engine engine;
    engine.GetSystem<AudioMixer>().SetOutput(std::move(output));
    auto& source = engine.scene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.PlayOneShot(std::make_shared<AudioClip>("Tone", 48000, 1, tone));
    // In step with the device, which plays in real time.
    for (int frame = 0; frame < 30; ++frame) {
      engine.Step(1.f / 60.f);
      SDL_Delay(16);
    }
  }  // closing the device finishes the file
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(played, std::ios::binary);
  std::vector<float> samples;
  float sample = 0.f;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  std::filesystem::remove(played);
  ASSERT_FALSE(samples.empty());
  float loudest = 0.f;
  size_t loud = 0;
  for (const float s : samples) {
    loudest = std::max(loudest, std::abs(s));
    loud += std::abs(s) > 0.25f;
  }
  EXPECT_NEAR(loudest, 0.5f, 0.05f);
  // Most of the tone is heard, on both channels, not a few scraps of it: a sine is above
  // half its peak two thirds of the time.
  EXPECT_GT(static_cast<double>(loud), 0.8 * 2.0 * (2.0 / 3.0) * static_cast<double>(tone.size()));
}

}  // namespace
}  // namespace platform::testing
