/*
 * Checks a level scene in two passes, first on its raw JSON and then on the objects built from it,
 * and gathers the problems as text lines in one list. A scene name is resolved to a file, which is
 * parsed and handed on with its path as the label that starts the lines. Two further queries split
 * the build list by whether a scene file exists, and a path helper names objects in the messages.
 */
#include "tools/levelcheck/LevelCheck.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game {

std::vector<std::string> LevelCheck::CheckScene(const std::string& sceneName) {
  const std::string resource = "Scenes/" + sceneName;
  const auto file = platform::Resources::Locate(resource, ".json");
  if (!file) return {(platform::Resources::root() / (resource + ".json")).string() + ": scene not found"};
  try {
    return CheckDocument(platform::SceneBuilder::ReadFile(file->string()), file->string());
  } catch (const platform::SceneLoadError& e) {
    // A file that cannot be read as a scene yields this single line; build failures are already
    // caught inside CheckDocument.
    return {e.what()};
  }
}

std::vector<std::string> LevelCheck::CheckDocument(const nlohmann::json& document, const std::string& label) {
  levelcheck::Problems problems;
  levelcheck::CheckReferences(document, label, problems);
  // The scene is built as the game would build it, but never run: no component wakes.
  platform::Scene scene("LevelCheck");
  try {
    platform::SceneBuilder(scene, label).Build(document);
  } catch (const platform::SceneLoadError& e) {
    // A missing template is reported above already, with every other one.
    if (problems.empty()) problems.push_back(e.what());
    // The checks below search the built scene, so after a failed build they would report things as
    // absent that were merely never created.
    return problems;
  }
  // No check stops the next, so one run reports the problems of them all.
  levelcheck::CheckMission(scene, label, problems);
  levelcheck::CheckCaptives(scene, label, problems);
  levelcheck::CheckKillCamera(scene, label, problems);
  levelcheck::CheckFixedSpot(scene, label, problems);
  levelcheck::CheckDiversions(scene, label, problems);
  levelcheck::CheckMovers(scene, label, problems);
  levelcheck::CheckTriggerLayers(scene, label, problems);
  return problems;
}

std::vector<std::string> LevelCheck::LevelScenes() {
  std::vector<std::string> scenes;
  const auto& build = platform::ProjectSettings::Get().buildScenes();
  for (size_t index = 1; index < build.size(); ++index)
    if (platform::Resources::Locate("Scenes/" + build[index], ".json")) scenes.push_back(build[index]);
  return scenes;
}

std::vector<std::string> LevelCheck::MissingLevelScenes() {
  std::vector<std::string> lines;
  const auto& build = platform::ProjectSettings::Get().buildScenes();
  // The same range as LevelScenes with the opposite test; an empty list or a single entry gives no
  // lines.
  for (size_t index = 1; index < build.size(); ++index)
    if (!platform::Resources::Locate("Scenes/" + build[index], ".json"))
      lines.push_back((platform::Resources::root() / ("Scenes/" + build[index] + ".json")).string() +
                      ": scene not found (build index " + std::to_string(index) + ")");
  return lines;
}

namespace levelcheck {

std::string ObjectPath(const platform::GameObject& object) {
  std::string path = object.name();
  // Prepends each parent's name up to the root: C under B under A gives "A/B/C". Siblings with
  // equal names share a path.
  for (const platform::Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

}  // namespace levelcheck
}  // namespace game
