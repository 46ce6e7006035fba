/*
 * Schedules a series of local notifications on a channel derived from the product name. Initialize
 * fills in a strategy and hands it to CreateFromStrategy, which clears earlier notifications if
 * asked and then calls CreateNotification once per delay. Scheduling and cancelling both make sure
 * first that the channel is registered.
 */
#include "storage/NotificationService.h"

#include <algorithm>
#include <cctype>

#include "platform/prefs/Application.h"

namespace game {

using platform::LocalNotifications;

platform::NotificationChannel NotificationService::GetAndroidChannel() {
  const std::string product(platform::Application::productName);
  std::string lower = product;
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  platform::NotificationChannel channel;
  channel.id = lower + "channel";
  channel.name = product + "Channel";
  channel.description = product + " notifications";
  channel.importance = platform::Importance::Default;
  return channel;
}

void NotificationService::RegisterChannelIfMissing() {
  const platform::NotificationChannel channel = GetAndroidChannel();
  const auto channels = LocalNotifications::GetNotificationChannels();
  // Channels are matched by id alone, so one already registered under this id is left as it
  // stands.
  const bool registered = std::any_of(channels.begin(), channels.end(),
                                      [&](const platform::NotificationChannel& c) { return c.id == channel.id; });
  if (!registered) LocalNotifications::RegisterNotificationChannel(channel);
}

void NotificationService::Initialize() {
  NotificationStrategy strategy;
  strategy.Type = NotificationStrategyTypes::MIXED;
  strategy.CancelExisting = true;
  strategy.Title = "New levels unlocked";
  strategy.Text = "Don't get spotted by the enemies.";
  CreateFromStrategy(strategy);
}

void NotificationService::CreateFromStrategy(const NotificationStrategy& notificationStrategy) {
  RegisterChannelIfMissing();
  // Cancelling must come before the loop, or it would wipe the new series too.
  if (notificationStrategy.CancelExisting) CancelAll();
  // One clock reading serves the whole series, so every delay counts from the same moment.
  const platform::DateTime now = platform::DateTime::Now();
  for (const int days : DelaysInDays(notificationStrategy.Type))
    CreateNotification(notificationStrategy.Title, notificationStrategy.Text, now.AddDays(days));
}

void NotificationService::CreateNotification(const std::string& title, const std::string& text,
                                             platform::DateTime sendTime) {
  RegisterChannelIfMissing();
  platform::Notification notification;
  notification.title = title;
  notification.text = text;
  notification.fireTime = sendTime;
  LocalNotifications::SendNotification(notification, GetAndroidChannel().id);
}

void NotificationService::CancelAll() {
  RegisterChannelIfMissing();
  LocalNotifications::CancelAllNotifications();
}

}  // namespace game
