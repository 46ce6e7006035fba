#pragma once
// The game's re-engagement reminders, replaced by a fresh series each time the loading
// scene starts, on one channel named after the product.
#include <string>

#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/DateTime.h"
#include "storage/NotificationStrategy.h"

namespace game {

class NotificationService {
 public:
  NotificationService() = delete;

  // MIXED, cancelling earlier ones: "New levels unlocked" / "Don't get spotted by the enemies."
  static void Initialize();
  static void CreateFromStrategy(const NotificationStrategy& notificationStrategy);
  static void CreateNotification(const std::string& title, const std::string& text, platform::DateTime sendTime);
  static void CancelAll();
  // id "<product in lower case>channel", name "<product>Channel",
  // description "<product> notifications", default importance, everything else off.
  static platform::NotificationChannel GetAndroidChannel();

 private:
  static void RegisterChannelIfMissing();
};

}  // namespace game
