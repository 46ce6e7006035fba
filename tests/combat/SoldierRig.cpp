/*
 * Assembles a soldier from the root down for the combat tests and hands back pointers to its
 * parts. The objects belong to the scene, so the pointers in the rig are good only while those
 * objects live. Parts are added in dependency order: tag and layer before the children that copy
 * them, bones before the ragdoll, and the soldier's controller last.
 */
#include "SoldierRig.h"

#include "platform/core/Scene.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/ProjectSettings.h"

namespace combat_test {
namespace {

// Gives a bullet object a component to pass as the killer without any flight or hit logic of its
// own.
class BulletStandIn : public platform::Component {};

// Tag and layer are copied once, at creation, so a later change on the parent doesn't reach the
// child.
platform::GameObject& Child(platform::GameObject& parent, const char* name, const platform::Vector3& local) {
  platform::GameObject& child = parent.scene().CreateObject(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(local);
  child.SetLayer(parent.layer());
  child.SetTag(parent.tag());
  return child;
}

platform::Rigidbody& Bone(platform::GameObject& bone, platform::Rigidbody* connectedTo, bool gravity) {
  auto& body = bone.AddComponent<platform::Rigidbody>();
  body.SetUseGravity(gravity);
  bone.AddComponent<platform::SphereCollider>().SetRadius(0.2f);
  // A bone without a parent body gets no joint, which is how the hips become the free root of the
  // chain.
  if (connectedTo) bone.AddComponent<platform::CharacterJoint>().connectedBody = connectedTo;
  return body;
}

}  // namespace

SoldierRig BuildSoldier(platform::Scene& scene, const platform::Vector3& at, SoldierOptions options) {
  SoldierRig rig;
  platform::GameObject& root = scene.CreateObject("Soldier");
  rig.root = &root;
  root.transform().SetPosition(at);
  root.SetTag("Enemy");
  root.SetLayer(platform::LayerMask::NameToLayer("Enemy"));
  root.AddComponent<platform::CapsuleCollider>();
  root.AddComponent<platform::OutlineHighlight>();
  rig.enemy = &root.AddComponent<FakeEnemy>();
  rig.animator = &root.AddComponent<platform::Animator>();

  // Offsets are relative to the parent, so above the root the hips are at 0.9, the chest at 1.4
  // and the head at 1.9. Tests aim bullets and blasts at these heights.
  platform::GameObject& hips = Child(root, "Hips", {0, 0.9f, 0});
  platform::GameObject& chest = Child(hips, "Chest", {0, 0.5f, 0});
  chest.AddComponent<game::BustReference>();
  platform::GameObject& head = Child(chest, "Head", {0, 0.5f, 0});
  if (options.head) head.AddComponent<game::HeadReference>();
  rig.head = &head;
  if (options.ragdoll) {
    rig.bones.push_back(&Bone(hips, nullptr, options.boneGravity));
    // Each bone is joined to the one pushed just before it, so the order of these three lines
    // fixes both the joints and the indexes that tests use.
    rig.bones.push_back(&Bone(chest, rig.bones[0], options.boneGravity));
    rig.bones.push_back(&Bone(head, rig.bones[1], options.boneGravity));
    rig.ragdoll = &root.AddComponent<game::Ragdoll>();
  }

  // Held clear of the bones, so that once dropped it falls without knocking them.
  platform::GameObject& weapon = Child(chest, "Weapon", {0.6f, 0, 0.6f});
  weapon.AddComponent<game::WeaponReference>();
  auto& weaponBox = weapon.AddComponent<platform::BoxCollider>();
  weaponBox.SetSize({0.1f, 0.1f, 0.8f});
  weaponBox.SetEnabled(false);
  rig.weapon = &weapon;

  rig.soldier = &root.AddComponent<game::SoldierController>();
  return rig;
}

platform::Component& MakeBullet(platform::Scene& scene, const char* tag, const platform::Vector3& at) {
  platform::GameObject& bullet = scene.CreateObject("Bullet");
  bullet.SetTag(tag);
  bullet.transform().SetPosition(at);
  return bullet.AddComponent<BulletStandIn>();
}

}  // namespace combat_test
