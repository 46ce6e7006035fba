// Template files as the game uses them: checked by building the whole file into a scene of
// its own, then instantiated (the first object) under a parent at a pose.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Scene.h"
#include "platform/resources/JsonText.h"
#include "platform/resources/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto document = platform::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!document) return 0;
  try {
    platform::Scene check("template check");
    platform::SceneBuilder(check, "fuzz.json").Build(*document);
    auto& objects = (*document)["objects"];
    if (objects.size() > 1) objects.erase(objects.begin() + 1, objects.end());
    platform::Scene scene("fuzz");
    platform::GameObject& parent = scene.CreateObject("Parent");
    const platform::SceneBuilder::Placement placement{{1.f, 2.f, 3.f}, platform::Quaternion(1.f, 0.f, 0.f, 0.f)};
    platform::SceneBuilder(scene, "fuzz.json").Build(*document, &parent.transform(), &placement);
  } catch (const platform::SceneLoadError&) {
  }
  return 0;
}
