#pragma once
// The JSON serialiser of plain objects, for values the preference store has no kind for.
// A type is serialisable when nlohmann-json knows it: standard types and containers, or
// a struct that declares its fields with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Type, a, b).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class JsonSerializer {
 public:
  JsonSerializer() = delete;

  template <class T> static std::string ToJson(const T& value) { return nlohmann::json(value).dump(); }

  // `text` read as a T; `fallback` when it is not JSON or not the shape of a T (a stored
  // value from another build, a hand-edited file), so a bad text never stops the game.
  template <class T> static T FromJson(std::string_view text, T fallback = T{}) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return fallback;
    try {
      return parsed.template get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }
};

}  // namespace platform
