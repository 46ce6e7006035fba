/*
 * Keeps a list of playing voices and moves each along its clip by the real time of the frame.
 * Advance drops dead voices, mixes from the positions the voices have now, and only then moves
 * them on by the same number of output frames, so consecutive stretches of sound join up. The
 * order matters: moving first would skip the start of each clip.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace platform {

AudioMixer::AudioMixer() : output_(std::make_unique<SilentAudioOutput>()) {}
AudioMixer::~AudioMixer() = default;

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
  output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
  // The carried fraction was counted at the old output's rate.
  pendingFrames_ = 0.0;
}

void AudioMixer::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
  // A clip with no frames or a rate that does not advance would play for ever.
  if (!clip || clip->frames() == 0 || !(pitch > 0.f)) return;
  voices_.push_back(Voice{std::move(clip), Ref<AudioSource>(source), &source, volume, pitch, 0.0});
}

void AudioMixer::Stop(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == &source; });
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
  // The second test matters when a new source sits at a destroyed one's address: the old voice's
  // owner would still match.
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &source && v.source; });
}

void AudioMixer::EndFrame() { Advance(Time::unscaledDeltaTime()); }

void AudioMixer::SceneUnloading(Scene&) { voices_.clear(); }

void AudioMixer::Advance(float seconds) {
  DropFinished();  // sources destroyed this frame stop before their sound is mixed
  if (seconds <= 0.f) return;
  const double outputRate = output_->sampleRate();
  pendingFrames_ += seconds * outputRate;
  // Only whole frames go out and the fraction is carried over: at 44100 Hz and 1/144 s about
  // 306.25 are due, so roughly every fourth call yields 307 instead of 306.
  const auto frames = static_cast<size_t>(pendingFrames_);
  pendingFrames_ -= static_cast<double>(frames);
  if (output_->wantsSamples()) {
    Mix(frames);
    output_->Write(buffer_);
  }
  // 800 output frames at 48 kHz with pitch 2 move a 44.1 kHz clip by 800 * 2 * 44100 / 48000 =
  // 1470 clip frames.
  for (Voice& voice : voices_) voice.position += frames * voice.pitch * voice.clip->sampleRate() / outputRate;
  DropFinished();
}

void AudioMixer::Mix(size_t frames) {
  buffer_.assign(frames * AudioOutput::kChannels, 0.f);
  const double outputRate = output_->sampleRate();
  for (const Voice& voice : voices_) {
    const AudioClip& clip = *voice.clip;
    const double step = voice.pitch * clip.sampleRate() / outputRate;
    for (size_t i = 0; i < frames; ++i) {
      // Linear interpolation between the two clip frames around the play position.
      const double at = voice.position + static_cast<double>(i) * step;
      const auto whole = static_cast<int64_t>(at);
      if (whole >= clip.frames()) break;
      const float t = static_cast<float>(at - static_cast<double>(whole));
      for (int c = 0; c < AudioOutput::kChannels; ++c) {
        const float a = clip.Sample(whole, c);
        const float b = clip.Sample(whole + 1, c);
        buffer_[i * AudioOutput::kChannels + c] += voice.volume * (a + (b - a) * t);
      }
    }
  }
  for (float& s : buffer_) s = std::clamp(s, -1.f, 1.f);
}

void AudioMixer::DropFinished() {
  std::erase_if(voices_, [](const Voice& v) {
    return !v.source || v.source->destroyPending() || v.position >= static_cast<double>(v.clip->frames());
  });
}

}  // namespace platform
