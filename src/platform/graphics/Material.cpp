/*
 * Builds materials from JSON descriptions and changes them while the game runs. FromJson fills
 * most members directly, sends opacity through its setter and then clears the revision count. From
 * there on the colour, shader and texture setters raise revision_ on every call, even for an equal
 * value, while the keyword switches raise it only when the set really changes.
 */
#include "platform/graphics/Material.h"

#include <iostream>
#include <stdexcept>

#include "platform/graphics/JsonFile.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace platform {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& document, std::string name) {
  RequireKeys(document,
              {"shader", "color", "emissionColor", "colors", "opacity", "keywords", "texture", "renderTexture"});
  auto material = std::make_shared<Material>(std::move(name));
  if (document.contains("shader")) material->shader_ = ReadKey<std::string>(document, "shader");
  if (document.contains("color")) material->colors_[kColor] = ReadKey<Color>(document, "color");
  if (document.contains("emissionColor")) material->colors_[kEmissionColor] = ReadKey<Color>(document, "emissionColor");
  if (document.contains("colors")) {
    const auto& colors = document.at("colors");
    if (!colors.is_object()) throw std::runtime_error("\"colors\": expected an object of named colours");
    // Runs after the two single colour keys, so an entry named "_Color" here replaces what "color"
    // set.
    for (const auto& [property, value] : colors.items()) material->colors_[property] = ReadKey<Color>(colors, property);
  }
  // SetOpacity rewrites the alpha of the current main colour, so it has to come after every key
  // that can set that colour: [1, 0, 0, 1] with opacity 0.5 becomes [1, 0, 0, 0.5]. With no main
  // colour given, white is the base.
  if (document.contains("opacity")) material->SetOpacity(ReadKey<float>(document, "opacity"));
  if (document.contains("keywords"))
    for (auto& keyword : ReadKey<std::vector<std::string>>(document, "keywords")) material->keywords_.insert(keyword);
  // A missing picture is not fatal: the surface draws untextured, and the designer is told.
  if (document.contains("texture")) {
    const auto path = ReadKey<std::string>(document, "texture");
    material->mainTexture_ = Resources::Load<Texture>(path);
    if (!material->mainTexture_) std::cerr << "material '" << material->name_ << "': texture \"" << path << "\" not found\n";
  }
  if (document.contains("renderTexture")) {
    const auto path = ReadKey<std::string>(document, "renderTexture");
    material->renderTexture_ = Resources::Load<RenderTexture>(path);
    if (!material->renderTexture_)
      std::cerr << "material '" << material->name_ << "': render texture \"" << path << "\" not found\n";
  }
  // SetOpacity above counts as a change, so without this reset a material with "opacity" would
  // start at revision 1 and the others at 0.
  material->revision_ = 0;
  return material;
}

std::shared_ptr<Material> Material::FromFile(const std::filesystem::path& file, std::string& error) {
  return LoadJsonFile<Material>(file, error);
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++revision_;
}

Color Material::GetColor(std::string_view property) const {
  // The map orders its keys with std::less<>, so find accepts the string_view without building a
  // std::string.
  if (const auto it = colors_.find(property); it != colors_.end()) return it->second;
  return property == kColor ? Color::White() : Color::Black();
}

void Material::SetColor(std::string_view property, const Color& value) {
  colors_.insert_or_assign(std::string(property), value);
  ++revision_;
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

// Stores a main colour even if none was set before, so HasColor(kColor) is true afterwards. The
// alpha is clamped: 2.5 becomes 1.
void Material::SetOpacity(float alpha) {
  Color c = color();
  c.a = Clamp01(alpha);
  SetColor(kColor, c);
}

void Material::EnableKeyword(std::string_view keyword) {
  // emplace reports whether the keyword was new, so enabling one twice raises the revision once
  // and spares a second upload.
  if (keywords_.emplace(keyword).second) ++revision_;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (const auto it = keywords_.find(keyword); it != keywords_.end()) {
    keywords_.erase(it);
    ++revision_;
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
  mainTexture_ = std::move(texture);
  ++revision_;
}

void Material::SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
  renderTexture_ = std::move(texture);
  ++revision_;
}

}  // namespace platform
