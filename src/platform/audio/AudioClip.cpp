/*
 * Turns the bytes of a WAV file into interleaved float samples. FromFile reads the file and hands
 * it to FromWav, which walks the RIFF chunks, checks the format with Supported once it reaches the
 * data, and converts each sample with DecodeSample. The format chunk has to come before the data
 * chunk. Failures return null with a reason in `error` that does not name the file.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// The top byte is widened first: as an int, a value of 128 or more shifted by 24 would reach the
// sign bit.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
  uint16_t encoding = 0;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

// Expects a format that Supported has accepted, so the default case is 32 bits wide. Integers are
// divided by the size of their negative range, which keeps them within -1..1.
float DecodeSample(const uint8_t* p, const Format& format) {
  switch (format.bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
    case 8: return (static_cast<float>(p[0]) - 128.f) / 128.f;
    case 16: return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.f;
    case 24: {
      int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign by hand: 0xFFFFFF is 16777215, and taking off 16777216 makes it -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.f;
    }
    default: {
      const uint32_t bitsValue = ReadU32(p);
      if (format.encoding == 3) {
        float f;
        std::memcpy(&f, &bitsValue, sizeof f);
        // Samples the mixer can add up: no infinities or NaNs, nothing far past full scale.
        return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
      }
      return static_cast<float>(static_cast<int32_t>(bitsValue)) / 2147483648.f;
    }
  }
}

// Passing this guarantees at least one byte per sample and 1 or 2 channels, both of which FromWav
// divides by. A header rate too large for an int turns negative and is refused here too.
bool Supported(const Format& f, std::string& error) {
  const bool pcm = f.encoding == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floats = f.encoding == 3 && f.bits == 32;
  if (!pcm && !floats) {
    error = "unsupported WAV encoding " + std::to_string(f.encoding) + " with " + std::to_string(f.bits) + " bits";
    return false;
  }
  if (f.channels < 1 || f.channels > 2 || f.sampleRate < 1000 || f.sampleRate > 192000) {
    error = "unsupported WAV layout: " + std::to_string(f.channels) + " channels at " + std::to_string(f.sampleRate) + " Hz";
    return false;
  }
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

float AudioClip::Sample(int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames()) return 0.f;
  return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 1 ? 0 : channel % channels_))];
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string& error, std::string name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  Format format;
  bool haveFormat = false;
  // Walk the chunks; each is a 4-byte id, a 4-byte size and the data padded to even size.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const uint64_t size = ReadU32(chunk + 4);
    const uint64_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) break;
      format.encoding = ReadU16(chunk + 8);
      format.channels = ReadU16(chunk + 10);
      format.sampleRate = static_cast<int>(ReadU32(chunk + 12));
      format.bits = ReadU16(chunk + 22);
      // An extensible format keeps the real encoding in the first two bytes of its sub-format, 24
      // bytes into the chunk data, hence the 26-byte minimum.
      if (format.encoding == 0xFFFE && size >= 26) format.encoding = ReadU16(chunk + 32);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) break;
      if (!Supported(format, error)) return nullptr;
      const size_t sampleBytes = static_cast<size_t>(format.bits / 8);
      // A data size past the end of the file (a stream that was cut) keeps what is there.
      const size_t dataBytes = static_cast<size_t>(std::min(size, available));
      // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, which is 2 full
      // frames, so 4 samples are kept.
      const size_t count = dataBytes / sampleBytes / static_cast<size_t>(format.channels) * static_cast<size_t>(format.channels);
      std::vector<float> samples(count);
      for (size_t i = 0; i < count; ++i) samples[i] = DecodeSample(chunk + 8 + i * sampleBytes, format);
      return std::make_shared<AudioClip>(std::move(name), format.sampleRate, format.channels, std::move(samples));
    }
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  error = haveFormat ? "WAV file without a data chunk" : "WAV file without a valid format chunk";
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nullptr;
  }
  // Past any sound the game plays (its longest voice is a few hundred kilobytes).
  constexpr uintmax_t kMaxBytes = 64u << 20;
  std::error_code sizeError;
  // On failure file_size returns the largest uintmax_t, which would look too large; testing
  // sizeError afterwards lets such a file be read anyway.
  if (std::filesystem::file_size(file, sizeError) > kMaxBytes && !sizeError) {
    error = "larger than 64 MiB";
    return nullptr;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return FromWav(bytes, error, file.stem().string());
}

}  // namespace platform
