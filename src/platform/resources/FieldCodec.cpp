/*
 * Reads a colour from a hex string, a list or an object, telling them apart by JSON kind. Nothing
 * is written to the output until the whole value has been read, so a refused value leaves the old
 * colour.
 */
#include "platform/resources/FieldCodec.h"

#include <cstdlib>

namespace platform {

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, const RefResolver&) {
  if (v.is_string()) {
    const std::string text = v.get<std::string>();
    const bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!valid) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    // Two hex digits at a time: "#ff8000" gives 255/255, 128/255 and 0/255, so about 1, 0.502 and
    // 0.
    const auto channel = [&](size_t at) { return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.f; };
    out = Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.f};
    return;
  }
  if (v.is_array()) {
    if (v.size() < 3 || v.size() > 4) throw FieldError("expected 3 or 4 colour channels");
    out = Color{detail::Number(v[0]), detail::Number(v[1]), detail::Number(v[2]), v.size() == 4 ? detail::Number(v[3]) : 1.f};
    return;
  }
  if (!v.is_object()) throw FieldError("expected a colour");
  // A missing key takes the fallback, but a present key must hold a number.
  const auto channel = [&](const char* name, float fallback) {
    const auto it = v.find(name);
    return it == v.end() ? fallback : detail::Number(*it);
  };
  out = Color{channel("r", 0.f), channel("g", 0.f), channel("b", 0.f), channel("a", 1.f)};
}

}  // namespace platform
