#pragma once
// The platform preference store: 32-bit integers, 32-bit floats and strings by key, kept
// in `<data dir>/prefs.db` (see PrefsDatabase.h for how writes survive a crash).
//
// A key holds one kind at a time: a write of another kind replaces it. Reading a key as a
// kind it does not hold gives the default, as a missing key does; so does a value that is
// not of its kind (a hand-edited file). A stored integer beyond 32 bits reads as the
// nearest 32-bit value. Main thread only.
//
// Every change is committed before the call returns, unless the file cannot take it right
// now (another process holds its lock, the disk is full, the folder is read-only): then
// the change waits in memory, reads see it at once, one line on stderr says so, and every
// later call of the store tries to commit it again, in order. No call waits for a lock
// longer than a few milliseconds, so a frame is never held up; closing the store waits
// longer for what is still waiting.
//
// Changes made inside a Transaction are committed together or not at all.
#include <cstdint>
#include <optional>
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

  // The integer stored under `key` exactly as it is, for records that check its range.
  // Nothing when the key is absent; `malformed` is set when the key holds something that
  // is not an integer (another kind, or a damaged value).
  static std::optional<int64_t> GetStoredInt(std::string_view key, bool& malformed);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Erases every key (the notification schedule, kept in a table of its own, stays).
  static void DeleteAll();

  // Groups the changes made while it lives into one commit: all of them are kept, or (when
  // the process dies before the end) none. Transactions nest; the outermost one commits.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };

  // How many changes wait in memory for the file to take them.
  static size_t PendingChanges();
  // Tries to commit the waiting changes now; true when nothing is left waiting.
  static bool Flush();

  // The open database of the current data directory, reopened when the directory changed.
  static PrefsDatabase& Database();
  // Commits what waits (waiting longer for a lock than a frame would), then closes the
  // file; the next call opens it again (as a new run of the game would).
  static void Close();
};

}  // namespace platform
