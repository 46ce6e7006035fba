#pragma once
// A surface look shared by every renderer that names the same resource path: loading
// "Materials/LensMatRed" twice gives the same instance, so a colour or keyword changed
// here shows on every object drawn with it (the night objects rely on that).
//
// File (assets/Materials/<Name>.json), every key optional:
//   {"shader": "Standard", "color": [1, 0, 0, 1], "emissionColor": "#000000",
//    "opacity": 0.5, "keywords": ["_EMISSION"], "texture": "Images/Reticle",
//    "renderTexture": "RenderTextures/Lens", "colors": {"_RimColor": [1, 1, 1]}}
// "opacity" overrides the alpha of "color"; a surface below full opacity, or whose
// "texture" has clear pixels, is blended over what lies behind it. "renderTexture" shows
// what a camera renders into that render texture (the scope lens); the renderer draws it
// in place of "texture". Named colours "_Color" and "_EmissionColor" are the two the game
// sets; any other name is kept for the renderer as well.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace platform {

class RenderTexture;
class Texture;

class Material {
 public:
  static constexpr const char* kExtension = ".json";
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kEmissionColor = "_EmissionColor";

  static std::shared_ptr<Material> FromFile(const std::filesystem::path& file, std::string& error);
  // Reads a material description; throws std::runtime_error naming the bad key.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& document, std::string name);

  explicit Material(std::string name = "Material", std::string shader = "Standard");

  const std::string& name() const { return name_; }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  // A colour never set reads as white for "_Color" and black for anything else.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& value);
  bool HasColor(std::string_view property) const;
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& value) { SetColor(kColor, value); }
  Color emissionColor() const { return GetColor(kEmissionColor); }
  // The alpha of the main colour.
  float opacity() const { return color().a; }
  void SetOpacity(float alpha);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture);
  // A camera's output shown on the surface; null when the material shows none.
  const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }
  void SetRenderTexture(std::shared_ptr<RenderTexture> texture);

  // Bumped on every change, so the renderer knows to upload the material again.
  int revision() const { return revision_; }

 private:
  std::string name_;
  std::string shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::set<std::string, std::less<>> keywords_;
  std::shared_ptr<Texture> mainTexture_;
  std::shared_ptr<RenderTexture> renderTexture_;
  int revision_ = 0;
};

}  // namespace platform
