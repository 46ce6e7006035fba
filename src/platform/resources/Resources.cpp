/*
 * Maps resource paths to files under a replaceable root, and holds the cache and lock that the
 * templates in the header share.
 */
#include "platform/resources/Resources.h"

namespace platform {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = SNIPER_ASSETS_DIR;
  return root;
}
}  // namespace

const std::filesystem::path& Resources::root() { return RootPath(); }

void Resources::SetRoot(std::filesystem::path root) {
  RootPath() = std::move(root);
  // Cache keys hold the resource path without the root, so old entries would otherwise answer for
  // the new one.
  ClearCache();
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::cache() {
  static std::map<Key, std::shared_ptr<void>> entries;
  return entries;
}

std::recursive_mutex& Resources::loading() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view resourcePath, std::string_view extension) {
  if (resourcePath.empty()) return std::nullopt;
  // Normalised first, so a climb hidden mid-path shows at the front: "Prefabs/../../x" becomes
  // "../x".
  const std::filesystem::path relative = std::filesystem::path(resourcePath).lexically_normal();
  // Absolute paths and ".." that climb out of the asset root are refused.
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") return std::nullopt;
  std::filesystem::path file = root() / relative;
  // Appends rather than replaces, so "Door.v2" becomes "Door.v2.json".
  file += extension;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace platform
