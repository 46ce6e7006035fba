#pragma once
// The platform preference store: 32-bit integers, 32-bit floats and strings by key, kept
// in `<data dir>/prefs.db` (see PrefsDatabase.h for how writes survive a crash).
//
// A key holds one kind at a time: a write of another kind replaces it. Reading a key as a
// kind it does not hold gives the default, as a missing key does. Every write is committed
// before the call returns. Main thread only.
#include <string>
#include <string_view>

#include "platform/prefs/PrefsDatabase.h"

namespace platform {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Erases every key (the notification schedule, kept in a table of its own, stays).
  static void DeleteAll();

  // The open database of the current data directory, reopened when the directory changed.
  static PrefsDatabase& Database();
  // Closes the file; the next call opens it again (as a new run of the game would).
  static void Close();
};

}  // namespace platform
