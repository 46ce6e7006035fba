#pragma once
// Position, rotation and scale of a game object, local to its parent, and its ordered
// children. World values are derived from the parent chain and kept until this transform
// or one above it changes: most objects stand still while the renderer, the physics and
// the scripts read their world poses many times a frame.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& r);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& world);
  void SetRotation(const Quaternion& world);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

  Vector3 forward() const { return rotation() * Forward(); }
  Vector3 up() const { return rotation() * Up(); }
  Vector3 right() const { return rotation() * Right(); }
  void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction, Up())); }

  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Up());
  void LookAt(const Transform& target, const Vector3& worldUp = Up()) { LookAt(target.position(), worldUp); }
  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Direct child by name, or a path of names joined by '/'; null when absent.
  Transform* Find(std::string_view path) const;

  // Grows whenever this transform's world values may have changed (it or one above it
  // was set or re-parented): a reader that kept a pose and this number can tell whether
  // the pose still holds without working it out.
  unsigned long long worldVersion() const { return worldVersion_; }
  // Grows whenever the world scale may have changed (a scale here or above was set, or the
  // parent changed); moving and turning leave it alone, so what is sized by the scale
  // (a collider's shape) is worked out again only when this grows.
  unsigned long long scaleVersion() const { return scaleVersion_; }

  // Grows whenever any transform's parent changes (layout redone only after one did).
  static unsigned long long hierarchyRevision() { return hierarchyRevision_; }

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  // The local values changed, or the parent did: the world values here and below are
  // worked out again when next read. A transform already stale has stale children too.
  void WorldChanged();
  // The parent changed: the world values and whether the object is active in the
  // hierarchy are stale here and below.
  void ParentChanged();
  // A scale here or above changed: scaleVersion grows here and below.
  void ScaleChanged();
  void RefreshWorld() const;

  GameObject& owner_;
  Vector3 localPosition_{0.f};
  Quaternion localRotation_ = Identity();
  Vector3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world values as of the last read (valid unless worldStale_), computed the same
  // way the chain would be walked: the parent's, then this one's on top.
  mutable bool worldStale_ = true;
  unsigned long long worldVersion_ = 1;
  unsigned long long scaleVersion_ = 1;
  mutable Matrix4 localToWorld_{1.f};
  mutable Quaternion worldRotation_ = Identity();
  mutable Vector3 worldScale_{1.f};
  mutable bool inverseStale_ = true;
  mutable Matrix4 worldToLocal_{1.f};
  static inline unsigned long long hierarchyRevision_ = 0;
};

}  // namespace platform
