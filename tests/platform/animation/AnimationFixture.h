#pragma once
// A running engine with one model object whose Animator plays the test soldier
// controller, and a listener on the model that logs every event it is sent.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"

namespace platform::testing {

class EventLog : public Component {
 public:
  struct Entry {
    std::string name;
    float time;  // scaled game time when it arrived
  };
  void Listen(std::initializer_list<const char*> names) {
    for (const char* name : names)
      RegisterMessage(name, [this, event = std::string(name)] { entries.push_back({event, Time::time()}); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : entries) n += e.name == name;
    return n;
  }
  std::vector<Entry> entries;
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(SNIPER_TEST_DATA);
    controller = Resources::Load<AnimatorController>("animation/TestSoldier");
    ASSERT_TRUE(controller);
    model = &engine.scene().CreateObject("Model");
    animator = &model->AddComponent<Animator>();
    animator->SetController(controller);
    log = &model->AddComponent<EventLog>();
    log->Listen({"OnTakeRifle", "OnEndTakeRifle", "OnReloaded", "OnScoped", "OnStep", "OnFallen"});
  }
  void TearDown() override { Resources::SetRoot(SNIPER_ASSETS_DIR); }

  // Runs frames of 1/60 s until `seconds` of real time have passed.
  void RunFor(float seconds) { engine.Run(static_cast<int>(seconds * 60.f + 0.5f)); }

  Engine engine;
  std::shared_ptr<AnimatorController> controller;
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  EventLog* log = nullptr;
};

}  // namespace platform::testing
