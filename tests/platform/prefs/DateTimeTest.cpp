/*
 * Checks a date's text form, its day arithmetic and that Parse gives nothing for text that does
 * not fit.
 */
#include <gtest/gtest.h>

#include "platform/prefs/DateTime.h"

using platform::DateTime;

TEST(PrefsDateTime, TextFormRoundTripsToTheSecond) {
  const DateTime date = DateTime::FromLocal(2031, 12, 24, 18, 5, 9);
  EXPECT_EQ(date.ToString(), "12/24/2031 18:05:09");
  ASSERT_TRUE(DateTime::Parse(date.ToString()));
  EXPECT_EQ(*DateTime::Parse(date.ToString()), date);
  // Now must hold whole seconds, since the text has no place for a fraction.
  const DateTime now = DateTime::Now();
  EXPECT_EQ(*DateTime::Parse(now.ToString()), now);
}

TEST(PrefsDateTime, AddingDaysMovesByWholeDays) {
  const DateTime start = DateTime::FromUnixSeconds(1'700'000'000);
  EXPECT_EQ(start.AddDays(30).unixSeconds() - start.unixSeconds(), 30 * 86400);
  EXPECT_LT(start, start.AddDays(1));
}

TEST(PrefsDateTime, TextThatIsNotADateIsRefused) {
  // The month comes first, so 13 is out of range.
  for (const char* text : {"", "yesterday", "13/01/2020 00:00:00", "01/01/2020", "01/01/2020 10:00:00 extra"})
    EXPECT_FALSE(DateTime::Parse(text)) << text;
}
