#pragma once
// The device's local notifications: channels, notifications sent for a time on a
// channel, cancel all. The schedule and the channels are kept in the preference database
// (tables of their own beside the preferences), so they outlive the process as a phone's
// would. On a desktop nothing pops up while the game runs; a notification that fell due
// while the game was closed is shown on the next start as one line on standard output
// ("notification: <title>: <text>") and then leaves the schedule. That happens on the
// first use of the service in a run, or earlier when the application calls DeliverDue().
#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/DateTime.h"

namespace platform {

enum class Importance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<int64_t> vibrationPattern;
  int32_t lockScreenVisibility = 0;
  bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
  std::string title;
  std::string text;
  DateTime fireTime;
  // Presentation settings the game leaves empty.
  std::string smallIcon;
  std::string largeIcon;
  std::string group;
  int64_t repeatIntervalSeconds = 0;
};

struct ScheduledNotification {
  int64_t id = 0;
  std::string channelId;
  Notification notification;
};

class LocalNotifications {
 public:
  LocalNotifications() = delete;

  static std::vector<NotificationChannel> GetNotificationChannels();
  // Registers `channel`, replacing a channel of the same id.
  static void RegisterNotificationChannel(const NotificationChannel& channel);
  // Schedules `notification` on the channel; returns its id (0 when it could not be stored).
  static int64_t SendNotification(const Notification& notification, const std::string& channelId);
  // Cancels every notification of the application, scheduled or shown.
  static void CancelAllNotifications();
  // The notifications still waiting, earliest first.
  static std::vector<ScheduledNotification> ScheduledNotifications();

  // Shows (one line on stdout each) and removes every notification due at `now`.
  static int DeliverDue(DateTime now = DateTime::Now());
};

}  // namespace platform
