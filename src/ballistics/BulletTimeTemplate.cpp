/*
 * Builds a template in two forms: the prefab, which is copied into the game, and one copy in a
 * private scene, which can be queried beforehand. A template without objects or one that fails to
 * build comes back as null, with the reason in `error`.
 */
#include "ballistics/BulletTimeTemplate.h"

#include "platform/resources/SceneBuilder.h"

namespace game {

std::shared_ptr<BulletTimeTemplate> BulletTimeTemplate::FromFile(const std::filesystem::path& file, std::string& error) {
  std::shared_ptr<platform::Prefab> prefab = platform::Prefab::FromFile(file, error);
  if (!prefab) return nullptr;
  // Instances copy the first root object only; the authored copy is built the same way.
  nlohmann::json single = prefab->document();
  auto& objects = single["objects"];
  if (!objects.is_array() || objects.empty()) {
    error = file.string() + ": the template has no object";
    return nullptr;
  }
  objects.erase(objects.begin() + 1, objects.end());
  auto authored = std::make_unique<platform::Scene>("kill camera template");
  try {
    const auto roots = platform::SceneBuilder(*authored, file.string()).Build(single);
    if (roots.empty()) {
      error = file.string() + ": the template has no object";
      return nullptr;
    }
    platform::GameObject& root = *roots.front();
    // Moving the unique_ptr hands over the scene without relocating it, so `root` stays valid
    // inside the finished template.
    return std::make_shared<BulletTimeTemplate>(std::move(prefab), std::move(authored), root);
  } catch (const platform::SceneLoadError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace game
