#pragma once
// A sound loaded from a WAV file ("Sounds/ground-impact" is assets/Sounds/ground-impact.wav):
// PCM of 8, 16, 24 or 32 bits, or 32-bit float, mono or stereo, at any rate. The samples
// are kept as floats in -1..1, interleaved by channel.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr const char* kExtension = ".wav";
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string& error);
  // Decodes a whole WAV file held in memory; null with `error` set when it is not one.
  static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string& error, std::string name = "");

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  // Sample of `channel` at frame `frame`; 0 outside the clip. A mono clip serves every channel.
  float Sample(int64_t frame, int channel) const;
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace platform
