#pragma once
// Builds WAV files in memory, so the decoder and the mixer are tested on known samples.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Byte by byte: GCC 12 takes a four-byte range insert into an empty vector for an overflow.
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// `data` is the raw sample bytes; `extraChunk` puts an unknown chunk before "fmt ".
inline std::vector<uint8_t> Wav(uint16_t encoding, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                                bool extraChunk = false) {
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  if (extraChunk) {
    PutTag(body, "LIST");
    Put32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
  }
  PutTag(body, "fmt ");
  Put32(body, 16);
  Put16(body, encoding);
  Put16(body, static_cast<uint16_t>(channels));
  Put32(body, static_cast<uint32_t>(rate));
  Put32(body, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(body, static_cast<uint16_t>(channels * bits / 8));
  Put16(body, static_cast<uint16_t>(bits));
  PutTag(body, "data");
  Put32(body, static_cast<uint32_t>(data.size()));
  body.insert(body.end(), data.begin(), data.end());
  std::vector<uint8_t> file;
  PutTag(file, "RIFF");
  Put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A 16-bit mono clip holding `frames` samples of constant `value`.
inline std::vector<uint8_t> ConstantWav16(int rate, int frames, int16_t value) {
  std::vector<uint8_t> data;
  for (int i = 0; i < frames; ++i) Put16(data, static_cast<uint16_t>(value));
  return Wav(1, 1, rate, 16, data);
}

}  // namespace test
