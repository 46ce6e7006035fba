/*
 * Holds the component types in two tables, one from name to full entry and one from C++ type to
 * name. A lookup by type finds the name first and then takes the entry by name, so entries are
 * stored once. Field lookup climbs from a type through its registered bases.
 */
#include "platform/resources/ComponentRegistry.h"

namespace platform {

// Built on the first call, so static registrations in other source files can use it in whatever
// order they run.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(ComponentTypeInfo info) {
  nameByType_[info.type] = info.name;
  const std::string name = info.name;
  // Map entries keep their address as others are added, so the returned reference stays good for
  // adding fields.
  return byName_[name] = std::move(info);
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  const auto it = nameByType_.find(type);
  return it == nameByType_.end() ? nullptr : Find(it->second);
}

const ComponentTypeInfo::FieldSetter* ComponentRegistry::FindField(const ComponentTypeInfo& type,
                                                                   const std::string& field) const {
  // The nearest type wins, so a derived type's setter hides its base's; an unregistered base ends
  // the climb.
  for (const ComponentTypeInfo* t = &type; t; t = t->base ? Find(*t->base) : nullptr)
    if (const auto it = t->fields.find(field); it != t->fields.end()) return &it->second;
  return nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> all;
  for (const auto& [name, info] : byName_) all.push_back(name);
  return all;
}

std::string RegisteredTypeName(const std::type_info& type) {
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(std::type_index(type));
  return info ? info->name : std::string();
}

}  // namespace platform
