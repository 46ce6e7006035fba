#pragma once
// The project settings of the assets (assets/ProjectSettings/ProjectSettings.json): named
// physics layers and which pairs collide, the tags, the scenes of the build by index, and
// the pointer sensitivity of the "Mouse X"/"Mouse Y" axes.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class ProjectSettings {
 public:
  static constexpr int kLayerCount = 32;

  // The settings of the current asset root, read on first use.
  static const ProjectSettings& Get();
  // Reads the settings again (after Resources::SetRoot in tests).
  static void Reload();

  int LayerIndex(std::string_view name) const;  // -1 when there is no such layer
  const std::string& LayerName(int layer) const;
  bool LayersCollide(int a, int b) const;
  // Bit mask of the layers that collide with `layer`.
  int CollisionMask(int layer) const { return collisionMasks_[static_cast<size_t>(layer & 31)]; }
  const std::vector<std::string>& tags() const { return tags_; }
  bool HasTag(std::string_view tag) const;
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  // The build index of a scene name, or -1.
  int BuildIndexOf(std::string_view sceneName) const;
  float pointerSensitivity() const { return pointerSensitivity_; }

  // Reads the text of a settings file over the defaults; false with `error` set (one
  // reason, naming the key) when the text is not a settings file.
  bool Read(std::string_view text, std::string& error);

 private:
  void ReadFile(const std::filesystem::path& file);
  void ReadDocument(const nlohmann::json& root);

  std::array<std::string, kLayerCount> layers_{};
  std::array<int, kLayerCount> collisionMasks_{};
  std::vector<std::string> tags_;
  std::vector<std::string> buildScenes_;
  float pointerSensitivity_ = 0.1f;
};

class LayerMask {
 public:
  static int NameToLayer(std::string_view name) { return ProjectSettings::Get().LayerIndex(name); }
  static const std::string& LayerToName(int layer) { return ProjectSettings::Get().LayerName(layer); }
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  static constexpr int kEverything = -1;
};

}  // namespace platform
