#pragma once
// What a body announces about itself for whoever keeps the level's score: the mission
// step's completers, the player's statistics and the lose screen listen. The body does
// not know who listens, so combat and ballistics need nothing of the player, the mission
// or the screens to report what happened to them.
//
// The signals are the game's, not one scene's: a listener joins through Listen, which
// hears only announcements made in its own scene, and leaves when the connection it
// keeps is destroyed with it.
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Signal.h"

namespace game {

struct Announcements {
  // A mission target is down: a soldier or a dog died, a barrel blew up, a searchlight's
  // lamp broke. With `ownObjectOnly` only a completer on `body`'s own object counts it;
  // otherwise the one on its object, else the first among its children.
  static platform::Signal<platform::GameObject&, bool>& TargetDown();
  // An alerted soldier or dog saw the player.
  static platform::Signal<platform::GameObject&>& PlayerSpotted();
  // A player's bullet hit a head (the argument is the bullet).
  static platform::Signal<platform::GameObject&>& Headshot();
  // A hostage died and the level is lost; the lose screen shows `message`.
  static platform::Signal<platform::GameObject&, const std::string&>& HostageLost();
};

// Joins `signal` for `listener`: `handler` runs for announcements made in the listener's
// scene while the listener is not being destroyed. Keep the connection in the listener.
template <class... Rest, class Handler>
[[nodiscard]] platform::Connection Listen(platform::Signal<platform::GameObject&, Rest...>& signal,
                                          const platform::Component& listener, Handler handler) {
  return signal.Connect([&listener, handler = std::move(handler)](platform::GameObject& body, Rest... rest) {
    if (&body.scene() != &listener.scene() || listener.destroyPending()) return;
    handler(body, rest...);
  });
}

}  // namespace game
