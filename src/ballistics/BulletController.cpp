/*
 * Flies a bullet, looks ahead of it for a hit, and turns the first hit into sounds, effects,
 * damage or deaths. OnInstantiate fixes the direction once; after that Update moves a kill-camera
 * shot itself, while a physics shot is carried by its body and only watched from FixedUpdate. Both
 * ways meet in Predict, which pins the bullet at the hit point and leaves the outcome to a later
 * OnTriggerEnterFixed. Speed, tag and playAnimation have to be set before OnInstantiate, because
 * it reads them to choose the direction and to decide whether to push the body.
 */
#include "ballistics/BulletController.h"

#include "game/Announcements.h"
#include "game/BodyReferences.h"
#include "game/Characters.h"
#include "game/Tags.h"
#include "game/WeaponCollaborators.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "storage/SoundCues.h"

namespace game {
namespace {

// `damage` is not registered here: it stays 0 until a gun sets it, and a bullet with 0 wounds
// nobody.
const auto kBulletController = platform::ComponentType<BulletController>("BulletController")
                                   .Field("speed", &BulletController::speed)
                                   .Field("model", &BulletController::model)
                                   .Field("enemyHit", &BulletController::enemyHit)
                                   .Field("playAnimation", &BulletController::playAnimation);

// At 60 frames per second this is 1200 / 60 = 20 degrees a frame.
constexpr float kModelSpinDegreesPerSecond = 1200.f;
constexpr float kEffectScale = 4.f;
// Effects are one-shot bursts; the bullet that made them removes them once they are spent.
constexpr float kEffectLifetime = 3.f;
// The headshot label removes itself; one whose controller is missing is removed here.
constexpr float kHeadshotLabelLifetime = 1.25f;
constexpr float kMinAimDistance = 0.00001f;
// The cue a body's own impact sound answers to.
constexpr const char* kHitCue = "Hit";

// The first T on the object, else on its nearest ancestor; inactive objects included, as
// the body parts of a ragdoll may be.
template <class T>
T* OnSelfOrAncestors(platform::GameObject& object) {
  return object.GetComponentInParent<T>(true);
}

// Starts at the parent, so a T on the object itself is not found; an object without a parent gives
// null.
template <class T>
T* OnAncestors(platform::GameObject& object) {
  platform::Transform* parent = object.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<T>(true) : nullptr;
}

}  // namespace

void BulletController::Awake() {
  // The player is found by one interface and kept by another; if either is lacking the reference
  // is empty, and AimPoint falls back to straight ahead.
  _player = Collaborator<IKillable>(dynamic_cast<IKillable*>(scene().FindObjectOfType<IPlayerTarget>()));
  _bloodPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/Blood");
  _enemyImpactPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/EnemyImpact");
  _groundPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/GroundImpact");
  _headShotControllerPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/UI/Headshot");
  _rigidbody = GetComponent<platform::Rigidbody>();
}

// A given target always wins over the player: its bust first, then its own position when it is not
// killable or has no bust.
platform::Vector3 BulletController::AimPoint(platform::GameObject* target) const {
  if (target) {
    const auto* killable = target->GetComponent<IKillable>();
    if (killable && killable->GetBustReference()) return killable->GetBustReference()->transform().position();
    return target->transform().position();
  }
  if (const IKillable* player = _player.get()) {
    if (const BustReference* bust = player->GetBustReference()) return bust->transform().position();
    return _player.component()->transform().position();
  }
  // Nobody to aim at: straight ahead.
  return transform().position() + transform().forward();
}

void BulletController::Launch(float launchSpeed, int32_t hitDamage, platform::GameObject* target) {
  speed = launchSpeed;
  damage = hitDamage;
  OnInstantiate(target);
}

// Only prepares the shot. OnInstantiate must follow, since the direction is worked out there, and
// it must not come first, or the body would already have had its impulse.
void BulletController::FlyOntoKill(float killSpeed, platform::Transform& target) {
  speed = killSpeed;
  playAnimation = true;
  enemyHit = platform::TransformRef(target);
}

void BulletController::OnInstantiate(platform::GameObject* target) {
  platform::Vector3 direction = transform().forward();
  // The player's bullets ignore `target` and keep the muzzle's direction.
  if (!CompareTag(tags::kPlayerBullet)) {
    const platform::Vector3 toAim = AimPoint(target) - transform().position();
    const float length = platform::Magnitude(toAim);
    // Normalises by hand to avoid dividing by almost zero. An offset of (0, 3, 4) has length 5 and
    // gives (0, 0.6, 0.8); a bullet already on its aim point gets a zero direction, hence no push
    // and no turn below.
    direction = length > kMinAimDistance ? toAim / length : platform::Vector3(0.f);
  }
  _direction = direction;
  if (!playAnimation && _rigidbody) _rigidbody->AddForce(_direction * speed, platform::ForceMode::Impulse);
  if (platform::Magnitude(_direction) > 0.f) transform().LookAt(transform().position() + _direction);
}

void BulletController::Update() {
  const float dt = platform::Time::deltaTime();
  if (model) model->Rotate(platform::Forward(), kModelSpinDegreesPerSecond * dt, platform::Space::Self);
  if (!playAnimation) return;
  // Moves first, then Predict checks the step after this one from the new position. At speed 20
  // and a frame of 0.02 s each step is 0.4 units.
  transform().Translate(_direction * speed * dt, platform::Space::World);
  Predict();
}

void BulletController::FixedUpdate() {
  if (!playAnimation) Predict();
}

bool BulletController::IsPlayerLayer() const {
  return gameObject().layer() == platform::LayerMask::NameToLayer(layers::kPlayerBullet);
}

// The layer picks the mask here, whereas the tag decides aiming and wounding, so a gun has to set
// both consistently.
int BulletController::LookAheadMask() const {
  if (IsPlayerLayer()) return layers::PlayerShotMask();
  return layers::EnemyShotMask();
}

void BulletController::Predict() {
  if (_isResolved) return;
  platform::Vector3 displacement(0.f);
  if (playAnimation) {
    displacement = _direction * platform::Time::deltaTime() * speed;
  } else if (_rigidbody) {
    // Uses the body's real velocity, not `speed`, which is only an impulse in this flight. A
    // velocity of 50 with a 0.02 s step looks 1 unit ahead.
    displacement = _rigidbody->velocity() * platform::Time::fixedDeltaTime();
  }
  const platform::Vector3 from = transform().position();
  platform::RaycastHit hit;
  if (!platform::Physics::Linecast(from, from + displacement, hit, LookAheadMask())) return;
  StopAt(hit.point);
  // Held as a Ref because the collider may be destroyed before the task runs; the bullet then
  // resolves with null and simply disappears.
  platform::Ref<platform::Collider> collider(hit.collider);
  StartFrameTask([this, collider] {
    OnTriggerEnterFixed(collider.get());
    return false;
  });
}

// Freezes the bullet at the hit point, which matters because the effects are later placed at its
// transform. A bullet without a body gets one with gravity off.
void BulletController::StopAt(const platform::Vector3& point) {
  if (!_rigidbody) {
    auto& body = gameObject().AddComponent<platform::Rigidbody>();
    body.SetUseGravity(false);
    _rigidbody = &body;
  }
  transform().SetPosition(point);
  _rigidbody->SetVelocity(platform::Vector3(0.f));
  _rigidbody->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousSpeculative);
  _rigidbody->SetKinematic(true);
}

