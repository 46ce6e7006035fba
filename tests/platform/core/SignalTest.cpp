/*
 * Pins down who keeps a signal's handler alive. Connect returns a Connection that removes the
 * handler when it is destroyed or disconnected, so a caller that drops it hears nothing more. The
 * tests cover either side going first, removal in the middle of a call, and copying and moving.
 */
#include "platform/core/Signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

TEST(Signal, ConnectionRemovesItsHandlerWhenItGoes) {
  Signal<int> signal;
  std::vector<int> heard;
  {
    const Connection connection = signal.Connect([&](int v) { heard.push_back(v); });
    signal.Invoke(1);
    EXPECT_EQ(signal.listenerCount(), 1);
  }
  signal.Invoke(2);
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_EQ(signal.listenerCount(), 0);
}

TEST(Signal, ConnectionMayOutliveItsSignal) {
  Connection connection;
  {
    Signal<> signal;
    connection = signal.Connect([] {});
    EXPECT_TRUE(connection.connected());
  }
  EXPECT_FALSE(connection.connected());
  connection.Disconnect();  // nothing left to remove, and no crash
}

TEST(Signal, HandlerThatDisconnectsAnotherDuringTheCallStopsIt) {
  Signal<> signal;
  int laterCalls = 0;
  std::optional<Connection> later;
  // Connected first and so called first: it removes the second handler while Invoke is still under
  // way.
  const Connection first = signal.Connect([&] { later.reset(); });
  later = signal.Connect([&] { ++laterCalls; });
  signal.Invoke();
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(signal.listenerCount(), 1);
}

TEST(Signal, CopyHearsTheSameHandlersButConnectionsStayWithTheOriginal) {
  Signal<> original;
  int calls = 0;
  Connection connection = original.Connect([&] { ++calls; });
  Signal<> copy = original;
  connection.Disconnect();
  original.Invoke();
  copy.Invoke();
  // The original lost its handler and adds nothing, so the one call comes from the copy.
  EXPECT_EQ(calls, 1);
  Signal<> moved = std::move(copy);
  copy.Invoke();  // a moved-from signal is empty
  moved.Invoke();
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace platform
