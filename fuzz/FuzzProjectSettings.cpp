// The project settings file: layers, collision pairs, tags, the build list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resources/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ProjectSettings settings;
  std::string error;
  settings.Read(std::string_view(reinterpret_cast<const char*>(data), size), error);
  for (int layer = 0; layer < platform::ProjectSettings::kLayerCount; ++layer)
    static_cast<void>(settings.LayersCollide(layer, settings.LayerIndex(settings.LayerName(layer))));
  return 0;
}
