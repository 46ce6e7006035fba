#include "game/Announcements.h"

namespace game {

// Each signal is made on first use, so no listener meets one before it exists.
platform::Signal<platform::GameObject&, bool>& Announcements::TargetDown() {
  static platform::Signal<platform::GameObject&, bool> signal;
  return signal;
}

platform::Signal<platform::GameObject&>& Announcements::PlayerSpotted() {
  static platform::Signal<platform::GameObject&> signal;
  return signal;
}

platform::Signal<platform::GameObject&>& Announcements::Headshot() {
  static platform::Signal<platform::GameObject&> signal;
  return signal;
}

platform::Signal<platform::GameObject&, const std::string&>& Announcements::HostageLost() {
  static platform::Signal<platform::GameObject&, const std::string&> signal;
  return signal;
}

}  // namespace game
