/*
 * Checks that the buffer covers the picture, then has stb_image_write, whose function bodies are
 * compiled into this file, encode and save it.
 */
#include "platform/render/Screenshot.h"

// The library's own code is not held to our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // Widening before multiplying keeps the byte count out of int overflow; 2 x 2 needs 16 bytes,
  // and surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = file + ": no picture to write";
    return false;
  }
  // The last argument is the row stride in bytes: rows are tightly packed, so width 100 gives 400.
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = file + ": cannot write the PNG (is the folder there and writable?)";
    return false;
  }
  // `error` keeps whatever it held before the call.
  return true;
}

}  // namespace platform
