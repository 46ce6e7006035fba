/*
 * Gives combat tests an engine in a known state and characters that log what they are told. A test
 * attaches the fakes to objects from Create, lets the combat code call them through their
 * controller interfaces, advances time with RunFor and then reads each fake's log.
 */
#pragma once
// A running engine and stand-ins for the characters that own bodies and movers: each
// records what the combat code asked of it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/AddConfigured.h"

#include "flow/DataState.h"
#include "game/Characters.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/resources/ProjectSettings.h"

namespace combat_test {

using testing_support::AddConfigured;

// Everything the stand-ins are asked, in order.
struct CallLog {
  std::vector<std::string> calls;
  // Compares whole entries, so counting "OnDie" leaves out "OnDie(stab)".
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  // Gives an empty string when nothing was logged, so a test can compare it without checking
  // first.
  std::string Last() const { return calls.empty() ? "" : calls.back(); }
};

class LoggingComponent : public platform::Component {
 public:
  CallLog log;
};

class FakePlayer : public LoggingComponent, public game::IPlayerController {
 public:
  int kills = 0;
  // Counted and not logged, so a kill does not hide the latest movement call from Last().
  void AddKill() override { ++kills; }
  void Run() override { log.calls.push_back("Run"); }
  void Idle() override { log.calls.push_back("Idle"); }
};

class FakeEnemy : public LoggingComponent, public game::IEnemyController {
 public:
  void OnDie(bool fromStab) override { log.calls.push_back(fromStab ? "OnDie(stab)" : "OnDie"); }
  void Run() override { log.calls.push_back("Run"); }
  void Walk() override { log.calls.push_back("Walk"); }
  void Idle() override { log.calls.push_back("Idle"); }
};

class FakeDog : public LoggingComponent, public game::IDogController {
 public:
  void Run() override { log.calls.push_back("Run"); }
  void Walk() override { log.calls.push_back("Walk"); }
  // The dog gives up its patrol for good, as the real one does.
  void OnStopMove() override;
};

class FakeAlly : public LoggingComponent, public game::IAllyController {
 public:
  void OnStartMove() override { log.calls.push_back("OnStartMove"); }
  // The cast drops the fraction to keep the entry short: 3.7 is logged as "SetVelocity(3)".
  void SetVelocity(float velocity) override { log.calls.push_back("SetVelocity(" + std::to_string(int(velocity)) + ")"); }
  void PutRifleInBack() override { log.calls.push_back("PutRifleInBack"); }
};

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Time::SetTimeScale(1.f);
    // The state is static and TearDown leaves it alone, so a change made by one test is undone
    // here for the next.
    game::DataState::GameState = game::GameState::IN_GAME;
  }
  // Resets the scale after the test too, so a slowed or stopped clock does not reach tests with
  // another fixture.
  void TearDown() override { platform::Time::SetTimeScale(1.f); }

  platform::Scene& scene() { return engine.scene(); }
  platform::GameObject& Create(const std::string& name, const platform::Vector3& position = platform::Vector3(0.f)) {
    platform::GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(position);
    return object;
  }
  static int Layer(const char* name) { return platform::LayerMask::NameToLayer(name); }
  // Frames of 1/60 s until `seconds` have passed.
  void RunFor(float seconds) { engine.Run(static_cast<int>(seconds * 60.f + 0.5f)); }

  // googletest builds a new fixture for each test, so objects do not carry over from one test's
  // scene to the next.
  platform::Engine engine;
};

}  // namespace combat_test
