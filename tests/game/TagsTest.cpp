// The game's table of tags and layers against the project settings that declare them: a
// name the settings lack would match no object and fail silently at play.
#include "game/Tags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace game {
namespace {

nlohmann::json ProjectSettings() {
  std::ifstream in(std::string(SNIPER_ASSETS_DIR) + "/ProjectSettings/ProjectSettings.json");
  return nlohmann::json::parse(in);
}

TEST(Tags, EveryTagAndLayerTheCodeNamesIsDeclared) {
  const nlohmann::json settings = ProjectSettings();
  std::set<std::string> declaredTags, declaredLayers;
  for (const auto& tag : settings.at("tags")) declaredTags.insert(tag.get<std::string>());
  for (const auto& [index, layer] : settings.at("layers").items()) declaredLayers.insert(layer.get<std::string>());
  for (const std::string_view tag : tags::kAll) EXPECT_TRUE(declaredTags.count(std::string(tag))) << tag;
  for (const std::string_view layer : layers::kAll) EXPECT_TRUE(declaredLayers.count(std::string(layer))) << layer;
}

}  // namespace
}  // namespace game
