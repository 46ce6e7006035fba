#pragma once
// Where the mixer's sound goes. The mixer runs on the main thread once per frame: it
// advances every playing clip by that frame's real time and, when the output wants
// samples, hands it exactly that stretch of mixed sound, interleaved float stereo in
// -1..1 at `sampleRate()`. A device backend (SDL in app/) queues what it is given; the
// silent output used with --headless drops it, so playback still follows the clock.
#include <span>

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sampleRate() const = 0;
  static constexpr int kChannels = 2;
  // False when the samples would be thrown away: the mixer then only advances clips.
  virtual bool wantsSamples() const = 0;
  // One frame's worth of mixed sound, `samples.size() / kChannels` stereo frames.
  virtual void Write(std::span<const float> samples) = 0;
};

// No device: nothing is heard, clips still play for as long as they last.
class SilentAudioOutput final : public AudioOutput {
 public:
  int sampleRate() const override { return 48000; }
  bool wantsSamples() const override { return false; }
  void Write(std::span<const float>) override {}
};

}  // namespace platform
