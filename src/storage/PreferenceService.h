#pragma once
// The typed preference store: a value of any type by key, over the platform store's three
// kinds (32-bit integer, 32-bit float, string). The stored form depends on the exact type
// of the value, so values written by one build read back in the next:
//
//   bool                  integer 1 / 0; any non-zero integer reads as true
//   int16_t               integer, narrowed back to 16 bits on reading
//   int32_t               integer
//   int64_t               string, the decimal text
//   float                 float
//   double                float (narrowed to 32 bits, the default too)
//   platform::DateTime    string, its general text form
//   std::string           string (text literals and string views are strings too)
//   anything else         string, the value's JSON (enumerations included)
//
// A stored text that does not parse as a 64-bit integer or a date reads as the default.
// The JSON row does not consult the default: a missing key or an unreadable text gives a
// value-initialised T, as deserialising the empty text would.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/prefs/DateTime.h"
#include "platform/prefs/JsonSerializer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Tambrel::Storage {

class PreferenceService {
 public:
  PreferenceService() = delete;

  template <class T> static T Get(std::string_view key, T defaultValue);
  template <class T> static void Set(std::string_view key, const T& value);
  // Erases every key of the store, the progress records included.
  static void DeleteAll() { platform::PlayerPrefs::DeleteAll(); }

  // The decimal text of a 64-bit integer, whole and nothing else; `fallback` otherwise.
  static int64_t ParseInt64(const std::string& text, int64_t fallback) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? value : fallback;
  }
};

template <class T> T PreferenceService::Get(std::string_view key, T defaultValue) {
  using platform::PlayerPrefs;
  static_assert(!std::is_pointer_v<T> && !std::is_same_v<T, std::string_view>,
                "read text as std::string: a pointer or view into the store would dangle");
  if constexpr (std::is_same_v<T, bool>) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return static_cast<int16_t>(PlayerPrefs::GetInt(key, defaultValue));
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return PlayerPrefs::GetInt(key, defaultValue);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return ParseInt64(PlayerPrefs::GetString(key, std::to_string(defaultValue)), defaultValue);
  } else if constexpr (std::is_same_v<T, float>) {
    return PlayerPrefs::GetFloat(key, defaultValue);
  } else if constexpr (std::is_same_v<T, double>) {
    return static_cast<double>(PlayerPrefs::GetFloat(key, static_cast<float>(defaultValue)));
  } else if constexpr (std::is_same_v<T, platform::DateTime>) {
    // The default goes through its text form too, so it comes back to the second.
    const std::string fallbackText = defaultValue.ToString();
    const auto fallback = platform::DateTime::Parse(fallbackText).value_or(defaultValue);
    return platform::DateTime::Parse(PlayerPrefs::GetString(key, fallbackText)).value_or(fallback);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return PlayerPrefs::GetString(key, defaultValue);
  } else {
    return platform::JsonSerializer::FromJson<T>(PlayerPrefs::GetString(key, ""));
  }
}

template <class T> void PreferenceService::Set(std::string_view key, const T& value) {
  using platform::PlayerPrefs;
  if constexpr (std::is_same_v<T, bool>) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
    PlayerPrefs::SetInt(key, value);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    PlayerPrefs::SetString(key, std::to_string(value));
  } else if constexpr (std::is_same_v<T, float>) {
    PlayerPrefs::SetFloat(key, value);
  } else if constexpr (std::is_same_v<T, double>) {
    PlayerPrefs::SetFloat(key, static_cast<float>(value));
  } else if constexpr (std::is_same_v<T, platform::DateTime>) {
    PlayerPrefs::SetString(key, value.ToString());
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    // Set("name", "Capt. Nick") stores the text, not its JSON.
    PlayerPrefs::SetString(key, std::string_view(value));
  } else {
    PlayerPrefs::SetString(key, platform::JsonSerializer::ToJson(value));
  }
}

}  // namespace Tambrel::Storage
