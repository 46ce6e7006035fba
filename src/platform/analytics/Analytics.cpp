/*
 * Appends game events to a log file in the data directory, one JSON object per line. The public
 * events build their fields and pass them to Log, which adds the name and UTC time and reopens the
 * file on each call.
 */
#include "platform/analytics/Analytics.h"

#include <ctime>
#include <fstream>
#include <iostream>

#include "platform/prefs/DataDirectory.h"

namespace platform {
namespace {

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The revision of the data directory whose log last failed, so a broken folder reports once.
int gFailedRevision = -1;

}  // namespace

void Analytics::Log(std::string_view event, nlohmann::json fields) {
  if (!fields.is_object()) fields = nlohmann::json::object();
  nlohmann::json line = {{"event", event}};
  // Fields may overwrite "event", but not "time", which is set afterwards.
  line.update(fields);
  line["time"] = UtcNow();

  const auto file = DataDirectory::Get() / "analytics.jsonl";
  std::ofstream out(file, std::ios::app);
  // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced instead of making dump
  // throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out && gFailedRevision != DataDirectory::revision()) {
    gFailedRevision = DataDirectory::revision();
    std::cerr << "analytics: cannot write " << file.string() << "; events are not logged\n";
  }
}

void Analytics::GameStarted(std::string_view level) { Log("game_started", {{"level", level}}); }

void Analytics::GameFinished(bool levelCompleted, int score, std::string_view level) {
  Log("game_finished", {{"completed", levelCompleted}, {"score", score}, {"level", level}});
}

}  // namespace platform
