/*
 * Turns the light's parent with an endless tween and, on each in-game frame, checks the mission
 * angle and fires the gun at a caught target. Awake finds the collaborators and then starts the
 * sweep. Entering the trigger stops the sweep, stores the target and sets _canShoot, which Broke
 * clears again. From then on _isDie bars a second break or a new catch, while a chain of callbacks
 * plays the flicker and finally destroys the object.
 */
#include "combat/SpotLightController.h"

#include <iostream>

#include "combat/EnemyShootController.h"
#include "flow/DataState.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

const auto kSpotLightController = platform::ComponentType<SpotLightController>("SpotLightController")
                                      .Field("duration", &SpotLightController::duration)
                                      .Field("targetRotation", &SpotLightController::targetRotation);

constexpr float kAngleTolerance = 1.f;

}  // namespace

void SpotLightController::Awake() {
  _actionCompleter = Collaborator<IActionCompleter>(GetComponentInParent<IActionCompleter>(true));
  _allyController = Collaborator<IAllyActionSteps>(scene().FindObjectOfType<IAllyActionSteps>());
  if (_actionCompleter) FindMoveSpotLightAction();
  _enemyShootController = GetComponentInParent<EnemyShootController>(true);
  _light = GetComponentInChildren<platform::Light>();
  _spotMesh = GetComponent<platform::MeshRenderer>();
  _redMaterial = platform::Resources::Load<platform::Material>("Materials/Colors/SpotLightRed");
  StartSweep();
}

// Takes the first step whose index equals the completer's and ignores later duplicates. Without a
// match the handle stays empty, and CheckMoveSpotLightAction returns early on every frame.
void SpotLightController::FindMoveSpotLightAction() {
  const int32_t actionIndex = _actionCompleter->GetActionIndex();
  for (ISpotLightStep* action : scene().FindObjectsOfType<ISpotLightStep>(true))
    if (action->GetStepIndex() == actionIndex) {
      _moveSpotLightAction = Collaborator<ISpotLightStep>(action);
      return;
    }
}

// Back and forth for ever, easing at both ends.
void SpotLightController::StartSweep() {
  platform::Transform* parent = transform().parent();
  if (!parent) {
    std::cerr << "SpotLightController on \"" << gameObject().name()
              << "\": the sweep turns the light's parent, and it has none\n";
    return;
  }
  // The end angle is the start plus targetRotation: a parent at z 10 with 60 added swings to 70
  // and back. The handle is kept so that a catch or a break can end the endless loop.
  _tween = platform::DOLocalRotate(*parent, parent->localEulerAngles() + targetRotation, duration)
               ->SetEase(platform::Ease::InOutSine)
               ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
}

void SpotLightController::Update() {
  // This holds back the mission check and the gun only; the sweep runs as a tween of its own.
  if (DataState::GameState != GameState::IN_GAME) return;
  CheckMoveSpotLightAction();
  if (_canShoot)
    if (EnemyShootController* gun = _enemyShootController.get()) gun->StartShoot(_target.get(), 0.f);
}

void SpotLightController::CheckMoveSpotLightAction() {
  const ISpotLightStep* action = _moveSpotLightAction.get();
  const IAllyActionSteps* ally = _allyController.get();
  IActionCompleter* completer = _actionCompleter.get();
  const platform::Transform* parent = transform().parent();
  if (!action || !ally || !completer || !parent) return;
  const std::optional<int32_t> stepIndex = ally->GetCurrentActionStepIndex();
  if (!stepIndex) return;
  if (IsEqualsRotation(action->GetTargetAngleZ(), parent->localEulerAngles().z) &&
      *stepIndex == completer->GetActionIndex())
    completer->Complete();
}

// Turns a 0 to 360 reading into a signed angle: 350 becomes -10, while 180 stays 180.
float SpotLightController::GetRotation(float angle) { return angle > 180.f ? angle - 360.f : angle; }

// Each bound is wrapped separately, so a match works across zero: a current angle of 359.5 gives
// bounds of 0.5 and -1.5, and a wanted 0 lies between them. The wanted angle must be signed: -10
// matches a reading of 350, but 350 itself does not.
bool SpotLightController::IsEqualsRotation(float wanted, float current) {
  return wanted <= GetRotation(current + kAngleTolerance) && wanted >= GetRotation(current - kAngleTolerance);
}

void SpotLightController::OnTriggerEnter(platform::Collider& other) {
  // The cone can still be entered while a broken light flickers, hence the _isDie test. Before the
  // break, a later entrant replaces the earlier target.
  if (_isDie || !(other.CompareTag(tags::kPlayer) || other.CompareTag(tags::kAlly))) return;
  StopRotateAnimation();
  SetRedColor();
  _target = &other.gameObject();
  _canShoot = true;
}

void SpotLightController::SetRedColor() {
  if (platform::Light* light = _light.get()) light->color = _redColor;
  if (platform::MeshRenderer* cone = _spotMesh.get(); cone && _redMaterial) cone->SetSharedMaterial(_redMaterial);
}

void SpotLightController::StopRotateAnimation() {
  if (_tween) _tween->Kill();
}

void SpotLightController::Broke() {
  if (_isDie) return;
  _isDie = true;
  _canShoot = false;
  // Read before the first stage fades the light to clear, so a light broken after a catch flickers
  // back in red. White is only a filler when there is no light, since FlickerStage then ignores
  // the colour.
  const platform::Color onColor = _light ? _light->color : platform::Color::White();
  StopRotateAnimation();
  Flicker(1, onColor);
}

// Off, on, off, on, then gone; each stage starts when the light's previous fade ends.
void SpotLightController::Flicker(int stage, const platform::Color& onColor) {
  // Passing the addresses of these locals works because FlickerStage reads the opacity before it
  // returns and does not keep the pointer.
  const float off = 0.f, dim = kFlickerConeOpacity;
  auto next = [this, stage, onColor] { Flicker(stage + 1, onColor); };
  switch (stage) {
    case 1: FlickerStage(&off, platform::Color::Clear(), next); break;
    case 2: FlickerStage(&dim, onColor, next); break;
    // With no opacity given, the cone stays as stage 2 left it and only the light goes dark.
    case 3: FlickerStage(nullptr, platform::Color::Clear(), next); break;
    case 4: FlickerStage(&dim, onColor, next); break;
    // Reached after four stages of 0.25 seconds, about one second after the break.
    default:
      FadeCone(dim);
      scene().Destroy(gameObject());
      break;
  }
}

void SpotLightController::FlickerStage(const float* coneOpacity, const platform::Color& lightColor,
                                       std::function<void()> next) {
  if (coneOpacity) FadeCone(*coneOpacity);
  platform::Light* light = _light.get();
  if (!light) {
    // A plain delay replaces the fade, so the chain keeps its timing and still reaches the
    // removal.
    DelayTask(kFlickerStageSeconds, std::move(next));
    return;
  }
  platform::Tweens::To<platform::Color>(
      *light, [light] { return light->color; }, [light](const platform::Color& c) { light->color = c; }, lightColor,
      kFlickerStageSeconds)
      ->OnComplete(std::move(next));
}

void SpotLightController::FadeCone(float opacity) {
  platform::MeshRenderer* cone = _spotMesh.get();
  if (!cone) return;
  std::shared_ptr<platform::Material> material = cone->material();
  if (!material) return;
  // The lambdas share ownership of the material, so it outlives this call for as long as the fade
  // needs it.
  platform::Tweens::To<float>(
      *cone, [material] { return material->opacity(); }, [material](float v) { material->SetOpacity(v); }, opacity,
      kFlickerStageSeconds);
}

}  // namespace game
