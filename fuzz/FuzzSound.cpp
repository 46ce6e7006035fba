// Sounds: WAV bytes to samples, every one of which the mixer can add up: finite and
// within full scale, whatever the file's numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (const auto clip = platform::AudioClip::FromWav({data, size}, error, "fuzz"))
    for (int64_t frame = 0; frame < clip->frames(); frame += 97) {
      const float sample = clip->Sample(frame, 1);
      if (!std::isfinite(sample) || std::abs(sample) > 1.f) __builtin_trap();
    }
  return 0;
}
