/*
 * Keeps a body's settings and motion in two possible places: its own fields while it is out of the
 * physics world, and the Bullet body behind `proxy_` while it is in it. Setters store the value
 * first and then have the world apply the settings to the live body. Velocity calls go straight to
 * Bullet when there is a proxy, and force modes end either in a Bullet force or in a velocity
 * change. Moves asked of a live body are only noted in fields for the next step.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

// Bodies lighter than this would make Bullet's inverse mass explode.
constexpr float kLightest = 1e-7f;

// Scene values pass through the setters rather than into the fields, so the clamping of mass and
// drag and the masking of frozen axes hold for loaded bodies too.
const auto kRigidbodyType =
    ComponentType<Rigidbody>("Rigidbody")
        .Setter<float>("mass", [](Rigidbody& r, float v) { r.SetMass(v); })
        .Setter<float>("drag", [](Rigidbody& r, float v) { r.SetDrag(v); })
        .Setter<float>("angularDrag", [](Rigidbody& r, float v) { r.SetAngularDrag(v); })
        .Setter<bool>("useGravity", [](Rigidbody& r, bool v) { r.SetUseGravity(v); })
        .Setter<bool>("isKinematic", [](Rigidbody& r, bool v) { r.SetKinematic(v); })
        .Setter<int>("constraints", [](Rigidbody& r, int v) { r.SetConstraints(static_cast<RigidbodyConstraints>(v)); })
        .Setter<int>("collisionDetectionMode",
                     [](Rigidbody& r, int v) { r.SetCollisionDetectionMode(static_cast<CollisionDetectionMode>(v)); })
        .Setter<int>("interpolation",
                     [](Rigidbody& r, int v) { r.SetInterpolation(static_cast<RigidbodyInterpolation>(v)); })
        .Setter<Vector3>("velocity", [](Rigidbody& r, Vector3 v) { r.SetVelocity(v); });

// 1 on free axes, 0 on frozen ones.
Vector3 Freedom(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  // The result is multiplied into a velocity. With only Y frozen the mask is (1, 0, 1), so (3, 5,
  // 2) becomes (3, 0, 2).
  return {HasConstraint(c, x) ? 0.f : 1.f, HasConstraint(c, y) ? 0.f : 1.f, HasConstraint(c, z) ? 0.f : 1.f};
}

}  // namespace

Vector3 LinearFreedom(RigidbodyConstraints c) {
  return Freedom(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                 RigidbodyConstraints::FreezePositionZ);
}

Vector3 AngularFreedom(RigidbodyConstraints c) {
  return Freedom(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                 RigidbodyConstraints::FreezeRotationZ);
}

Rigidbody::~Rigidbody() {
  // OnDisable clears `world_`, so a body that was already taken out is not removed a second time
  // here.
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  // Without a world the body stays out of the simulation, and the setters and getters keep working
  // on the fields alone.
  world_ = PhysicsWorld::For(*this);
  if (world_) world_->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::SettingsChanged() {
  // Needs both pointers, since a setter may run before the body is enabled or after it was
  // disabled. Call it after the field is written, because the world is handed the proxy and not
  // the new value.
  if (world_ && proxy_) world_->impl().ApplyBodySettings(*proxy_);
}

void Rigidbody::SetMass(float mass) {
  // Zero and negative masses end up at the lower limit. This also keeps the division by `mass_` in
  // AddForce finite, and Bullet would take a mass of 0 for an immovable body.
  mass_ = std::max(mass, kLightest);
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.f);
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.f);
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool on) {
  isKinematic_ = on;
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  SettingsChanged();
}

// While the body is in the world, contacts and gravity change the velocity inside Bullet, so the
// field would be out of date.
Vector3 Rigidbody::velocity() const { return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // The mask uses the constraints held at the moment of the call.
  const Vector3 allowed = velocity * LinearFreedom(constraints_);
  if (!proxy_) {
    velocity_ = allowed;
    return;
  }
  proxy_->body->setLinearVelocity(ToBt(allowed));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect until something else woke it.
  proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  const Vector3 allowed = velocity * AngularFreedom(constraints_);
  if (!proxy_) {
    angularVelocity_ = allowed;
    return;
  }
  proxy_->body->setAngularVelocity(ToBt(allowed));
  proxy_->body->activate(true);
}

// A pending move is read back before the step carries it out. From x = 0, two calls of
// MovePosition(position() + 1 along X) therefore end at 2 and not at 1.
Vector3 Rigidbody::position() const { return hasMovePosition_ ? movePosition_ : transform().position(); }

Quaternion Rigidbody::rotation() const { return hasMoveRotation_ ? moveRotation_ : transform().rotation(); }

// Going through SetVelocity brings the frozen axes, the wake-up and the case without a proxy
// along.
void Rigidbody::ApplyVelocityChange(const Vector3& change) { SetVelocity(velocity() + change); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      // Bullet divides a force by the mass, so an acceleration is multiplied by it first: 9 on a
      // body of mass 2 is applied as a force of 18.
      const Vector3 f = mode == ForceMode::Acceleration ? force * mass_ : force;
      if (!proxy_) {
        pendingForce_ += f;
        return;
      }
      proxy_->body->applyCentralForce(ToBt(f));
      proxy_->body->activate(true);
      return;
    }
    case ForceMode::Impulse:
      // An impulse acts at once instead of over a step: 20 on a mass of 4 changes the velocity by
      // 5.
      ApplyVelocityChange(force / mass_);
      return;
    case ForceMode::VelocityChange:
      ApplyVelocityChange(force);
      return;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  const Vector3 centre = position();
  const float distance = Distance(centre, explosionPosition);
  if (explosionRadius > 0.f && distance > explosionRadius) return;
  // At distance 4 of radius 10 the factor is 0.6, so a force of 500 pushes with 300. The distance
  // is taken from the real explosion point; the lowered one below only sets the direction.
  const float falloff = explosionRadius > 0.f ? 1.f - distance / explosionRadius : 1.f;
  // The upward modifier moves the apparent centre down, so the push tilts upwards.
  const Vector3 apparent = explosionPosition - Vector3(0.f, upwardsModifier, 0.f);
  Vector3 direction = centre - apparent;
  const float length = glm::length(direction);
  // A body right at the apparent centre has no direction away from it, and dividing by a length
  // near zero would give unusable numbers, so it is pushed straight up.
  direction = length > 1e-6f ? direction / length : Up();
  AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!proxy_) {
    // With no body to step, the transform is the only pose there is, so the move happens at once.
    transform().SetPosition(position);
    return;
  }
  hasMovePosition_ = true;
  movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!proxy_) {
    transform().SetRotation(rotation);
    return;
  }
  hasMoveRotation_ = true;
  moveRotation_ = glm::normalize(rotation);
}

void Rigidbody::WakeUp() {
  if (proxy_) proxy_->body->activate(true);
}

// A body outside the world counts as asleep.
bool Rigidbody::IsSleeping() const { return proxy_ ? !proxy_->body->isActive() : true; }

}  // namespace platform