void BulletController::OnTriggerEnterFixed(platform::Collider* collider) {
  if (_isResolved) return;
  // Set before any outcome runs, so a call that comes back here through a death or an explosion
  // does nothing.
  _isResolved = true;
  if (collider) {
    // The tag is read from the struck collider itself, not its ancestors; an untagged or unlisted
    // one just ends the bullet.
    if (collider->CompareTag(tags::kEnemy)) {
      HitEnemy(*collider);
    } else if (collider->CompareTag(tags::kDog)) {
      HitDog(*collider);
    } else if (collider->CompareTag(tags::kPlayer)) {
      WoundPlayer(*collider);
      EffectAtBullet(_bloodPrefab);
    } else if (collider->CompareTag(tags::kAlly)) {
      // An ally bleeds but takes no damage.
      EffectAtBullet(_bloodPrefab);
    } else if (collider->CompareTag(tags::kHostage)) {
      if (auto* hostage = OnSelfOrAncestors<IHostageController>(collider->gameObject())) hostage->Die();
      EffectAtBullet(_bloodPrefab);
    } else if (collider->CompareTag(tags::kBarrel)) {
      if (auto* barrel = collider->GetComponent<IBarrelController>()) barrel->Explode();
    } else if (collider->CompareTag(tags::kGround)) {
      HitGround(*collider);
    } else if (collider->CompareTag(tags::kSpotLight)) {
      if (auto* lamp = collider->GetComponent<ISpotLightParentController>()) lamp->Die();
    }
  }
  scene().Destroy(gameObject());
}

