#include "platform/resources/JsonText.h"

#include <fstream>
#include <iterator>

namespace platform {
namespace {

// The first byte at which objects and lists nest deeper than the limit, outside strings;
// npos when they never do. A scan of its own, so a hostile file is turned away before any
// reader recurses into it.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonText::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  if (const size_t at = TooDeepAt(text); at != std::string_view::npos) {
    error = "nested more than " + std::to_string(kMaxDepth) + " levels deep at byte " + std::to_string(at + 1);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors name the line and column; a number too big for a double names itself.
    error = std::string("not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
}

std::optional<nlohmann::json> JsonText::ParseFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(file, sizeError);
  if (!sizeError && size > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text, error);
}

}  // namespace platform
