#pragma once
// A template loaded by resource path ("Prefabs/Bullet") and instantiated into the running
// scene. The file is checked when it loads, so an instance never fails half-way.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Transform;

class Prefab {
 public:
  static constexpr const char* kExtension = ".json";
  static std::shared_ptr<Prefab> FromFile(const std::filesystem::path& file, std::string& error);
  Prefab(nlohmann::json document, std::string label) : document_(std::move(document)), label_(std::move(label)) {}

  const nlohmann::json& document() const { return document_; }
  const std::string& label() const { return label_; }

 private:
  nlohmann::json document_;
  std::string label_;
};

// A copy of the template's first root object in the running scene, at the given world
// pose, under `parent` when given. Null (with one line on stderr) if it cannot be built.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace platform
