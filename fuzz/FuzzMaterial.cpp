// Materials and render textures, the small JSON resources of the renderer: the first byte
// picks which, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string error;
  const auto document =
      platform::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), error);
  if (!document) return 0;
  try {
    if (data[0] & 1)
      platform::RenderTexture::FromJson(*document, "fuzz");
    else
      platform::Material::FromJson(*document, "fuzz");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
