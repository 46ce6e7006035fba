/*
 * Turns a parsed scene or template document into objects in two passes that share one Staging
 * value. The first, BuildObject, walks the entries recursively, creates objects and components,
 * and queues component entries and overrides as PendingFields. The second, in Build, runs the
 * registry's setters over that queue, when the ids of the whole document are known. Only then does
 * the scene adopt the objects, after which they are parented, placed and, if the scene has an
 * engine, woken. An exception in either pass leaves the staged objects unadopted.
 */
#include "platform/resources/SceneBuilder.h"

#include <fstream>
#include <map>
#include <set>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonText.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

constexpr int kMaxTemplateDepth = 16;  // a template that contains itself ends here
// Children inside children, templates included: far deeper than any model's bones, and
// shallow enough that walking up an object's parents stays cheap.
constexpr int kMaxObjectDepth = 100;

// Counts the ancestors an object under `parent` would have, 0 for a root. BuildObject refuses a
// result of 100, so the longest chain it builds is 100 objects.
int DepthOf(const Transform* parent) {
  int depth = 0;
  for (; parent; parent = parent->parent()) ++depth;
  return depth;
}

const std::set<std::string> kObjectKeys = {"id", "name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "prefab", "overrides", "comment"};

// A list member of an entry, by reference: pending fields point into the document.
const nlohmann::json& ListOf(const nlohmann::json& entry, const char* key) {
  // Static, so that the reference handed back for a missing key outlives the call.
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const auto it = entry.find(key);
  if (it == entry.end()) return kEmpty;
  return *it;  // checked to be a list with the object's keys
}

std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

// One component entry or override whose fields wait for the second pass. The pointers are
// borrowed: the component belongs to a staged object, the entry to the caller's document or to one
// kept in Staging. Label and ids are those of the file the entry was written in, so messages and
// references follow that file even inside a template instance.
struct SceneBuilder::PendingFields {
  Component* component;
  const ComponentTypeInfo* type;
  const nlohmann::json* entry;
  std::string fileLabel;
  std::string objectPath;
  std::map<std::string, GameObject*>* ids;
  bool isOverride;  // an override entry's "path" names its target, not a field
};

// Everything built so far, owned here until the whole file checks out.
struct SceneBuilder::Staging {
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<GameObject*> roots;
  std::vector<PendingFields> fields;
  // Held by pointer so that a scope keeps its address while the vector grows; pending fields and
  // `ids` below point at it.
  std::vector<std::unique_ptr<std::map<std::string, GameObject*>>> idScopes;
  // The scope of the file being read at the moment. BuildObject swaps it before entering a
  // template and puts it back afterwards.
  std::map<std::string, GameObject*>* ids = nullptr;
  std::vector<std::unique_ptr<nlohmann::json>> keptDocuments;  // template files stay alive until fields are read
};

namespace {

class Resolver : public RefResolver {
 public:
  explicit Resolver(const std::map<std::string, GameObject*>& ids) : ids_(ids) {}
  GameObject* Resolve(const nlohmann::json& value) const override {
    // An explicit null is a valid value and gives no object, unlike a reference that finds
    // nothing, which throws.
    if (value.is_null()) return nullptr;
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
      throw FieldError("expected {\"ref\": \"id\"} or null");
    const std::string ref = value["ref"].get<std::string>();
    const size_t slash = ref.find('/');
    // Without a slash, substr takes the whole text as the id. Otherwise only the first slash
    // splits: "barrel/Body/Lid" looks up "barrel", then asks its transform for "Body/Lid".
    const auto it = ids_.find(ref.substr(0, slash));
    if (it == ids_.end()) throw FieldError("dangling reference \"" + ref + "\"");
    if (slash == std::string::npos) return it->second;
    Transform* inner = it->second->transform().Find(ref.substr(slash + 1));
    if (!inner) throw FieldError("dangling reference \"" + ref + "\"");
    return &inner->gameObject();
  }

 private:
  const std::map<std::string, GameObject*>& ids_;
};

// The codec needs a resolver argument, but a vector names no objects, so it gets a stub that
// answers null. BuildObject's handlers add the file and object to a FieldError or JSON exception
// thrown from here.
Vector3 ReadVector(const nlohmann::json& v) {
  static const struct : RefResolver {
    GameObject* Resolve(const nlohmann::json&) const override { return nullptr; }
  } kNoRefs;
  Vector3 out;
  FieldCodec<Vector3>::Read(v, out, kNoRefs);
  return out;
}

}  // namespace

// Does not return, and callers rely on that: the lines after a failed check use the value it
// tested. SceneLoadError matches neither handler around the object settings, so a Fail inside that
// try block keeps its own message.
void SceneBuilder::Fail(const std::string& fileLabel, const std::string& objectPath, const std::string& what) const {
  throw SceneLoadError(fileLabel + ": object '" + objectPath + "': " + what);
}

nlohmann::json SceneBuilder::ReadFile(const std::string& path) {
  std::string error;
  auto document = JsonText::ParseFile(path, error);
  if (!document) throw SceneLoadError(path + ": " + error);
  return std::move(*document);
}

// Builds one entry with its template and children. The order matters: the template comes first, so
// the entry's own settings replace those of the template's root, and overrides come last, so their
// paths can also reach children that the entry itself adds.
void SceneBuilder::BuildObject(const nlohmann::json& entry, Transform* parent, const std::string& parentPath,
                               Staging& staging, const std::string& fileLabel, int depth) {
  if (!entry.is_object()) Fail(fileLabel, parentPath + "/?", "an object entry must be a JSON object");
  // Falls back to the last part of the template path, "Barrel" for "Prefabs/Barrel", and then to
  // "GameObject".
  const std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>()
                           : entry.contains("prefab") && entry["prefab"].is_string()
                               ? std::filesystem::path(entry["prefab"].get<std::string>()).filename().string()
                               : "GameObject";
  const std::string path = Join(parentPath, name);
  if (DepthOf(parent) >= kMaxObjectDepth)
    Fail(fileLabel, parentPath, "children nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
  for (auto it = entry.begin(); it != entry.end(); ++it)
  {
    // A misspelt key is reported here instead of being ignored. The list check below is what lets
    // ListOf return a member untested.
    if (!kObjectKeys.contains(it.key())) Fail(fileLabel, path, "unknown key \"" + it.key() + "\"");
    const bool list = it.key() == "components" || it.key() == "children" || it.key() == "overrides";
    if (list && !it.value().is_array()) Fail(fileLabel, path, "\"" + it.key() + "\" must be a list");
  }

  GameObject* object = nullptr;
  if (entry.contains("prefab")) {
    if (!entry["prefab"].is_string()) Fail(fileLabel, path, "\"prefab\" must be a resource path");
    // Depth counts templates, not children, which pass theirs on unchanged. Entries of the
    // outermost file have depth 0; one at depth 15 may still open a template, but the entries of
    // that template, at depth 16, may not.
    if (depth >= kMaxTemplateDepth) Fail(fileLabel, path, "templates nest too deep (a template includes itself?)");
    const std::string resource = entry["prefab"].get<std::string>();
    const auto file = Resources::Locate(resource, ".json");
    if (!file) Fail(fileLabel, path, "template \"" + resource + "\" not found");
    auto document = std::make_unique<nlohmann::json>(ReadFile(file->string()));
    const auto* roots = document->contains("objects") ? &(*document)["objects"] : nullptr;
    if (!roots || !roots->is_array() || roots->empty()) Fail(file->string(), "", "a template needs one object in \"objects\"");
    // The template's ids live in a scope of their own.
    auto* outerIds = staging.ids;
    staging.idScopes.push_back(std::make_unique<std::map<std::string, GameObject*>>());
    staging.ids = staging.idScopes.back().get();
    // The nested call stores the template's root before anything below it, so this index finds the
    // root afterwards, even when the template's first entry is itself a template.
    const size_t first = staging.objects.size();
    // Parent and path are passed on as they are, so the template's root takes the place of this
    // entry in the tree, with no extra object between.
    BuildObject((*roots)[0], parent, parentPath, staging, file->string(), depth + 1);
    staging.ids = outerIds;
    // Moving the pointer leaves the JSON at its address, so entries the nested call has queued
    // stay valid.
    staging.keptDocuments.push_back(std::move(document));
    object = staging.objects[first].get();
    // Without a name in the entry the instance keeps the one from its template, and the fallback
    // name serves only the messages.
    if (entry.contains("name")) object->SetName(name);
  } else {
    auto created = std::make_shared<GameObject>(scene_, name);
    object = created.get();
    staging.objects.push_back(std::move(created));
    if (parent) object->transform().SetParent(parent, false);
  }
  if (!parent) staging.roots.push_back(object);

  if (entry.contains("id")) {
    if (!entry["id"].is_string()) Fail(fileLabel, path, "\"id\" must be a string");
    // The outer scope is current again, so an instance's id belongs to the file that places it.
    // The template's root may have another id in its own scope, and two instances of one template
    // do not clash.
    if (!staging.ids->emplace(entry["id"].get<std::string>(), object).second)
      Fail(fileLabel, path, "duplicate id \"" + entry["id"].get<std::string>() + "\"");
  }
  try {
    if (entry.contains("tag")) {
      const std::string tag = entry["tag"].get<std::string>();
      if (!ProjectSettings::Get().HasTag(tag)) Fail(fileLabel, path, "unknown tag \"" + tag + "\"");
      object->SetTag(tag);
    }
    if (entry.contains("layer")) {
      const auto& layer = entry["layer"];
      // A layer may be a name or a number. An unknown name gives -1 and fails the same range
      // check, which admits 0 to 31.
      const int64_t index = layer.is_string() ? ProjectSettings::Get().LayerIndex(layer.get<std::string>())
                                              : detail::WholeNumber(layer, -1, ProjectSettings::kLayerCount);
      if (index < 0 || index >= ProjectSettings::kLayerCount) Fail(fileLabel, path, "unknown layer " + layer.dump());
      object->SetLayer(static_cast<int>(index));
    }
    if (entry.contains("active")) object->SetActive(entry["active"].get<bool>());
    if (entry.contains("position")) object->transform().SetLocalPosition(ReadVector(entry["position"]));
    if (entry.contains("rotation")) object->transform().SetLocalEulerAngles(ReadVector(entry["rotation"]));
    if (entry.contains("scale")) object->transform().SetLocalScale(ReadVector(entry["scale"]));
  } catch (const nlohmann::json::exception& e) {
    Fail(fileLabel, path, std::string("bad object setting (") + e.what() + ")");
  } catch (const FieldError& e) {
    Fail(fileLabel, path, e.what());
  }

  for (const auto& component : ListOf(entry, "components")) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
      Fail(fileLabel, path, "a component entry needs a \"type\"");
    const std::string typeName = component["type"].get<std::string>();
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) Fail(fileLabel, path, "unknown component type \"" + typeName + "\"");
    std::shared_ptr<Component> made = type->create();
    Component* raw = made.get();
    object->Attach(std::move(made));
    // Only creation happens now; the fields wait because a reference may name an object further
    // down the file.
    staging.fields.push_back({raw, type, &component, fileLabel, path, staging.ids, false});
  }
  for (const auto& child : ListOf(entry, "children"))
    BuildObject(child, &object->transform(), path, staging, fileLabel, depth);

  for (const auto& change : ListOf(entry, "overrides")) {
    const std::string target = change.value("path", "");
    Transform* inner = target.empty() ? &object->transform() : object->transform().Find(target);
    if (!inner) Fail(fileLabel, path, "override path \"" + target + "\" not found in the template");
    const std::string typeName = change.value("type", "");
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) Fail(fileLabel, path, "override of unknown component type \"" + typeName + "\"");
    Component* found = nullptr;
    for (const auto& c : inner->gameObject().components()) {
      const Component& component = *c;
      // Compares the exact dynamic type, so a derived component does not match. The loop runs on
      // after a match: with two components of the type, the later one is overridden.
      if (std::type_index(typeid(component)) == type->type) found = c.get();
    }
    if (!found) Fail(fileLabel, Join(path, target), "no component \"" + typeName + "\" to override");
    // Queued after the template's own entry for this component, so the override's values are
    // written last and win. Its references use the ids of the file holding the override, not those
    // of the template.
    staging.fields.push_back({found, type, &change, fileLabel, Join(path, target), staging.ids, true});
  }
}

