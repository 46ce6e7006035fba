#pragma once
// A kill-camera template loaded by resource path ("Prefabs/KillCam/BulletTrackBehind"):
// a track or a camera cart. Beside the template itself it keeps one copy built into a
// scene of its own, never run, so the kill camera can ask the template's track or cart
// (whether it is clear, which path it rides) before it places a copy in the game.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"

namespace game {

class BulletTimeTemplate {
 public:
  static constexpr const char* kExtension = ".json";
  static std::shared_ptr<BulletTimeTemplate> FromFile(const std::filesystem::path& file, std::string& error);

  BulletTimeTemplate(std::shared_ptr<platform::Prefab> prefab, std::unique_ptr<platform::Scene> authored,
                     platform::GameObject& root)
      : prefab_(std::move(prefab)), authored_(std::move(authored)), root_(&root) {}

  const platform::Prefab& prefab() const { return *prefab_; }
  // A component of the template's root object as authored (never woken).
  template <class T> T* Get() const { return root_->GetComponent<T>(); }

 private:
  std::shared_ptr<platform::Prefab> prefab_;
  std::unique_ptr<platform::Scene> authored_;
  platform::GameObject* root_;
};

}  // namespace game
