#pragma once
// Reading the game's JSON files (scenes, templates, project settings, animation
// controllers, materials, render textures) so that any bytes at all give either a document
// or one reason: a file too big, nesting too deep for the readers that walk it, text that
// is not JSON, or a number no double can hold ("1e400"). Parse positions are part of the
// reason, so the line names the place in the file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class JsonText {
 public:
  JsonText() = delete;

  // Far above any file the game ships (the largest is a few hundred kilobytes).
  static constexpr size_t kMaxBytes = 32u << 20;
  // Objects and lists inside one another; a scene's deepest child is a few dozen levels down.
  static constexpr int kMaxDepth = 256;

  // The document of `text`, or nothing with `error` set.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
  // Reads and parses `file`; `error` says "cannot be opened" or why it is not a document.
  static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
