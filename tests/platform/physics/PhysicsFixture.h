/*
 * Gives each physics test a fresh engine and short helpers to fill its scene. SetUp points the
 * resources at the test data before the engine is made, and TearDown undoes this in reverse. The
 * helpers build on one another: Object places a named object, Box and Ball put a collider on it,
 * and Body turns that collider's object into a rigid body. Nothing moves until Steps is called.
 */
#pragma once
// A running engine over the physics test assets (tests/data/physics), with helpers that
// build the small worlds the tests need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

namespace test {

using namespace platform;

// Records the names of the objects whose colliders it is told about.
class TriggerLog : public Component {
 public:
  // Names in order of arrival; an object that enters twice is listed twice.
  std::vector<std::string> entered;

 protected:
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root changes first, then the cache and settings are dropped, so the engine below starts
    // on the test data and not on what an earlier test loaded.
    Resources::SetRoot(SNIPER_TEST_DATA "/physics");
    Resources::ClearCache();
    ProjectSettings::Reload();
    engine_ = std::make_unique<Engine>();
  }
  void TearDown() override {
    // The engine goes first, while the assets and settings it was started with are still in place.
    engine_.reset();
    Resources::SetRoot(SNIPER_ASSETS_DIR);
    Resources::ClearCache();
    ProjectSettings::Reload();
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  PhysicsWorld& world() { return engine_->GetSystem<PhysicsWorld>(); }
  static int Layer(const char* name) { return LayerMask::NameToLayer(name); }

  // One frame with exactly one physics step.
  void Steps(int count) {
    // Each frame lasts exactly one fixed step, so a test can turn a count of steps into simulated
    // time.
    for (int i = 0; i < count; ++i) engine_->Step(Time::kFixedDeltaTime);
  }

  GameObject& Object(const std::string& name, const Vector3& position, const char* layer = "Default") {
    GameObject& object = scene().CreateObject(name);
    // Position and layer are set before a caller adds a collider, so the collider starts in the
    // right place and layer.
    object.transform().SetPosition(position);
    object.SetLayer(Layer(layer));
    return object;
  }
  BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size,
                   const char* layer = "Default") {
    BoxCollider& box = Object(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  SphereCollider& Ball(const std::string& name, const Vector3& position, float radius, const char* layer = "Default") {
    SphereCollider& ball = Object(name, position, layer).AddComponent<SphereCollider>();
    ball.SetRadius(radius);
    return ball;
  }
  // A floor whose top is at y = 0.
  BoxCollider& Floor(const char* layer = "Ground") { return Box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, layer); }
  // Until this is called the collider is static. It adds a component, so call it once for each
  // object.
  Rigidbody& Body(Collider& collider, float mass = 1.f) {
    Rigidbody& body = collider.gameObject().AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
  }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace test
