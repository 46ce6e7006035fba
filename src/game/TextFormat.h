#pragma once
// The screens' composite formats with one placeholder: Format("CHAPTER {0}", 3) reads
// "CHAPTER 3". Every "{0}" is replaced; a format without one comes back unchanged.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

inline std::string Format(std::string_view format, std::string_view value) {
  static constexpr std::string_view kPlaceholder = "{0}";
  std::string out;
  size_t from = 0;
  for (size_t at = format.find(kPlaceholder); at != std::string_view::npos; at = format.find(kPlaceholder, from)) {
    out.append(format.substr(from, at - from)).append(value);
    from = at + kPlaceholder.size();
  }
  return out.append(format.substr(from));
}

inline std::string Format(std::string_view format, int64_t value) { return Format(format, std::to_string(value)); }

}  // namespace game