void BulletController::HitEnemy(platform::Collider& collider) {
  platform::GameObject& object = collider.gameObject();
  ISoldierBody* soldier = OnSelfOrAncestors<ISoldierBody>(object);
  // The soldier's body is a killable one, with its object.
  auto* soldierBody = dynamic_cast<platform::Component*>(soldier);
  auto* soldierDeath = dynamic_cast<IKillable*>(soldier);
  IVehicleController* vehicle = soldier ? nullptr : object.GetComponent<IVehicleController>();
  // Also runs when a soldier was found, so a soldier parented under a vehicle takes that vehicle
  // down with him.
  if (!vehicle) vehicle = OnAncestors<IVehicleController>(object);
  if (vehicle) vehicle->Die(this, true, false);
  // The body struck sounds it: flesh for a soldier, metal for a vehicle.
  if (soldier)
    PlaySoundCue(soldierBody->gameObject(), kHitCue);
  else if (auto* body = dynamic_cast<platform::Component*>(vehicle))
    PlaySoundCue(body->gameObject(), kHitCue);
  if (soldier) {
    // Only the struck object is checked, so a hit elsewhere on the soldier is no headshot. The
    // head position is read before Die is called.
    if (object.GetComponent<HeadReference>()) {
      ShowHeadshot(soldier->GetHeadPosition());
      CountHeadshot();
    }
    if (soldierDeath) soldierDeath->Die(this, true, false);
  }
  EffectAtBullet(_bloodPrefab);
  EffectAtBullet(_enemyImpactPrefab);
}

// Only an enemy's bullet wounds the player; the ally's or the player's own never does.
void BulletController::WoundPlayer(platform::Collider& collider) {
  // The player's blood effect is made by the caller, so it appears even when this returns early.
  if (damage <= 0 || !gameObject().CompareTag(tags::kEnemyBullet)) return;
  if (auto* player = collider.gameObject().GetComponentInParent<IPlayerTarget>(true)) player->TakeDamage(damage);
}

void BulletController::HitDog(platform::Collider& collider) {
  platform::GameObject& object = collider.gameObject();
  IKillable* dog = nullptr;
  if (auto* found = OnSelfOrAncestors<IDogController>(object)) dog = dynamic_cast<IKillable*>(found);
  const auto* dogBody = dynamic_cast<const platform::Component*>(dog);
  if (const HeadReference* head = object.GetComponent<HeadReference>()) {
    // Prefers the head found under the dog's body and falls back to the struck one, so the
    // headshot is shown and counted even if no dog is found.
    const HeadReference* dogHead = dogBody ? dogBody->GetComponentInChildren<HeadReference>(true) : nullptr;
    ShowHeadshot((dogHead ? dogHead : head)->transform().position());
    CountHeadshot();
  }
  if (dog) {
    PlaySoundCue(dogBody->gameObject(), kHitCue);
    dog->Die(this, false, false);
  }
  EffectAtBullet(_bloodPrefab);
}

void BulletController::HitGround(platform::Collider& collider) {
  if (!_groundPrefab) return;
  const platform::Vector3 at = transform().position();
  const platform::Vector3 ground = collider.ClosestPoint(at);
  // Keeps the bullet's x and z and takes only the height from the ground: a bullet at (2, 0.3, 5)
  // over ground at height 0 leaves its effect at (2, 0, 5).
  platform::GameObject* effect =
      platform::Instantiate(*_groundPrefab, {at.x, ground.y, at.z}, platform::Euler(-90.f, 0.f, 0.f));
  if (effect) scene().Destroy(*effect, kEffectLifetime);
}

void BulletController::ShowHeadshot(const platform::Vector3& headPosition) {
  // A kill-camera shot shows no label, yet its callers still count the headshot.
  if (playAnimation || !_headShotControllerPrefab) return;
  platform::GameObject* label = platform::Instantiate(*_headShotControllerPrefab, headPosition, platform::Identity());
  if (!label) return;
  if (auto* headshot = label->GetComponent<IHeadshotController>()) {
    headshot->Display();
  } else {
    scene().Destroy(*label, kHeadshotLabelLifetime);
  }
}

void BulletController::CountHeadshot() {
  Announcements::Headshot().Invoke(gameObject());
}

void BulletController::EffectAtBullet(const std::shared_ptr<platform::Prefab>& effect) {
  if (!effect) return;
  platform::GameObject* made = platform::Instantiate(*effect, transform().position(), platform::Identity());
  if (!made) return;
  // Multiplies the prefab's own scale rather than replacing it: 0.5 becomes 2.
  made->transform().SetLocalScale(made->transform().localScale() * kEffectScale);
  // The delayed removal is given to the scene because the bullet itself is destroyed right after
  // the hit.
  scene().Destroy(*made, kEffectLifetime);
}

void BulletController::OnDestroy() {
  // Tells the shooter that a kill-camera shot is over, however the bullet ended.
  // BulletTime::Finish makes the same call after destroying a leftover bullet, so the shooter can
  // hear it twice for one shot.
  if (!playAnimation) return;
  if (auto* shooter = scene().FindObjectOfType<IShooter>()) shooter->OnEndBulletTimeAnimation();
}

}  // namespace game
