/*
 * Turns a catalogue value into a clip name, the name into a resource path and the path into a
 * loaded clip, which PlaySound plays on a fresh scene object. Effect names come from a table
 * indexed by the enum value, voice names from a number computed from it.
 */
#include "storage/SoundManager.h"

#include <array>
#include <iostream>
#include <set>

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "storage/SoundService.h"

namespace game {
namespace {

const auto kSoundManagerType = platform::ComponentType<SoundManager>("SoundManager");

// The order must follow the Sound enum, because ClipName indexes this table by value:
// GROUND_IMPACT is 5 and gives "ground-impact".
constexpr std::array<std::string_view, SoundManager::kEffectCount> kEffectClips = {
    "classic-shot", "enemy-shot", "missile-shot", "vehicle-explosion",
    "vehicle-impact", "ground-impact", "wheel-explosion", "soldier-impact"};

bool IsVoice(SoundManager::Sound sound) { return static_cast<int32_t>(sound) >= SoundManager::kEffectCount; }

}  // namespace

void SoundManager::Awake() { _audioSource = GetComponent<platform::AudioSource>(); }

std::string SoundManager::ClipName(Sound sound) {
  const auto value = static_cast<int32_t>(sound);
  // Valid values run from 0 to 53; this check also keeps the table index below in bounds.
  if (value < 0 || value >= kEffectCount + kVoiceCount) return {};
  if (value < kEffectCount) return std::string(kEffectClips[static_cast<size_t>(value)]);
  // Voices start at value 8 but their names at 1: VOICE_3 is 10, and 10 - 8 + 1 gives "voice-3".
  return "voice-" + std::to_string(value - kEffectCount + 1);
}

std::shared_ptr<platform::AudioClip> SoundManager::GetAudioClipByEnum(Sound sound) const {
  const std::string name = ClipName(sound);
  if (name.empty()) return nullptr;
  return GetAudioClipByKey(name, IsVoice(sound));
}

// A clip that is not there plays nothing; the first time it is asked for, one line says
// which (a file that is there but unreadable has had its own line from the loader).
std::shared_ptr<platform::AudioClip> SoundManager::GetAudioClipByKey(std::string_view key, bool isVoice) const {
  const std::string path = (isVoice ? "Sounds/Voice/" : "Sounds/") + std::string(key);
  auto clip = platform::Resources::Load<platform::AudioClip>(path);
  // Shared by all managers for the life of the process. The insert is tested last, so a path is
  // recorded only when its clip failed to load and no file was located.
  static std::set<std::string> reported;
  if (!clip && !platform::Resources::Locate(path, platform::AudioClip::kExtension) && reported.insert(path).second)
    std::cerr << "sound: " << (platform::Resources::root() / path).string() << platform::AudioClip::kExtension
              << " is missing; it plays silent\n";
  return clip;
}

void SoundManager::PlaySound(Sound sound, float pitch, float volume) {
  // Checked before anything is created, so with sound off no object is added to the scene.
  if (!Tambrel::Sound::SoundService::GetStateSound()) return;
  platform::GameObject& object = scene().CreateObject("Sound");
  auto& source = object.AddComponent<platform::AudioSource>();
  source.volume = volume;
  source.pitch = pitch;
  source.PlayOneShot(GetAudioClipByEnum(sound));
  scene().Destroy(object, kSoundLifetime);
}

}  // namespace game
