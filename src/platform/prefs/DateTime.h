#pragma once
// A local date and time to the second: the current time, adding days, and the text form
// the preference store keeps. Beside the store because both the typed store and the
// notification schedule use it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DateTime {
 public:
  DateTime() = default;
  static DateTime Now();
  // Seconds since 1970-01-01 00:00 UTC, the form the notification schedule stores.
  static DateTime FromUnixSeconds(int64_t seconds) { return DateTime(seconds); }
  // A local calendar date and time (month 1..12).
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  int64_t unixSeconds() const { return seconds_; }
  // Whole days of 24 hours, as a phone's calendar arithmetic does for reminders.
  DateTime AddDays(double days) const { return DateTime(seconds_ + static_cast<int64_t>(days * 86400.0)); }
  DateTime AddSeconds(int64_t seconds) const { return DateTime(seconds_ + seconds); }

  // The general text form, "MM/dd/yyyy HH:mm:ss" in local time. It is the same on every
  // device, so a stored date still reads after the player changes the phone's language.
  std::string ToString() const;
  // Reads the form ToString writes; nothing when the text is not one.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t seconds) : seconds_(seconds) {}
  int64_t seconds_ = 0;
};

}  // namespace platform
