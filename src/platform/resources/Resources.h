#pragma once
// Loading by resource path: "Prefabs/Bullet", "Sounds/Fire", "Materials/LensMatRed" name
// files under assets/ without their extension. A missing resource loads as null (callers
// test it); a path that would leave assets/ is refused the same way. A resource that
// exists but cannot be read prints one line naming the file and what is wrong.
//
// A loadable type T provides
//   static constexpr const char* kExtension = ".json";
//   static std::shared_ptr<T> FromFile(const std::filesystem::path& file, std::string& error);
// and is cached per path, so every caller shares one instance (shared materials).
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Resources {
 public:
  static const std::filesystem::path& root();
  static void SetRoot(std::filesystem::path root);  // tests point it at their own data

  // The file of a resource path, or nothing when it is missing or outside the root.
  static std::optional<std::filesystem::path> Locate(std::string_view resourcePath, std::string_view extension);

  template <class T> static std::shared_ptr<T> Load(std::string_view resourcePath);
  // Lets go of the cached resources of type T that nothing else holds any more (the
  // pictures of a level that is gone), so they do not stay for the rest of the run.
  template <class T> static void DropUnused();
  static void ClearCache() {
    const std::lock_guard<std::recursive_mutex> lock(loading());
    cache().clear();
  }

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, std::shared_ptr<void>>& cache();
  // Scenes load on a worker while the main thread may load too. Recursive: loading one
  // resource loads those it names.
  static std::recursive_mutex& loading();
};

template <class T> std::shared_ptr<T> Resources::Load(std::string_view resourcePath) {
  const Key key{std::type_index(typeid(T)), std::string(resourcePath)};
  const std::lock_guard<std::recursive_mutex> lock(loading());
  auto& entries = cache();
  if (const auto it = entries.find(key); it != entries.end()) return std::static_pointer_cast<T>(it->second);
  std::shared_ptr<T> loaded;
  if (const auto file = Locate(resourcePath, T::kExtension)) {
    std::string error;
    loaded = T::FromFile(*file, error);
    if (!loaded) {
      // Messages that already name the file are printed as they stand.
      if (error.rfind(file->string(), 0) != 0) error = file->string() + ": " + (error.empty() ? "cannot be loaded" : error);
      std::cerr << error << "\n";
    }
  }
  entries[key] = loaded;
  return loaded;
}

template <class T> void Resources::DropUnused() {
  const std::lock_guard<std::recursive_mutex> lock(loading());
  // Only the cache holds one whose count is 1, and only a load, under this lock, could
  // hand it out again.
  std::erase_if(cache(), [type = std::type_index(typeid(T))](const auto& entry) {
    return entry.first.first == type && entry.second && entry.second.use_count() == 1;
  });
}

}  // namespace platform
