#pragma once
// An off-screen image a camera renders into instead of the screen: the scope camera draws
// the magnified view into one, and the lens material shows it. Loaded by resource path
// ("RenderTextures/Lens" reads assets/RenderTextures/Lens.json), so the camera and the
// material that name the same path share one image. Plain data: the renderer owns the
// pixels.
//
// File: {"width": 512, "height": 512}, both positive whole numbers.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class RenderTexture {
 public:
  static constexpr const char* kExtension = ".json";
  static std::shared_ptr<RenderTexture> FromFile(const std::filesystem::path& file, std::string& error);
  // Reads a description; throws std::runtime_error naming the bad key.
  static std::shared_ptr<RenderTexture> FromJson(const nlohmann::json& document, std::string name);

  // Sizes below one pixel are taken as one.
  RenderTexture(int width, int height, std::string name = "RenderTexture");

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

 private:
  int width_;
  int height_;
  std::string name_;
};

}  // namespace platform
