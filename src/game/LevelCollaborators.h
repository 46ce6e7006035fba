#pragma once
// What the subsystems call on the level's coordinators: the game manager (the level's
// radio script and its end), the radio queue and the sound catalogue. Each is found in
// the scene as a component implementing the interface and may be missing; a missing one
// turns its call into nothing.
//
//   IGameManager       GameManager
//   IVoiceTextManager  VoiceTextManager
//   ISoundManager      SoundManager
#include <cstdint>
#include <memory>

namespace game {

struct DataLevel;
struct VoiceTextData;
// The catalogue of the game's sounds (storage/Sound.h).
enum class Sound : int32_t;

class IGameManager {
 public:
  virtual ~IGameManager() = default;
  // The level's radio script; null when the level has none.
  virtual std::shared_ptr<DataLevel> GetDataLevel() = 0;
  // The level is won: the win screen comes after `duration` seconds of scaled time.
  virtual void Win(float duration) = 0;
  // The level is lost: the lose screen comes on a later frame.
  virtual void Lose() = 0;
};

class IVoiceTextManager {
 public:
  virtual ~IVoiceTextManager() = default;
  // Queues the line's caption behind those already waiting.
  virtual void NewMessage(const VoiceTextData& data) = 0;
};

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  // Plays `sound` once at `pitch` and `volume`, if sound is on.
  virtual void PlaySound(Sound sound, float pitch, float volume) = 0;
};

}  // namespace game
