#pragma once
// The handler list behind a widget's events (a button's onClick, a slider's
// onValueChanged). Handlers are added at run time and removed by the id AddListener
// returned, or all at once. A handler may add or remove handlers, or destroy the widget
// it is on, while the event runs: the call walks a snapshot, and a handler removed
// during the call is not called afterwards.
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using ListenerId = int;

template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;

  ListenerId AddListener(Handler handler) {
    const ListenerId id = ++lastId_;
    listeners_.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), false}));
    return id;
  }

  // False when no handler has that id (already removed, or never added here).
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      listeners_.erase(it);
      return true;
    }
    return false;
  }

  void RemoveAllListeners() {
    for (const auto& slot : listeners_) slot->removed = true;
    listeners_.clear();
  }

  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls the handlers in the order they were added. Touches nothing of `this` once the
  // snapshot is taken, so a handler may destroy the owner of the event.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& slot : snapshot)
      if (!slot->removed && slot->handler) slot->handler(args...);
  }

 private:
  struct Slot {
    ListenerId id;
    Handler handler;
    bool removed;
  };
  std::vector<std::shared_ptr<Slot>> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace platform
