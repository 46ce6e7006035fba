/*
 * Checks the analytics log by sending events through the static Analytics calls and reading the
 * file back. Each test points the data directory at a fresh temporary folder, so the log starts
 * out absent and is removed with the folder. One test parses the lines written; the other blocks
 * the log's path and counts the complaints.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"
#include "platform/prefs/DataDirectory.h"

using platform::Analytics;

namespace {

class AnalyticsLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the path has to sit in a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-analytics-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    platform::DataDirectory::Set(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    // parse() throws on anything but whole JSON, so an event broken over two lines fails the test
    // here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  std::filesystem::path dir_;
};

TEST_F(AnalyticsLog, EventsAreAppendedAsJsonLinesWithATimestamp) {
  Analytics::GameStarted("7");
  Analytics::GameFinished(false, 0, "7");
  Analytics::GameStarted("8\"\n");  // odd text stays one line of valid JSON
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "game_started");
  EXPECT_EQ(lines[0]["level"], "7");
  EXPECT_EQ(lines[1]["event"], "game_finished");
  EXPECT_EQ(lines[1]["completed"], false);
  EXPECT_EQ(lines[1]["score"], 0);
  EXPECT_EQ(lines[1]["level"], "7");
  EXPECT_EQ(lines[2]["level"], "8\"\n");
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso)) << line;
}

TEST_F(AnalyticsLog, AnUnwritableLogSaysSoOnceAndTheGameGoesOn) {
  std::filesystem::create_directory(dir_ / "analytics.jsonl");  // a folder where the file should be
  ::testing::internal::CaptureStderr();
  Analytics::GameStarted("1");
  Analytics::GameStarted("2");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // Each message ends in a newline, so one newline for two events means the second stayed quiet.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("analytics.jsonl"), std::string::npos) << errors;
}

}  // namespace
