#pragma once
// The sound and vibration devices behind the engine's mixer and haptics, through SDL.
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/haptics/Haptics.h"

namespace platform {

// Queues the mixer's sound on the default audio device (48 kHz float stereo). If the game
// falls behind the device, the queue is kept short rather than letting sound lag.
class SdlAudioOutput final : public AudioOutput {
 public:
  // Null, with `error` set, when there is no audio device.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput() override;

  int sampleRate() const override { return sampleRate_; }
  bool wantsSamples() const override { return true; }
  void Write(std::span<const float> samples) override;

 private:
  SdlAudioOutput() = default;
  unsigned device_ = 0;
  int sampleRate_ = 48000;
};

// The first haptic device SDL knows (a phone's motor, a pad's rumble), if any.
class SdlHaptics final : public HapticsBackend {
 public:
  static std::unique_ptr<SdlHaptics> Open();
  ~SdlHaptics() override;
  void Rumble(float strength, int milliseconds) override;
  bool canRumble() const override { return device_ != nullptr; }

 private:
  SdlHaptics() = default;
  void* device_ = nullptr;
};

}  // namespace platform
