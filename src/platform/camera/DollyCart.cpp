#include "platform/camera/DollyCart.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {
// "track" names the same setting as "path": the scene loader skips a component field
// called "path" (it takes it for a template override path).
const ComponentType<DollyCart> kDollyCartType = ComponentType<DollyCart>("DollyCart")
                                                    .Field("path", &DollyCart::path)
                                                    .Field("track", &DollyCart::path)
                                                    .Field("speed", &DollyCart::speed)
                                                    .Field("position", &DollyCart::position);
}  // namespace

void DollyCart::SetCartPosition(float distance) {
  const SmoothPath* track = path.get();
  if (!track) return;
  position = track->StandardizeDistance(distance);
  transform().SetPositionAndRotation(track->EvaluatePosition(position), track->EvaluateOrientation(position));
}

void DollyCart::Start() { SetCartPosition(position); }

void DollyCart::Update() { SetCartPosition(position + speed * Time::deltaTime()); }

}  // namespace platform
