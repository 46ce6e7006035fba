#pragma once
// Reading the small JSON resource files of this folder (materials, render textures):
// a key's value through the scene-setting codecs, the keys a file may hold, and the file
// itself. Errors are std::runtime_error with a short reason naming the key; the resource
// loader adds the file.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/resources/FieldCodec.h"
#include "platform/resources/JsonText.h"

namespace platform {

// Resource files hold no object references.
class NoReferences : public RefResolver {
 public:
  GameObject* Resolve(const nlohmann::json&) const override { throw FieldError("references are not allowed here"); }
};

template <class V> V ReadKey(const nlohmann::json& document, std::string_view key) {
  V value{};
  try {
    FieldCodec<V>::Read(document.at(std::string(key)), value, NoReferences());
  } catch (const FieldError& e) {
    throw std::runtime_error("\"" + std::string(key) + "\": " + e.what());
  }
  return value;
}

// Throws for a document that is not an object, holds a key outside `allowed`, or lacks
// one of `required`.
inline void RequireKeys(const nlohmann::json& document, std::initializer_list<std::string_view> allowed,
                        std::initializer_list<std::string_view> required = {}) {
  if (!document.is_object()) throw std::runtime_error("expected a JSON object");
  for (const auto& item : document.items()) {
    bool known = false;
    for (const std::string_view key : allowed) known = known || item.key() == key;
    if (!known) throw std::runtime_error("unknown key \"" + item.key() + "\"");
  }
  for (const std::string_view key : required)
    if (!document.contains(std::string(key))) throw std::runtime_error("missing key \"" + std::string(key) + "\"");
}

// Parses `file` and builds T::FromJson(document, file stem); null with `error` set when
// the file cannot be read, is not JSON or does not describe a T.
template <class T> std::shared_ptr<T> LoadJsonFile(const std::filesystem::path& file, std::string& error) {
  const auto document = JsonText::ParseFile(file, error);
  if (!document) return nullptr;
  try {
    return T::FromJson(*document, file.stem().string());
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace platform
