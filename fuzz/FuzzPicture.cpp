// Pictures: PNG bytes to RGBA, within the size limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resources/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  platform::Texture::FromPng({data, size}, error, "fuzz");
  return 0;
}
