/*
 * Registers lights for scene data and decides which world points they reach. The "lightType"
 * setter turns a false result from ParseLightType into a FieldError; Illuminates then works from
 * the parsed type, the range and the cone.
 */
#include "platform/graphics/Light.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {
const ComponentType<Light> kLightType =
    ComponentType<Light>("Light")
        .Setter<std::string>("lightType",
                             [](Light& light, std::string name) {
                               if (!ParseLightType(name, light.type))
                                 throw FieldError("unknown light type \"" + name + "\" (directional, spot)");
                             })
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}  // namespace

bool ParseLightType(std::string_view name, LightType& out) {
  if (name == "directional") {
    out = LightType::Directional;
    return true;
  }
  if (name == "spot") {
    out = LightType::Spot;
    return true;
  }
  return false;
}

bool Light::Illuminates(const Vector3& worldPoint) const {
  if (type == LightType::Directional) return true;
  const Vector3 toPoint = worldPoint - transform().position();
  const float distance = Magnitude(toPoint);
  if (distance > range) return false;
  // At the light's own position toPoint has no direction to measure, so this returns before Angle
  // gets a zero vector.
  if (distance <= 0.f) return true;
  // spotAngle spans the whole cone, hence the half: 30 lights points up to 15 degrees off the
  // forward axis.
  return Angle(transform().forward(), toPoint) <= spotAngle * 0.5f;
}

}  // namespace platform
