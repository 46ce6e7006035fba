#pragma once
// A searchlight: the light, its visible cone with a trigger collider, and the sweep that
// turns the light's parent back and forth. The player or the ally walking into the cone
// stops the sweep, turns the light red and sets the soldier's gun firing at whoever was
// caught. A searchlight marked for a MoveSpotLightAction completes that step when the
// sweep points at the step's angle while the ally stands at the step. A broken light
// flickers out and is removed.
#include <memory>

#include "game/Collaborator.h"
#include "game/MissionCollaborators.h"
#include "game/WeaponCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace game {

class EnemyShootController;

class SpotLightController : public platform::Component {
 public:
  // Seconds of each stage of the broken light's flicker.
  static constexpr float kFlickerStageSeconds = 0.25f;
  // The cone's opacity while it flickers on.
  static constexpr float kFlickerConeOpacity = 0.2f;

  // Scene setting: seconds of one sweep from the start angle to the end angle.
  float duration = 0.f;
  // Scene setting: the sweep, in degrees added to the parent's local angles at start.
  platform::Vector3 targetRotation{0.f};

  void Broke();
  void SetRedColor();
  void StopRotateAnimation();
  // `wanted` matches `current` (both z angles in degrees) within one degree either side.
  static bool IsEqualsRotation(float wanted, float current);
  // The angle with 360 taken off when it is above 180.
  static float GetRotation(float angle);

  bool IsBroken() const { return _isDie; }
  platform::GameObject* GetTarget() const { return _target.get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void FindMoveSpotLightAction();
  void StartSweep();
  void CheckMoveSpotLightAction();
  // One flicker stage: the cone's opacity (when given) and the light's colour, then `next`.
  void FlickerStage(const float* coneOpacity, const platform::Color& lightColor, std::function<void()> next);
  void FadeCone(float opacity);
  void Flicker(int stage, const platform::Color& onColor);

  platform::Ref<platform::Light> _light;
  platform::Ref<EnemyShootController> _enemyShootController;
  platform::TweenHandle _tween;
  platform::Ref<platform::MeshRenderer> _spotMesh;
  platform::Color _redColor = platform::Color::Red();
  std::shared_ptr<platform::Material> _redMaterial;
  platform::Ref<platform::GameObject> _target;
  bool _canShoot = false;
  Collaborator<IActionCompleter> _actionCompleter;
  Collaborator<ISpotLightStep> _moveSpotLightAction;
  Collaborator<IAllyActionSteps> _allyController;
  bool _isDie = false;
};

}  // namespace game
