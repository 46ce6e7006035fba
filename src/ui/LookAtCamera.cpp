#include "ui/LookAtCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kLookAtCamera = platform::ComponentType<LookAtCamera>("LookAtCamera")
                               .Field("freezeX", &LookAtCamera::freezeX)
                               .Field("freezeY", &LookAtCamera::freezeY)
                               .Field("freezeZ", &LookAtCamera::freezeZ);

}  // namespace

void LookAtCamera::Update() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  // The camera's position read as a direction from the world origin, as the labels have
  // always been turned.
  const platform::Vector3 look = camera->transform().position();
  platform::Vector3 angles = platform::EulerAngles(platform::LookRotation(look, platform::Up()));
  const platform::Vector3 own = transform().eulerAngles();
  if (freezeX) angles.x = own.x;
  if (freezeY) angles.y = own.y;
  if (freezeZ) angles.z = own.z;
  transform().SetEulerAngles(angles);
}

}  // namespace game
