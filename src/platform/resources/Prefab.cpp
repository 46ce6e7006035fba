/*
 * Loads templates and copies them into the running scene. A template keeps its parsed document,
 * and each instance is built from that document by the scene builder, so the file is not read
 * again per instance. Both ways to instantiate share one helper and differ in whether they pass a
 * placement.
 */
#include "platform/resources/Prefab.h"

#include <iostream>

#include "platform/core/Engine.h"
#include "platform/resources/SceneBuilder.h"

namespace platform {

std::shared_ptr<Prefab> Prefab::FromFile(const std::filesystem::path& file, std::string& error) {
  try {
    auto document = SceneBuilder::ReadFile(file.string());
    // Build it once into a scene of its own: a bad template is reported when it loads,
    // never half-way through an instance in the running game.
    Scene check("template check");
    SceneBuilder(check, file.string()).Build(document);
    // Moved only after the trial build, which still needs the document.
    return std::make_shared<Prefab>(std::move(document), file.string());
  } catch (const SceneLoadError& e) {
    error = e.what();
    return nullptr;
  }
}

namespace {
GameObject* BuildInstance(const Prefab& prefab, Transform* parent, const SceneBuilder::Placement* placement) {
  // A copy, since the trimming below must not change the template other instances use.
  nlohmann::json single = prefab.document();
  auto& objects = single["objects"];
  // Keeps only the first root object: three roots become one.
  objects.erase(objects.begin() + 1, objects.end());
  try {
    const auto roots = SceneBuilder(Engine::Current().scene(), prefab.label()).Build(single, parent, placement);
    return roots.empty() ? nullptr : roots.front();
  } catch (const SceneLoadError& e) {
    std::cerr << e.what() << "\n";
    return nullptr;
  }
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  const SceneBuilder::Placement placement{position, rotation};
  return BuildInstance(prefab, parent, &placement);
}

// The null placement tells the builder that no pose was given.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return BuildInstance(prefab, parent, nullptr); }

}  // namespace platform
