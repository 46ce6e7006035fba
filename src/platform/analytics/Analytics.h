#pragma once
// The game's analytics events, appended one JSON object per line to
// `<data dir>/analytics.jsonl`, each with the time it happened (UTC, ISO 8601):
//
//   {"event":"game_started","level":"7","time":"2025-03-01T10:15:00Z"}
//   {"event":"game_finished","completed":false,"score":0,"level":"7","time":"..."}
//
// Levels are the decimal text the game reports. Each line is flushed when written, so a
// crash loses nothing already reported. A log that cannot be written prints one line on
// stderr (once per data directory) and the game carries on.
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Analytics {
 public:
  Analytics() = delete;

  static void GameStarted(std::string_view level);
  static void GameFinished(bool levelCompleted, int score, std::string_view level);
  // Any other event: `fields` (an object) gains "event" and "time".
  static void Log(std::string_view event, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace platform
