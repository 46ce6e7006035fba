#pragma once
// A soft dark patch on the ground under an object: the cheap shadow that keeps soldiers,
// vehicles and trees standing on the ground rather than floating over it, at the cost of
// one flat see-through shape each (no shadow maps, which weak phones cannot afford).
//
// Each frame the object moves, it looks straight down from half a metre above its
// position for the first surface that is not part of itself (its own colliders and those
// of its children are skipped: a soldier's shadow does not land on his own capsule). The
// patch lies on that surface, turned with the object, and fades out as the object rises
// `fadeHeight` above it; with nothing below, there is none.
// Scene settings: "size" ([across, along] the object's X and Z, metres), "opacity",
// "fadeHeight".
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Material;

class BlobShadow : public Component {
 public:
  Vector2 size{1.f, 1.f};
  float opacity = 0.5f;
  float fadeHeight = 3.f;

  // Whether there is ground to lie on (as of the last look).
  bool grounded() const { return grounded_; }
  // The patch's world matrix for a unit quad: on the ground, facing up from it.
  Matrix4 ShadowMatrix() const;
  // Its surface: the soft disc picture, darkened by the opacity and the height fade.
  const Material& material() const { return *material_; }
  // Finds the ground again now (the frame's update does it when the object has moved).
  void LookForGround();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<Material> material_;
  Vector3 groundPoint_{0.f};
  Vector3 groundNormal_{0.f, 1.f, 0.f};
  Vector3 lookedFrom_{0.f};
  Quaternion lookedWith_ = Identity();
  float strength_ = 0.f;  // opacity after the height fade
  bool grounded_ = false;
  bool looked_ = false;
  unsigned long long checkedVersion_ = 0;  // the transform's world version at the last check
};

}  // namespace platform
