#pragma once
// Builds objects from scene and template (prefab) files:
//
//   {"objects": [
//     {"id": "soldier", "name": "Soldier", "tag": "Enemy", "layer": "Enemy", "active": true,
//      "position": [0, 0, 5], "rotation": [0, 180, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Rigidbody", "mass": 60}, {"type": "Target", "aim": {"ref": "head"}}],
//      "children": [{"id": "head", "name": "Head"}]},
//     {"prefab": "Prefabs/Barrel", "id": "barrel", "position": [3, 0, 9],
//      "overrides": [{"path": "Body", "type": "MeshRenderer", "enabled": false}]}
//   ]}
//
// Ids are local to a file. {"ref": "barrel/Body"} names an object inside a template
// instance by its path under the instance root. Everything is checked before anything
// enters the scene: a bad file builds nothing and throws SceneLoadError with one line
// naming the file, the object path and the field.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"

namespace platform {

struct SceneLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneBuilder {
 public:
  // `label` names the file in messages.
  SceneBuilder(Scene& scene, std::string label) : scene_(scene), label_(std::move(label)) {}

  // Builds every object of `document` into the scene. Returns the root objects. When the
  // scene is running the components are woken at once; otherwise the engine wakes them
  // when it activates the scene.
  // With `placement`, each root is put at that world pose (after parenting) before any
  // component wakes.
  struct Placement {
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<GameObject*> Build(const nlohmann::json& document, Transform* parent = nullptr,
                                 const Placement* placement = nullptr);

  // Parses a file; throws SceneLoadError naming it when it is missing or not JSON.
  static nlohmann::json ReadFile(const std::string& path);

 private:
  struct PendingFields;
  struct Staging;
  void BuildObject(const nlohmann::json& entry, Transform* parent, const std::string& parentPath, Staging& staging,
                   const std::string& fileLabel, int depth);
  void Fail(const std::string& fileLabel, const std::string& objectPath, const std::string& what) const;

  Scene& scene_;
  std::string label_;
};

}  // namespace platform
