/*
 * Opens SDL's default audio device and first haptic device, and passes them mixed sound and rumble
 * requests. An audio output exists only once its device is open, while the haptics object is
 * returned even without a device and then ignores rumbles. Sound is pushed into SDL's queue by
 * Write, so no audio callback is involved.
 */
#include "platform/app/SdlDevices.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace platform {
namespace {

// About a tenth of a second queued is enough to ride over a slow frame.
constexpr double kMaximumQueuedSeconds = 0.15;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = AudioOutput::kChannels;
  wanted.samples = 1024;
  SDL_AudioSpec got{};
  // With no changes allowed (the last 0), SDL converts to the hardware's format itself, so Write
  // can queue float stereo as it stands.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device == 0) {
    error = std::string("no sound: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  output->device_ = device;
  output->sampleRate_ = got.freq;
  // SDL opens devices paused; without this call queued sound would not be heard.
  SDL_PauseAudioDevice(device, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Write(std::span<const float> samples) {
  if (!device_ || samples.empty()) return;
  const double bytesPerSecond = static_cast<double>(sampleRate_) * AudioOutput::kChannels * sizeof(float);
  // At 48 kHz the limit is 48000 * 2 * 4 * 0.15 = 57600 bytes; beyond it the whole backlog is
  // dropped and only the new samples are queued.
  if (SDL_GetQueuedAudioSize(device_) > bytesPerSecond * kMaximumQueuedSeconds) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
  std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return haptics;
  if (SDL_NumHaptics() > 0) {
    SDL_Haptic* device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleInit(device) == 0) haptics->device_ = device;
    else if (device) SDL_HapticClose(device);
  }
  return haptics;
}

SdlHaptics::~SdlHaptics() {
  if (device_) SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Rumble(float strength, int milliseconds) {
  if (!device_) return;
  SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device_), std::clamp(strength, 0.f, 1.f),
                       static_cast<Uint32>(std::max(milliseconds, 0)));
}

}  // namespace platform