std::vector<GameObject*> SceneBuilder::Build(const nlohmann::json& document, Transform* parent,
                                             const Placement* placement) {
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
    throw SceneLoadError(label_ + ": expected {\"objects\": [...]}");
  Staging staging;
  staging.idScopes.push_back(std::make_unique<std::map<std::string, GameObject*>>());
  staging.ids = staging.idScopes.back().get();
  try {
    for (const auto& entry : document["objects"]) BuildObject(entry, nullptr, "", staging, label_, 0);
    for (const PendingFields& pending : staging.fields) {
      const Resolver resolver(*pending.ids);
      for (auto it = pending.entry->begin(); it != pending.entry->end(); ++it) {
        const std::string& field = it.key();
        const nlohmann::json& value = it.value();
        // "path" is skipped for overrides alone, so a component type can still have a field of
        // that name.
        if (field == "type" || field == "comment" || (pending.isOverride && field == "path")) continue;
        const std::string where = "component " + pending.type->name + " field '" + field + "'";
        // Handled before the registry lookup, so component types need not register it as a field.
        if (field == "enabled") {
          if (!value.is_boolean()) Fail(pending.fileLabel, pending.objectPath, where + ": expected true or false");
          pending.component->enabled_ = value.get<bool>();
          continue;
        }
        const auto* setter = ComponentRegistry::Instance().FindField(*pending.type, field);
        if (!setter) Fail(pending.fileLabel, pending.objectPath, "component " + pending.type->name + ": unknown field '" + field + "'");
        try {
          (*setter)(*pending.component, value, resolver);
        } catch (const FieldError& e) {
          Fail(pending.fileLabel, pending.objectPath, where + ": " + e.what());
        } catch (const std::exception& e) {
          // Other standard exceptions from a setter, such as a JSON type error, also end as a
          // SceneLoadError that names the field.
          Fail(pending.fileLabel, pending.objectPath, where + ": " + e.what());
        }
      }
    }
  } catch (...) {
    // Nothing of the file enters the scene; unlink what was built so no parent keeps it.
    for (auto& o : staging.objects) o->transform().SetParent(nullptr, false);
    throw;
  }
  // Reached only when every entry has been built and every field read, so a failed check cannot
  // leave half a file in the scene.
  for (auto& object : staging.objects) scene_.Adopt(object);
  for (GameObject* root : staging.roots) {
    if (parent) root->transform().SetParent(parent, false);
    if (placement) root->transform().SetPositionAndRotation(placement->position, placement->rotation);
  }
  // Waking comes after all objects are adopted, parented and placed, so the first component to
  // wake already finds the whole tree. The inner loop walks a copy of the component list, so a
  // component attached meanwhile neither upsets the iteration nor is visited by it.
  if (scene_.engine())
    for (auto& object : staging.objects)
      for (const auto& c : std::vector(object->components())) object->Awaken(*c);
  return staging.roots;
}

}  // namespace platform
