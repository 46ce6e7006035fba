#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

const ComponentType<BlobShadow> kBlobShadowType = ComponentType<BlobShadow>("BlobShadow")
                                                      .Field("size", &BlobShadow::size)
                                                      .Field("opacity", &BlobShadow::opacity)
                                                      .Field("fadeHeight", &BlobShadow::fadeHeight);

constexpr float kLookAbove = 0.5f;  // starts above the feet, which may sink into a slope
constexpr float kLift = 0.04f;      // off the ground, so the ground does not cover it far away
constexpr float kMovedMetres = 0.01f;  // how far the object moves, or turns, before
constexpr float kTurnedDegrees = 1.f;  // its shadow looks for the ground again

// Black, dark in the middle and fading to clear at the rim; one picture for every shadow.
std::shared_ptr<Texture> DiscPicture() {
  static const std::shared_ptr<Texture> picture = [] {
    constexpr int kSide = 64;
    std::vector<uint8_t> rgba(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const float u = (x + 0.5f) / kSide * 2.f - 1.f, v = (y + 0.5f) / kSide * 2.f - 1.f;
        const float edge = std::clamp((std::sqrt(u * u + v * v) - 0.4f) / 0.6f, 0.f, 1.f);
        const float fade = 1.f - edge * edge * (3.f - 2.f * edge);
        rgba[(static_cast<size_t>(y) * kSide + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.f * fade));
      }
    auto disc = std::make_shared<Texture>(kSide, kSide, std::move(rgba), "Blob shadow");
    disc->SetMipmapped(true);  // on the ground far off, a few pixels across
    return disc;
  }();
  return picture;
}

// Whether `part` is `self` or lies below it in the hierarchy.
bool IsPartOf(const Transform* part, const Transform& self) {
  for (; part; part = part->parent())
    if (part == &self) return true;
  return false;
}

}  // namespace

void BlobShadow::Awake() {
  material_ = std::make_shared<Material>("Blob shadow", "Unlit");
  material_->SetMainTexture(DiscPicture());
  material_->SetColor(Color(0.f, 0.f, 0.f, 0.f));
}

void BlobShadow::Update() {
  const Transform& self = transform();
  // Not moved since the last check: the answer would be the same.
  if (looked_ && self.worldVersion() == checkedVersion_) return;
  checkedVersion_ = self.worldVersion();
  const bool moved = glm::length(self.position() - lookedFrom_) > kMovedMetres ||
                     Angle(self.rotation(), lookedWith_) > kTurnedDegrees;
  if (!looked_ || moved) LookForGround();
}

void BlobShadow::LookForGround() {
  const Transform& self = transform();
  lookedFrom_ = self.position();
  lookedWith_ = self.rotation();
  looked_ = true;
  grounded_ = false;
  const float reach = kLookAbove + std::max(fadeHeight, 0.f);
  static std::vector<RaycastHit> hits;  // kept from look to look: shadows look on the main thread, one at a time
  Physics::RaycastAll(lookedFrom_ + Up() * kLookAbove, -Up(), hits, reach);
  for (const RaycastHit& hit : hits) {
    if (IsPartOf(hit.transform(), self)) continue;
    const float height = std::max(hit.distance - kLookAbove, 0.f);
    strength_ = std::clamp(opacity, 0.f, 1.f) * (1.f - std::min(height / std::max(fadeHeight, 1e-3f), 1.f));
    groundPoint_ = hit.point;
    groundNormal_ = glm::length(hit.normal) > 0.f ? glm::normalize(hit.normal) : Up();
    grounded_ = strength_ > 0.f;
    break;
  }
  material_->SetColor(Color(0.f, 0.f, 0.f, grounded_ ? strength_ : 0.f));
}

Matrix4 BlobShadow::ShadowMatrix() const {
  // The quad's face points along its z: z goes up from the ground, y along the object's
  // heading laid onto the ground, x across it.
  const Vector3 z = groundNormal_;
  Vector3 heading = lookedWith_ * Forward();
  heading -= z * glm::dot(heading, z);
  if (glm::length(heading) < 1e-4f) heading = std::abs(z.x) < 0.9f ? Vector3(1.f, 0.f, 0.f) : Vector3(0.f, 1.f, 0.f);
  const Vector3 y = glm::normalize(heading);
  const Vector3 x = glm::cross(y, z);
  Matrix4 m(1.f);
  m[0] = Vector4(x * size.x, 0.f);
  m[1] = Vector4(y * size.y, 0.f);
  m[2] = Vector4(z, 0.f);
  m[3] = Vector4(groundPoint_ + z * kLift, 1.f);
  return m;
}

}  // namespace platform
