/*
 * Stores notification channels and the schedule in two SQLite tables and prints what has fallen
 * due. The public calls other than DeliverDue first pass through DeliverOnFirstUse, so overdue
 * entries are printed before the schedule is read or changed. The SQL then runs as a callback
 * inside WithDatabase, which creates the tables, may run the callback a second time after a
 * recovery, and reports failure on stderr. Callbacks therefore have to reset whatever they fill.
 */
#include "platform/notifications/LocalNotifications.h"

#include <sqlite3.h>

#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/JsonSerializer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlStatement.h"

namespace platform {

// A key absent from the stored JSON takes the default-constructed field's value, so settings saved
// before a field was added still load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationChannel, id, name, description, importance, canBypassDnd,
                                                canShowBadge, enableLights, enableVibration, vibrationPattern,
                                                lockScreenVisibility)

namespace {

// AUTOINCREMENT hands out ids from 1 and does not reuse those of deleted rows, which leaves 0 free
// to mean "not stored".
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_channels (id TEXT PRIMARY KEY NOT NULL, settings TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL,"
    "  fire_time INTEGER NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, grp TEXT NOT NULL,"
    "  repeat_seconds INTEGER NOT NULL)";

// Runs `operation` on the open database with the tables in place; when the file turns out
// to be damaged it is set aside (see PrefsDatabase) and the operation runs once more.
template <class Operation> bool WithDatabase(const char* what, Operation&& operation) {
  PrefsDatabase& db = PlayerPrefs::Database();
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The schema runs on every attempt because a database that has just been recovered may lack
    // the tables. The handle is asked for anew for the same reason: recovery may have replaced it.
    const bool ok = sqlite3_exec(db.handle(), kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && operation(db.handle());
    if (ok) return true;
    if (!db.RecoverFrom(sqlite3_errcode(db.handle()))) break;
  }
  std::cerr << "notifications: " << db.file().string() << ": cannot " << what << " (" << db.lastError() << ")\n";
  return false;
}

// `first` is the column of the title, and the rest follow in the order of Select's column list:
// with 2, the fire time is column 4 and the repeat interval column 8. Change both together.
Notification ReadNotification(const SqlStatement& row, int first) {
  Notification n;
  n.title = row.ColumnText(first);
  n.text = row.ColumnText(first + 1);
  n.fireTime = DateTime::FromUnixSeconds(row.ColumnInt(first + 2));
  n.smallIcon = row.ColumnText(first + 3);
  n.largeIcon = row.ColumnText(first + 4);
  n.group = row.ColumnText(first + 5);
  n.repeatIntervalSeconds = row.ColumnInt(first + 6);
  return n;
}

// A non-empty `where` must contain ?1, which receives `bound`; an empty one ignores it. `ok` tells
// a failed read from a schedule with no matching rows.
std::vector<ScheduledNotification> Select(sqlite3* db, std::string_view where, int64_t bound, bool& ok) {
  std::vector<ScheduledNotification> found;
  SqlStatement select(db,
                      std::string("SELECT id, channel, title, body, fire_time, small_icon, large_icon, grp, "
                                  "repeat_seconds FROM notifications ") +
                          std::string(where) + " ORDER BY fire_time, id");
  if (!where.empty()) select.Bind(1, bound);
  while (select.Step()) found.push_back({select.ColumnInt(0), select.ColumnText(1), ReadNotification(select, 2)});
  ok = !select.failed();
  return found;
}

// Notifications that fell due while the game was closed are shown once per run (and
// again whenever the data directory changes), before anything else touches the schedule.
int gDeliveredRevision = -1;

void DeliverOnFirstUse() {
  if (gDeliveredRevision != DataDirectory::revision()) LocalNotifications::DeliverDue();
}

}  // namespace

std::vector<NotificationChannel> LocalNotifications::GetNotificationChannels() {
  DeliverOnFirstUse();
  std::vector<NotificationChannel> channels;
  WithDatabase("read the notification channels", [&](sqlite3* db) {
    // A first attempt may have read some rows before failing; without this they would appear
    // twice.
    channels.clear();
    SqlStatement select(db, "SELECT settings FROM notification_channels ORDER BY rowid");
    while (select.Step()) channels.push_back(JsonSerializer::FromJson<NotificationChannel>(select.ColumnText(0)));
    return !select.failed();
  });
  return channels;
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  DeliverOnFirstUse();
  WithDatabase("register a notification channel", [&](sqlite3* db) {
    // REPLACE deletes the old row and inserts a new one, so a channel registered again moves to
    // the end of the list read by rowid.
    SqlStatement insert(db, "INSERT OR REPLACE INTO notification_channels(id, settings) VALUES(?1, ?2)");
    insert.Bind(1, channel.id).Bind(2, JsonSerializer::ToJson(channel));
    return insert.Run();
  });
}

// A fire time already past is not shown here: delivery ran before the insert, so the entry waits
// for the next DeliverDue.
int64_t LocalNotifications::SendNotification(const Notification& n, const std::string& channelId) {
  DeliverOnFirstUse();
  int64_t id = 0;
  WithDatabase("schedule a notification", [&](sqlite3* db) {
    SqlStatement insert(db,
                        "INSERT INTO notifications(channel, title, body, fire_time, small_icon, large_icon, grp, "
                        "repeat_seconds) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.Bind(1, channelId).Bind(2, n.title).Bind(3, n.text).Bind(4, n.fireTime.unixSeconds());
    insert.Bind(5, n.smallIcon).Bind(6, n.largeIcon).Bind(7, n.group).Bind(8, n.repeatIntervalSeconds);
    if (!insert.Run()) return false;
    id = sqlite3_last_insert_rowid(db);
    return true;
  });
  return id;
}

// Entries already due at the first use are still printed, since delivery comes before the delete.
void LocalNotifications::CancelAllNotifications() {
  DeliverOnFirstUse();
  WithDatabase("cancel the notifications", [](sqlite3* db) {
    SqlStatement remove(db, "DELETE FROM notifications");
    return remove.Run();
  });
}

std::vector<ScheduledNotification> LocalNotifications::ScheduledNotifications() {
  DeliverOnFirstUse();
  std::vector<ScheduledNotification> found;
  WithDatabase("read the notification schedule", [&](sqlite3* db) {
    bool ok = false;
    found = Select(db, "", 0, ok);
    return ok;
  });
  return found;
}

int LocalNotifications::DeliverDue(DateTime now) {
  // Marked before the work, so an explicit early call counts as the first use and a failed
  // delivery is not retried by every later call.
  gDeliveredRevision = DataDirectory::revision();
  int shown = 0;
  WithDatabase("deliver the notifications due", [&](sqlite3* db) {
    bool ok = false;
    const auto due = Select(db, "WHERE fire_time <= ?1", now.unixSeconds(), ok);
    if (!ok) return false;
    // Keep this condition and time equal to the select's: a wider one would drop entries that were
    // never printed. At 1000, entries for 900 and 1000 go and 1001 stays.
    SqlStatement remove(db, "DELETE FROM notifications WHERE fire_time <= ?1");
    remove.Bind(1, now.unixSeconds());
    if (!remove.Run()) return false;
    // Shown only once they have left the schedule, so none is shown twice.
    for (const ScheduledNotification& s : due)
      std::cout << "notification: " << s.notification.title << ": " << s.notification.text << "\n";
    shown = static_cast<int>(due.size());
    std::cout.flush();
    return true;
  });
  return shown;
}

}  // namespace platform
