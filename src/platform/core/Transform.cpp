/*
 * Keeps a tree of poses in which only the local values are set, and the world values are derived
 * when read. World setters convert through the parent and end in the local setters, which skip
 * unchanged values and mark this transform and its descendants stale. Readers then rebuild from
 * the topmost stale ancestor down. The scheme relies on one invariant: below a stale transform
 * everything is stale too.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"

namespace platform {

namespace {
// Bit for bit: a write of the same value changes nothing, one of -0 for 0 still does.
template <class T> bool Same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
  if (Same(p, localPosition_)) return;  // layout and scripts write the same place frame after frame
  localPosition_ = p;
  WorldChanged();
}

void Transform::SetLocalRotation(const Quaternion& r) {
  // Normalized before the comparison because the stored value is normalized too; a scaled copy of
  // the same rotation would otherwise look like a change.
  const Quaternion normalized = glm::normalize(r);
  if (Same(normalized, localRotation_)) return;
  localRotation_ = normalized;
  WorldChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  WorldChanged();
  ScaleChanged();
}

void Transform::WorldChanged() {
  // Already stale: nobody has read the world values since the last bump.
  if (worldStale_) return;
  // Marked before the children are visited, so several writes between two reads walk the subtree
  // once and raise the version once.
  worldStale_ = true;
  ++worldVersion_;
  for (Transform* child : children_) child->WorldChanged();
}

// Has no early stop as WorldChanged has, because no flag records whether the scale was read. A
// move from one parent straight to another therefore raises the number more than once, so compare
// it for equality and don't count changes by it.
void Transform::ScaleChanged() {
  ++scaleVersion_;
  for (Transform* child : children_) child->ScaleChanged();
}

void Transform::ParentChanged() {
  ++hierarchyRevision_;
  WorldChanged();
  ScaleChanged();
  owner_.ActiveChanged();
}

void Transform::RefreshWorld() const {
  if (!worldStale_) return;
  // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
  // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
  const Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.f), localScale_);
  if (parent_) {
    // The parent must be current before its values are read. This also keeps the invariant that a
    // fresh transform has no stale ancestor, on which the early return in WorldChanged depends.
    parent_->RefreshWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Multiplied axis by axis, so under a rotated child of an unevenly scaled parent this only
    // approximates the scale held in the matrix.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
  inverseStale_ = true;
}

Vector3 Transform::position() const {
  // The local position is already a point in the parent's space, so the parent's matrix is enough.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  RefreshWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 direction = worldTarget - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& delta, Space space) {
  // In Self space the delta is turned by the world rotation but not scaled, so its length stays in
  // world units.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left to turn about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  const Quaternion q = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

Matrix4 Transform::localToWorldMatrix() const {
  RefreshWorld();
  return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const {
  // Must come first: a rebuild marks the inverse stale. The inverse is computed only on demand,
  // since many transforms are never asked for it.
  RefreshWorld();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseStale_ = false;
  }
  return worldToLocal_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  // Undoes the rotation only, so the length is kept whatever the scale.
  return glm::inverse(rotation()) * world;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ParentChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // The active state and world pose are read while the old parent is still attached; after the
  // detach they would describe the new place.
  const bool wasActive = owner_.activeInHierarchy();
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  ParentChanged();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.f);
    // Divides the parent's scale out on each axis: world scale 6 under a parent of 2 becomes local
    // 3. An axis where the parent is 0 takes the world value, avoiding a division by zero.
    SetLocalScale(Vector3(parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0.f ? worldScale.z / parentScale.z : worldScale.z));
  }
  owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.RootIndex();
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal, so the limit counts the other siblings: among three children, index
  // 5 becomes 2, the last place. SetAsLastSibling relies on this with its huge index.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed search below one match goes on to the next sibling of the same name, so "a/b" is
    // found even when only the second "a" has a "b".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace platform
