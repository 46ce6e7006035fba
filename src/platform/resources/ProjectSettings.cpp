/*
 * Holds the project's layers, collision pairs, tags, scene list and pointer sensitivity in one
 * shared object, loaded on the first request. Loading starts from defaults and lays the file's
 * values over them, so a missing or bad file still leaves usable settings. Queries then answer
 * from the tables filled here.
 */
#include "platform/resources/ProjectSettings.h"

#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/resources/FieldCodec.h"
#include "platform/resources/JsonText.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {
std::unique_ptr<ProjectSettings>& Instance() {
  static std::unique_ptr<ProjectSettings> settings;
  return settings;
}
// An object with static lifetime, so that LayerName can return a reference even for an index out
// of range.
const std::string kNoName;
}  // namespace

const ProjectSettings& ProjectSettings::Get() {
  auto& settings = Instance();
  if (!settings) Reload();
  return *settings;
}

// Replaces the shared object, so references taken from an earlier Get must not be used after this.
void ProjectSettings::Reload() {
  auto settings = std::make_unique<ProjectSettings>();
  // -1 has all bits set: every layer collides with every other until a pair is ignored.
  settings->collisionMasks_.fill(-1);
  settings->layers_[0] = "Default";
  const auto file = Resources::Locate("ProjectSettings/ProjectSettings", ".json");
  if (file) {
    settings->ReadFile(*file);
  } else {
    std::cerr << (Resources::root() / "ProjectSettings/ProjectSettings.json").string()
              << ": missing; using one default layer where everything collides\n";
  }
  // Put in place only once filled, and also after a failed read, so Get always has an object to
  // return.
  Instance() = std::move(settings);
}

// {"layers": {"8": "PlayerBullet", ...}, "ignoredPairs": [["PlayerBullet", "Character"]],
//  "tags": [...], "scenes": [...], "pointerSensitivity": 0.1}
void ProjectSettings::ReadFile(const std::filesystem::path& file) {
  // One string carries both kinds of failure: the parser sets it when there is no document, and
  // the catch below sets it when the contents are wrong. Either way one line is printed and
  // loading goes on.
  std::string error;
  const auto document = JsonText::ParseFile(file, error);
  try {
    if (document) ReadDocument(*document);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) std::cerr << file.string() << ": " << error << "\n";
}

// Reads over the current values without resetting them, and a failure part-way keeps what was
// already read.
bool ProjectSettings::Read(std::string_view text, std::string& error) {
  const auto document = JsonText::Parse(text, error);
  if (!document) return false;
  try {
    ReadDocument(*document);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Layers come first because the ignored pairs name them. "layers" is required and throws when
// absent, while the other keys may be left out.
void ProjectSettings::ReadDocument(const nlohmann::json& root) {
  const auto& layers = root.at("layers");
  for (auto it = layers.begin(); it != layers.end(); ++it) {
    const std::string& index = it.key();
    const auto& name = it.value();
    const int layer = std::stoi(index);
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer index " + index);
    layers_[static_cast<size_t>(layer)] = name.get<std::string>();
  }
  for (const auto& pair : root.value("ignoredPairs", nlohmann::json::array())) {
    const int a = LayerIndex(pair.at(0).get<std::string>());
    const int b = LayerIndex(pair.at(1).get<std::string>());
    if (a < 0 || b < 0) throw std::invalid_argument("unknown layer in ignoredPairs " + pair.dump());
    // Cleared on both sides to keep the table symmetric. For layers 8 and 9, mask 8 loses bit 9
    // (-1 becomes -513) and mask 9 loses bit 8 (-1 becomes -257).
    collisionMasks_[static_cast<size_t>(a)] &= ~(1 << b);
    collisionMasks_[static_cast<size_t>(b)] &= ~(1 << a);
  }
  tags_ = root.value("tags", std::vector<std::string>{});
  buildScenes_ = root.value("scenes", std::vector<std::string>{});
  if (const auto it = root.find("pointerSensitivity"); it != root.end()) {
    try {
      pointerSensitivity_ = detail::Number(*it);
    } catch (const FieldError& e) {
      // Rethrown with the key's name, since the number reader doesn't know which setting it was
      // given.
      throw std::runtime_error(std::string("\"pointerSensitivity\": ") + e.what());
    }
  }
}

// Unnamed slots are skipped, so an empty name gives -1 rather than the first free slot. If two
// layers share a name, the lower index wins.
int ProjectSettings::LayerIndex(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!layers_[static_cast<size_t>(i)].empty() && layers_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& ProjectSettings::LayerName(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layers_[static_cast<size_t>(layer)] : kNoName;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  // Looking at one side is enough, because ignored pairs are cleared in both masks.
  return (collisionMasks_[static_cast<size_t>(a)] & (1 << b)) != 0;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
  // These two tags are valid even when the settings don't list them.
  if (tag == "Untagged" || tag == "MainCamera") return true;
  for (const auto& t : tags_)
    if (t == tag) return true;
  return false;
}

// The index is the scene's position in the settings' list, counted from 0, or -1 when it isn't
// there.
int ProjectSettings::BuildIndexOf(std::string_view sceneName) const {
  for (size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == sceneName) return static_cast<int>(i);
  return -1;
}

// Sets one bit per layer found: layers 0 and 8 give 1 + 256 = 257. Unknown names add nothing, so a
// list with no known name gives 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (const auto name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const auto& name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

}  // namespace platform
