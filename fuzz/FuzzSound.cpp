// Sounds: WAV bytes to samples.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (const auto clip = platform::AudioClip::FromWav({data, size}, error, "fuzz"))
    for (int64_t frame = 0; frame < clip->frames(); frame += 97) static_cast<void>(clip->Sample(frame, 1));
  return 0;
}
