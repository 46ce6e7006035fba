/*
 * Turns haptic requests into rumble pulses and logs each request. Play and Vibrate both go through
 * Rumble, whose result says whether a backend able to rumble was given the pulse, and that result
 * is stored as delivered. Backend, switch and log live in one State reached through Get.
 */
#include "platform/haptics/Haptics.h"

namespace platform {
namespace {

struct State {
  std::unique_ptr<HapticsBackend> backend;
  bool enabled = true;
  std::vector<HapticEvent> recorded;
};

State& Get() {
  // Built on the first call, so it is ready even for callers that run during static
  // initialisation.
  static State state;
  return state;
}

struct Pulse {
  float strength;
  int milliseconds;
};

// Short and light for success, long and heavy for failure, a tap for an impact.
Pulse PulseOf(HapticType type) {
  switch (type) {
    case HapticType::Success: return {0.4f, 60};
    case HapticType::Failure: return {0.9f, 180};
    case HapticType::MediumImpact: return {0.6f, 35};
  }
  return {0.f, 0};
}

constexpr Pulse kVibration{1.f, 400};

bool Rumble(const Pulse& pulse) {
  State& state = Get();
  if (!state.backend || !state.backend->canRumble()) return false;
  state.backend->Rumble(pulse.strength, pulse.milliseconds);
  return true;
}

}  // namespace

void Haptics::Play(HapticType type, bool fallbackToVibration) {
  State& state = Get();
  // With the switch off, && skips Rumble, yet the request is still logged as not delivered.
  const bool delivered = state.enabled && Rumble(PulseOf(type));
  state.recorded.push_back({HapticEvent::Kind::Feedback, type, fallbackToVibration, delivered});
}

void Haptics::Vibrate() {
  const bool delivered = Rumble(kVibration);
  // The type and the fallback flag are only fillers for this kind of event.
  Get().recorded.push_back({HapticEvent::Kind::Vibrate, HapticType::Success, false, delivered});
}

void Haptics::SetEnabled(bool enabled) { Get().enabled = enabled; }
bool Haptics::enabled() { return Get().enabled; }
void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) { Get().backend = std::move(backend); }
const std::vector<HapticEvent>& Haptics::recorded() { return Get().recorded; }
void Haptics::ClearRecorded() { Get().recorded.clear(); }

}  // namespace platform
