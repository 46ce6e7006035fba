/*
 * Tests which reminders the notification service leaves scheduled, with what texts, and on which
 * channel. Each test drives NotificationService and then reads the result back from
 * LocalNotifications, which holds both the scheduled list and the registered channels. Fire times
 * are compared as whole days from a moment taken in the test, because the real clock runs on
 * between scheduling and checking. A scheduling run normally clears the reminders before it, so
 * the tests also pin when earlier ones survive.
 */
#include <gtest/gtest.h>

#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/NotificationService.h"

using game::NotificationService;
using game::NotificationStrategy;
using game::NotificationStrategyTypes;
using platform::DateTime;
using platform::LocalNotifications;

namespace {

class Reminders : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
};

// Delays in whole days of the scheduled reminders from `from`, earliest first.
std::vector<int64_t> DaysFrom(DateTime from) {
  std::vector<int64_t> days;
  for (const auto& s : LocalNotifications::ScheduledNotifications()) {
    const int64_t seconds = s.notification.fireTime.unixSeconds() - from.unixSeconds();
    // A reminder 3 days ahead, looked at 2 s later, is 259198 s away: plain division would give 2,
    // while (259198 + 43200) / 86400 gives 3.
    days.push_back((seconds + 43200) / 86400);  // to the nearest day: the clock moved during the test
  }
  return days;
}

TEST_F(Reminders, TwoInitializeRunsLeaveOneSeriesCountedFromTheSecond) {
  NotificationService::Initialize();
  const DateTime second = DateTime::Now();
  NotificationService::Initialize();
  const auto scheduled = LocalNotifications::ScheduledNotifications();
  // Five and not ten: the second run cleared the first one's series before adding its own.
  ASSERT_EQ(scheduled.size(), 5u);
  EXPECT_EQ(DaysFrom(second), (std::vector<int64_t>{1, 3, 7, 14, 30}));
  for (const auto& s : scheduled) {
    // The earliest reminder is one day out, so this one lower bound holds for the whole series,
    // with a second of slack.
    EXPECT_GE(s.notification.fireTime, second.AddDays(1).AddSeconds(-1));
    EXPECT_EQ(s.notification.title, "New levels unlocked");
    EXPECT_EQ(s.notification.text, "Don't get spotted by the enemies.");
    EXPECT_EQ(s.channelId, "longshotchannel");
    EXPECT_TRUE(s.notification.smallIcon.empty() && s.notification.group.empty());
  }
}

TEST_F(Reminders, EachStrategyTypeHasItsDelaysAndMayKeepEarlierOnes) {
  struct Row {
    NotificationStrategyTypes type;
    std::vector<int64_t> days;
  };
  // The last row is a value outside the three named types. It schedules nothing, yet its run still
  // clears what was there, or the days of the MIXED row would show up.
  const std::vector<Row> rows = {{NotificationStrategyTypes::SHORT, {1, 3, 7}},
                                 {NotificationStrategyTypes::LONG, {3, 7, 30}},
                                 {NotificationStrategyTypes::MIXED, {1, 3, 7, 14, 30}},
                                 {static_cast<NotificationStrategyTypes>(9), {}}};
  for (const Row& row : rows) {
    // CancelExisting keeps its default, which clears earlier reminders, so each row finds its own
    // days and none of the row before.
    NotificationStrategy strategy;
    strategy.Type = row.type;
    strategy.Title = "t";
    NotificationService::CreateFromStrategy(strategy);
    EXPECT_EQ(DaysFrom(DateTime::Now()), row.days) << static_cast<int>(row.type);
  }
  NotificationStrategy adding;
  adding.Type = NotificationStrategyTypes::SHORT;
  // This call clears the list and leaves 1, 3, 7; the next one keeps those and adds 3, 7, 30, so
  // days 3 and 7 each stand twice in the merged list.
  NotificationService::CreateFromStrategy(adding);
  adding.CancelExisting = false;
  adding.Type = NotificationStrategyTypes::LONG;
  NotificationService::CreateFromStrategy(adding);
  EXPECT_EQ(DaysFrom(DateTime::Now()), (std::vector<int64_t>{1, 3, 3, 7, 7, 30}));
}

TEST_F(Reminders, TheChannelIsNamedAfterTheProductAndRegisteredOnce) {
  const auto channel = NotificationService::GetAndroidChannel();
  EXPECT_EQ(channel.id, "longshotchannel");
  EXPECT_EQ(channel.name, "LongshotChannel");
  EXPECT_EQ(channel.description, "Longshot notifications");
  EXPECT_EQ(static_cast<int>(channel.importance), 3);
  EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration);
  EXPECT_TRUE(channel.vibrationPattern.empty());
  EXPECT_EQ(channel.lockScreenVisibility, 0);

  // Starts from an empty list so that the count below is exact: five reminders from Initialize and
  // one from CreateNotification.
  NotificationService::CancelAll();
  NotificationService::Initialize();
  NotificationService::CreateNotification("a", "b", DateTime::Now().AddDays(2));
  const auto channels = LocalNotifications::GetNotificationChannels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0], channel);
  EXPECT_EQ(LocalNotifications::ScheduledNotifications().size(), 6u);

  // Found by its id, it is not registered again: a setting changed on the device stays.
  auto changed = channel;
  // The id stays the same, so registering this copy replaces the channel's record instead of
  // adding a second one.
  changed.description = "renamed by the player's device";
  LocalNotifications::RegisterNotificationChannel(changed);
  NotificationService::Initialize();
  ASSERT_EQ(LocalNotifications::GetNotificationChannels().size(), 1u);
  EXPECT_EQ(LocalNotifications::GetNotificationChannels()[0].description, "renamed by the player's device");
}

}  // namespace
