// The resources a level names: templates by "prefab", and every resource path in the
// settings of its components (pictures, materials, sounds, animation controllers), in
// the scene and in each template it uses. It also knows the resources the game's own
// components load by path while a level plays, so a scene holding such a component is
// reported when the resource it will ask for is missing.
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

// A path belongs to a kind by its leading folder; the extension is what the lookup adds, as scene
// files name resources without one.
struct Kind {
  std::string_view prefix;
  std::string_view extension;
};
// No prefix begins another, so the order of the entries doesn't matter. A folder not listed here
// is taken for plain text and never checked.
constexpr std::array<Kind, 7> kKinds = {{{"Prefabs/", ".json"},
                                         {"Images/", ".png"},
                                         {"Materials/", ".json"},
                                         {"Sounds/", ".wav"},
                                         {"Animations/", ".json"},
                                         {"RenderTextures/", ".json"},
                                         {"Scenes/", ".json"}}};

// Resources the game's components load by path when they are in a level.
const std::map<std::string_view, std::vector<std::string_view>>& LoadedByComponents() {
  // Built once, on the first call. The keys must match the "type" strings of scene files exactly,
  // and the paths must start with a prefix from kKinds, or Resource would pass over them silently.
  // The views point at literals, which last as long as the program.
  static const std::map<std::string_view, std::vector<std::string_view>> loaded = {
      {"PlayerController",
       {"Prefabs/Weapons/Sniper0", "Prefabs/Weapons/Sniper1", "Prefabs/Weapons/Sniper2", "Prefabs/Weapons/Sniper3",
        "Prefabs/Weapons/Sniper4", "Prefabs/Bullet", "Prefabs/ParticleSystem/Blood"}},
      {"AllyController", {"Prefabs/Bullet", "Prefabs/ParticleSystem/Blood"}},
      {"BulletController",
       {"Prefabs/ParticleSystem/Blood", "Prefabs/ParticleSystem/EnemyImpact", "Prefabs/ParticleSystem/GroundImpact",
        "Prefabs/UI/Headshot"}},
      {"EnemyController", {"Prefabs/SpottedImage"}},
      {"DogController", {"Prefabs/SpottedImage"}},
      {"EnemyShootController", {"Prefabs/Bullet", "Prefabs/ParticleSystem/ShootParticle"}},
      {"SpotLightController", {"Materials/Colors/SpotLightRed"}},
      {"SpotLightParentController", {"Prefabs/ParticleSystem/ElectricalParticle"}},
      {"LensController", {"Materials/LensMatGreen", "Materials/LensMatRed"}},
      {"VoiceTextManager", {"Prefabs/UI/VoiceText"}},
      {"InGameController", {"Prefabs/UI/TargetIndicator", "Prefabs/UI/TargetIndicatorAlly"}},
      {"WinController",
       {"Images/Weapons/0", "Images/Weapons/1", "Images/Weapons/2", "Images/Weapons/3", "Images/Weapons/4"}},
      {"MainMenuController",
       {"Images/SpriteBackground/earth", "Images/SpriteBackground/city", "Images/SpriteBackground/snow",
        "Images/SpriteBackground/sand"}},
  };
  return loaded;
}

// The path must be longer than the prefix, so the bare text "Images/" is no resource.
// "Images/Weapons/0" gives the .png kind, and a caption such as "Hello" gives null.
const Kind* KindOf(std::string_view path) {
  for (const Kind& kind : kKinds)
    if (path.size() > kind.prefix.size() && path.substr(0, kind.prefix.size()) == kind.prefix) return &kind;
  return nullptr;
}

bool Exists(std::string_view path, std::string_view extension) {
  return platform::Resources::Locate(path, extension).has_value();
}

// Walks a document depth first: objects lead to their templates, components and children, and a
// template is walked as a document of its own. The two sets last for the whole walk, templates
// included.
class ReferenceWalk {
 public:
  explicit ReferenceWalk(Problems& problems) : problems_(problems) {}

