#pragma once
// Component types that scene files may name, with their scene settings. Each type
// registers once, next to its class:
//
//   static const platform::ComponentType<Rigidbody> kRigidbodyType =
//       platform::ComponentType<Rigidbody>("Rigidbody")
//           .Field("mass", &Rigidbody::mass)
//           .Setter<bool>("isKinematic", [](Rigidbody& body, bool on) { body.SetKinematic(on); });
//
// `.Base<KillableController>()` makes the base type's settings valid on the derived one.
// Field values are read by FieldCodec<V> (FieldCodec.h): numbers, booleans, strings,
// vectors {"x","y","z"} or [x,y,z], colours, enums (integers), handles {"ref": "id"},
// lists of any of these, and resources by path.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/resources/FieldCodec.h"

namespace platform {

struct ComponentTypeInfo {
  using FieldSetter = std::function<void(Component&, const nlohmann::json&, const RefResolver&)>;
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::map<std::string, FieldSetter> fields;
  std::optional<std::type_index> base;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Registers a type (a later registration of the same name replaces it).
  ComponentTypeInfo& Add(ComponentTypeInfo info);
  const ComponentTypeInfo* Find(const std::string& name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // The setter of a field on the type or one of its registered bases.
  const ComponentTypeInfo::FieldSetter* FindField(const ComponentTypeInfo& type, const std::string& field) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ComponentTypeInfo> byName_;
  std::map<std::type_index, std::string> nameByType_;
};

template <class T>
class ComponentType {
 public:
  explicit ComponentType(std::string name) {
    ComponentTypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = [] { return std::make_shared<T>(); };
    info_ = &ComponentRegistry::Instance().Add(std::move(info));
  }

  // `member` may belong to a base class of T.
  template <class V, class C> ComponentType& Field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_->fields[name] = [member](Component& c, const nlohmann::json& value, const RefResolver& refs) {
      FieldCodec<V>::Read(value, static_cast<T&>(c).*member, refs);
    };
    return *this;
  }
  template <class V> ComponentType& Setter(const std::string& name, std::function<void(T&, V)> set) {
    info_->fields[name] = [set](Component& c, const nlohmann::json& value, const RefResolver& refs) {
      V read{};
      FieldCodec<V>::Read(value, read, refs);
      set(static_cast<T&>(c), std::move(read));
    };
    return *this;
  }
  template <class B> ComponentType& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_->base = std::type_index(typeid(B));
    return *this;
  }

 private:
  ComponentTypeInfo* info_;
};

}  // namespace platform
