#pragma once
// Plays clips: every audio source's one-shots, several at once, each with its own volume
// and pitch. An engine system, advanced at the end of each frame by the frame's real
// (unscaled) time, so a pause of the game does not stop a radio voice half-way. A voice
// ends when its clip has played through or when its audio source is stopped, disabled
// or destroyed (with its object).
//
// The output is silent until the application installs a device:
//   engine.GetSystem<platform::AudioMixer>().SetOutput(std::make_unique<SdlAudioOutput>());
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioSource;

class AudioMixer final : public EngineSystem {
 public:
  AudioMixer();
  ~AudioMixer() override;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    Ref<AudioSource> source;  // reads empty once the source is destroyed
    const AudioSource* owner = nullptr;  // identity for Stop, never dereferenced
    float volume = 1.f;
    float pitch = 1.f;
    double position = 0.0;  // in frames of the clip
  };

  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& output() const { return *output_; }

  // Starts `clip` on `source`; a null clip plays nothing.
  void Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, float pitch);
  void Stop(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  const std::vector<Voice>& voices() const { return voices_; }

  // Advances every voice by `seconds` of real time, mixing into the output if it wants it.
  void Advance(float seconds);

  int order() const override { return 100; }
  void EndFrame() override;
  void SceneUnloading(Scene& scene) override;

 private:
  void Mix(size_t frames);
  void DropFinished();

  std::unique_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;
  std::vector<float> buffer_;
  double pendingFrames_ = 0.0;  // output frames owed by earlier frames' fractions
};

}  // namespace platform
