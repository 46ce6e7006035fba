/*
 * Describes off-screen images by size and name, built directly or from JSON. The two ways treat
 * bad sizes differently: the constructor raises them to one, while FromJson throws before the
 * constructor could hide the mistake.
 */
#include "platform/graphics/RenderTexture.h"

#include <stdexcept>

#include "platform/graphics/JsonFile.h"

namespace platform {

// Keeping height_ at one or more means aspect() never divides by zero.
RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), name_(std::move(name)) {}

std::shared_ptr<RenderTexture> RenderTexture::FromJson(const nlohmann::json& document, std::string name) {
  RequireKeys(document, {"width", "height"}, {"width", "height"});
  const int width = ReadKey<int>(document, "width");
  const int height = ReadKey<int>(document, "height");
  if (width <= 0 || height <= 0) throw std::runtime_error("\"width\" and \"height\" must be positive");
  return std::make_shared<RenderTexture>(width, height, std::move(name));
}

std::shared_ptr<RenderTexture> RenderTexture::FromFile(const std::filesystem::path& file, std::string& error) {
  return LoadJsonFile<RenderTexture>(file, error);
}

}  // namespace platform
