/*
 * Checks that notification channels and scheduled notifications survive a restart of the game, and
 * that an overdue one is shown. Each test writes through the static LocalNotifications calls, and
 * most then call Restart on the same folder, so what is read back has to come from storage and not
 * from memory. The fixture holds that folder and one fixed time from which the fire times are
 * counted.
 */
#include <gtest/gtest.h>

#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"

using platform::DateTime;
using platform::LocalNotifications;
using platform::Notification;
using platform::NotificationChannel;

namespace {

NotificationChannel Channel(std::string id, std::string name, std::string description) {
  NotificationChannel channel;
  channel.id = std::move(id);
  channel.name = std::move(name);
  channel.description = std::move(description);
  return channel;
}

Notification At(DateTime when, std::string title = "Title", std::string text = "Text") {
  Notification n;
  n.title = std::move(title);
  n.text = std::move(text);
  n.fireTime = when;
  return n;
}

// As the next start of the game: the process sees the data folder for the first time.
void Restart(const testing_support::TempDataDir& dir) {
  // Closing comes first, so the store of the earlier run is let go before the folder is named
  // again. The path is the same one, so saved data is still there.
  platform::PlayerPrefs::Close();
  platform::DataDirectory::Set(dir.path());
}

class Notifications : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
  // Read once per test, so a fire time can be worked out again later and compared exactly.
  const DateTime now_ = DateTime::Now();
};

TEST_F(Notifications, ChannelsAreRegisteredByIdAndOutliveTheProcess) {
  EXPECT_TRUE(LocalNotifications::GetNotificationChannels().empty());
  NotificationChannel channel = Channel("longshotchannel", "LongshotChannel", "Longshot notifications");
  // Sends a list through storage as well as the plain strings.
  channel.vibrationPattern = {0, 250};
  LocalNotifications::RegisterNotificationChannel(channel);
  // Makes the second registration differ from the first, so the comparison after the restart tells
  // a replaced entry from a kept one.
  channel.description = "changed";
  LocalNotifications::RegisterNotificationChannel(channel);  // same id: replaced
  LocalNotifications::RegisterNotificationChannel(Channel("other", "Other", "x"));
  Restart(dir_);
  const auto channels = LocalNotifications::GetNotificationChannels();
  // Three registrations under two ids leave two channels, and the replaced one keeps its first
  // place.
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0], channel);
  EXPECT_EQ(channels[1].id, "other");
}

TEST_F(Notifications, TheScheduleKeepsEverySettingEarliestFirstAndCancelAllEmptiesIt) {
  // Quote marks and SQL in the texts must come back letter for letter, as plain data.
  Notification late = At(now_.AddDays(3), "It's \"late\"", "'; DELETE FROM notifications; --");
  late.group = "g";
  late.repeatIntervalSeconds = 60;
  // The later one is sent first, so the order of the list cannot simply be the order of sending.
  const int64_t first = LocalNotifications::SendNotification(late, "c");
  const int64_t second = LocalNotifications::SendNotification(At(now_.AddDays(1)), "c");
  EXPECT_GT(first, 0);
  EXPECT_NE(first, second);
  Restart(dir_);
  const auto scheduled = LocalNotifications::ScheduledNotifications();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].id, second);
  EXPECT_EQ(scheduled[1].notification.title, "It's \"late\"");
  EXPECT_EQ(scheduled[1].notification.text, "'; DELETE FROM notifications; --");
  EXPECT_EQ(scheduled[1].notification.fireTime, now_.AddDays(3));
  EXPECT_EQ(scheduled[1].notification.group, "g");
  EXPECT_EQ(scheduled[1].notification.repeatIntervalSeconds, 60);
  EXPECT_EQ(scheduled[1].channelId, "c");
  LocalNotifications::CancelAllNotifications();
  EXPECT_TRUE(LocalNotifications::ScheduledNotifications().empty());
}

TEST_F(Notifications, OneThatFellDueWhileClosedIsShownOnceOnTheNextStart) {
  // Its time is already an hour past, which stands for falling due while the game was closed.
  LocalNotifications::SendNotification(At(now_.AddSeconds(-3600), "New levels unlocked", "Come back"), "c");
  LocalNotifications::SendNotification(At(now_.AddDays(1), "Later", "Not yet"), "c");
  Restart(dir_);
  ::testing::internal::CaptureStdout();
  const auto left = LocalNotifications::ScheduledNotifications();  // the first use of this run
  // A second call in the same run must print nothing more; the exact comparison below would fail
  // on a repeated line or on the one due tomorrow.
  LocalNotifications::ScheduledNotifications();
  const std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(shown, "notification: New levels unlocked: Come back\n");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].notification.title, "Later");
}

TEST_F(Notifications, TheScheduleIsUntouchedByDeletingThePreferences) {
  LocalNotifications::SendNotification(At(now_.AddDays(1)), "c");
  // Gives DeleteAll something to remove.
  platform::PlayerPrefs::SetInt("k", 1);
  platform::PlayerPrefs::DeleteAll();
  EXPECT_EQ(LocalNotifications::ScheduledNotifications().size(), 1u);
}

}  // namespace
