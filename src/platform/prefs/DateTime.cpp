/*
 * Turns the seconds count a DateTime holds into local calendar fields and back, for the current
 * time, calendar input and the stored text. Parse checks the fields it read and hands them to
 * FromLocal, which converts them through FromTm.
 */
#include "platform/prefs/DateTime.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

DateTime FromTm(std::tm local) {
  local.tm_isdst = -1;  // let the C library decide whether summer time applies
  return DateTime::FromUnixSeconds(static_cast<int64_t>(std::mktime(&local)));
}

}  // namespace

DateTime DateTime::Now() { return DateTime(static_cast<int64_t>(std::time(nullptr))); }

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // The C library counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return FromTm(local);
}

std::string DateTime::ToString() const {
  const auto time = static_cast<std::time_t>(seconds_);
  std::tm local{};
  localtime_r(&time, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const std::string copy(text);
  // A seventh match means that text follows the seconds, so "01/02/2024 03:04:05x" is refused.
  if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 ||
      minute < 0 || second < 0)
    return std::nullopt;
  return FromLocal(year, month, day, hour, minute, second);
}

}  // namespace platform
