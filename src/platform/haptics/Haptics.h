#pragma once
// Device vibration and haptic feedback. Feedback of a kind (success, failure, medium
// impact) obeys a global enable switch, which the settings menu keeps in step with the
// player's vibration switch; plain vibration does not (its callers check the switch).
// The device is reached through a backend: SDL's rumble where there is one (app/), none
// otherwise. Every call is recorded, delivered or not, so tests can see what was asked.
#include <memory>
#include <vector>

namespace platform {

enum class HapticType { Success, Failure, MediumImpact };

// What the device can do; the app installs one, the default does nothing.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // A pulse of `strength` 0..1 lasting `milliseconds`.
  virtual void Rumble(float strength, int milliseconds) = 0;
  // False on devices without a motor: nothing is felt there.
  virtual bool canRumble() const = 0;
};

struct HapticEvent {
  enum class Kind { Feedback, Vibrate } kind;
  HapticType type = HapticType::Success;  // for Feedback
  bool fallbackToVibration = false;       // what the caller asked, for Feedback
  bool delivered = false;                 // reached a device motor
  bool operator==(const HapticEvent&) const = default;
};

class Haptics {
 public:
  Haptics() = delete;

  // Feedback of `type`; with the switch off nothing is felt. On a rumble motor feedback
  // is always a pulse of its own, so `fallbackToVibration` (use a plain vibration where
  // the device has no fine feedback) only matters to backends with two kinds of motor;
  // it is recorded so tests can see what each caller asked for.
  static void Play(HapticType type, bool fallbackToVibration = false);
  // A plain vibration of about 400 ms.
  static void Vibrate();

  static void SetEnabled(bool enabled);
  static bool enabled();

  static void SetBackend(std::unique_ptr<HapticsBackend> backend);  // null: no device
  static const std::vector<HapticEvent>& recorded();
  static void ClearRecorded();
};

}  // namespace platform
