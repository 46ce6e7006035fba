#pragma once
// A list of handlers that one owner invokes and anyone may join: a button's onClick, a
// body's death as the score keepers hear it. Handlers are added at run time and removed
// by the id AddListener returned, all at once, or by letting the Connection that
// Connect returned go. A handler may add or remove handlers, or destroy the owner of the
// signal, while the signal runs: the call walks a snapshot, and a handler removed during
// the call is not called afterwards.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = int;

namespace detail {

// What a Connection needs of its signal, whatever the signal's arguments.
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual bool Remove(ListenerId id) = 0;
};

}  // namespace detail

// One handler's place in a signal, removed when the connection is destroyed or
// disconnected. It may outlive its signal: it then has nothing left to remove.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, ListenerId id) : core_(std::move(core)), id_(id) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (const auto core = core_.lock()) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  bool connected() const { return !core_.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  ListenerId id_ = 0;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // A copy carries the same handlers but connections stay with the original.
  Signal(const Signal& other) : state_(std::make_shared<State>(*other.state_)) {}
  Signal& operator=(const Signal& other) {
    if (this != &other) state_ = std::make_shared<State>(*other.state_);
    return *this;
  }
  // A moved-from signal is empty and usable.
  Signal(Signal&& other) noexcept : state_(std::exchange(other.state_, std::make_shared<State>())) {}
  Signal& operator=(Signal&& other) noexcept {
    if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
    return *this;
  }

  ListenerId AddListener(Handler handler) {
    const ListenerId id = ++state_->lastId;
    state_->listeners.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), false}));
    return id;
  }

  // The handler stays until the returned connection is destroyed or disconnected.
  [[nodiscard]] Connection Connect(Handler handler) {
    const ListenerId id = AddListener(std::move(handler));
    return Connection(state_, id);
  }

  // False when no handler has that id (already removed, or never added here).
  bool RemoveListener(ListenerId id) { return state_->Remove(id); }

  void RemoveAllListeners() {
    for (const auto& slot : state_->listeners) slot->removed = true;
    state_->listeners.clear();
  }

  int listenerCount() const { return static_cast<int>(state_->listeners.size()); }

  // Calls the handlers in the order they were added. Touches nothing of `this` once the
  // snapshot is taken, so a handler may destroy the owner of the signal.
  void Invoke(Args... args) const {
    const auto snapshot = state_->listeners;
    for (const auto& slot : snapshot)
      if (!slot->removed && slot->handler) slot->handler(args...);
  }

 private:
  struct Slot {
    ListenerId id;
    Handler handler;
    bool removed;
  };
  struct State : detail::SignalCore {
    std::vector<std::shared_ptr<Slot>> listeners;
    ListenerId lastId = 0;

    State() = default;
    State(const State& other) : lastId(other.lastId) {
      for (const auto& slot : other.listeners) listeners.push_back(std::make_shared<Slot>(*slot));
    }

    bool Remove(ListenerId id) override {
      for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->removed = true;
        listeners.erase(it);
        return true;
      }
      return false;
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
