#include "platform/resources/Texture.h"

// The one place the image decoder is compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

bool AnySeeThrough(const std::vector<uint8_t>& rgba) {
  for (size_t alpha = 3; alpha < rgba.size(); alpha += 4)
    if (rgba[alpha] < 255) return true;
  return false;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
  Adopt(std::move(rgba));
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  Adopt(std::move(rgba));
  ++revision_;
}

// Pixels short of the picture's size are clear black.
void Texture::Adopt(std::vector<uint8_t> rgba) {
  rgba_ = std::move(rgba);
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  hasTransparency_ = AnySeeThrough(rgba_);
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string& error) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(width, height, std::move(rgba), file.stem().string());
}

}  // namespace platform