  // A document without an "objects" array yields no findings. The paths start afresh here, so
  // objects in a template are named from the template's own root.
  void Document(const nlohmann::json& document, const std::string& label) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) return;
    for (const auto& entry : document["objects"]) Object(entry, label, "");
  }

 private:
  void Object(const nlohmann::json& entry, const std::string& label, const std::string& parentPath) {
    if (!entry.is_object()) return;
    // An unnamed object goes by its template's name, then by "GameObject", so the path in a
    // message has no gaps.
    const std::string name = entry.value("name", entry.value("prefab", std::string("GameObject")));
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (entry.contains("prefab") && entry["prefab"].is_string()) Template(entry["prefab"].get<std::string>(), label, path);
    // Overrides have the same shape as components, so a setting replaced on a template's object is
    // checked like any other.
    for (const char* list : {"components", "overrides"}) {
      if (!entry.contains(list) || !entry[list].is_array()) continue;
      for (const auto& component : entry[list]) Component(component, label, path);
    }
    if (entry.contains("children") && entry["children"].is_array())
      for (const auto& child : entry["children"]) Object(child, label, path);
  }

  void Template(const std::string& resource, const std::string& label, const std::string& path) {
    const auto file = platform::Resources::Locate(resource, ".json");
    // Tested before the template is remembered, so every object that names a missing template gets
    // its own line.
    if (!file) {
      problems_.push_back(label + ": object '" + path + "': template \"" + resource + "\" not found");
      return;
    }
    // Remembered before it is read: a template that uses itself, directly or through another,
    // would otherwise recurse without end. It also means a shared template is read only once.
    if (!templates_.insert(resource).second) return;
    try {
      // The template's file becomes the label, so a missing resource is reported against the file
      // that names it, not the scene that uses the template.
      Document(platform::SceneBuilder::ReadFile(file->string()), file->string());
    } catch (const platform::SceneLoadError& e) {
      problems_.push_back(e.what());
    }
  }

  void Component(const nlohmann::json& component, const std::string& label, const std::string& path) {
    if (!component.is_object()) return;
    const std::string type = component.value("type", "");
    // First the resources this type loads by itself, then those its settings name. A component
    // without a type matches no entry, but its settings are still walked.
    if (const auto it = LoadedByComponents().find(type); it != LoadedByComponents().end())
      for (const std::string_view resource : it->second) Resource(resource, label, path + " (" + type + ")");
    // A comment may mention a path without using it, so it is not looked up.
    for (auto it = component.begin(); it != component.end(); ++it)
      if (it.key() != "type" && it.key() != "comment") Values(it.value(), label, path + " (" + type + "." + it.key() + ")");
  }

  // Descends through nested arrays and objects to every string. Numbers, booleans and nulls are
  // ignored, and nested values are reported under the name of the outermost setting.
  void Values(const nlohmann::json& value, const std::string& label, const std::string& where) {
    if (value.is_string()) {
      Resource(value.get<std::string>(), label, where);
    } else if (value.is_array() || value.is_object()) {
      for (const auto& inner : value) Values(inner, label, where);
    }
  }

  void Resource(std::string_view resource, const std::string& label, const std::string& where) {
    const Kind* kind = KindOf(resource);
    if (!kind || Exists(resource, kind->extension)) return;
    // One line per missing resource and file, however often it is named.
    if (!reported_.insert(label + "|" + std::string(resource)).second) return;
    problems_.push_back(label + ": object '" + where + "': \"" + std::string(resource) + "\" not found");
  }

  Problems& problems_;
  std::set<std::string> templates_;
  // Keyed by label and resource together: a picture missing from both the scene and a template
  // gives two lines, each naming the first object that asked for it.
  std::set<std::string> reported_;
};

}  // namespace

// Each call starts a new walk with empty sets, so a broken template used by two scenes is reported
// for both.
void CheckReferences(const nlohmann::json& document, const std::string& label, Problems& problems) {
  ReferenceWalk(problems).Document(document, label);
}

}  // namespace game::levelcheck
