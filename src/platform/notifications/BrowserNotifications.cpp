// Local notifications in a browser tab: a page cannot wake a closed tab to remind the
// player, so nothing is scheduled and nothing is shown. The first request of a run says so
// in one line on the console; channels are still kept for the run, so the game's
// register-once logic behaves as on a phone. (The browser build compiles this file in
// place of LocalNotifications.cpp.)
#if defined(__EMSCRIPTEN__)
#include <algorithm>
#include <iostream>

#include "platform/notifications/LocalNotifications.h"

namespace platform {
namespace {

std::vector<NotificationChannel>& Channels() {
  static std::vector<NotificationChannel> channels;
  return channels;
}

void SayOnce() {
  static bool said = false;
  if (said) return;
  said = true;
  std::cout << "notifications: a browser tab cannot show reminders; none are scheduled" << std::endl;
}

}  // namespace

std::vector<NotificationChannel> LocalNotifications::GetNotificationChannels() { return Channels(); }

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto& channels = Channels();
  const auto same = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
  if (same != channels.end()) *same = channel;
  else channels.push_back(channel);
}

int64_t LocalNotifications::SendNotification(const Notification&, const std::string&) {
  SayOnce();
  return 0;
}

void LocalNotifications::CancelAllNotifications() { SayOnce(); }

std::vector<ScheduledNotification> LocalNotifications::ScheduledNotifications() { return {}; }

int LocalNotifications::DeliverDue(DateTime) { return 0; }

}  // namespace platform
#endif
