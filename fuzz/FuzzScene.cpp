// Scene files: any bytes through the reader and the builder, into a scene of their own, with
// every component type of the game registered. A bad file is one SceneLoadError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Scene.h"
#include "platform/resources/JsonText.h"
#include "platform/resources/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto document = platform::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!document) return 0;
  platform::Scene scene("fuzz");
  try {
    platform::SceneBuilder(scene, "fuzz.json").Build(*document);
  } catch (const platform::SceneLoadError&) {
  }
  return 0;
}
