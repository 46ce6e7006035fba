// The level checker on hostages and searchlights a level author can get wrong: a hostage
// nobody holds, a holder without a hostage, a searchlight with no gun above it, and a
// searchlight step whose angle the sweep never reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/SceneBuilder.h"
#include "tools/levelcheck/LevelCheckParts.h"

using nlohmann::json;

namespace {

std::vector<std::string> Check(const std::vector<json>& objects) {
  platform::Engine engine;
  platform::Scene scene("Check");
  json document = json::object();
  document["objects"] = objects;
  platform::SceneBuilder(scene, "Test.json").Build(document);
  game::levelcheck::Problems problems;
  game::levelcheck::CheckCaptives(scene, "Test.json", problems);
  return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

json Holder(const std::string& hostage) {
  json holder = {{"name", "Holder"}, {"prefab", "Prefabs/Characters/HostageHolder"}};
  if (!hostage.empty()) holder["overrides"] = {{{"type", "TakeHostage"}, {"hostageController", {{"ref", hostage}}}}};
  return holder;
}

json Hostage() { return {{"id", "hostage"}, {"name", "Hostage"}, {"prefab", "Prefabs/Characters/Hostage"}}; }

TEST(LevelCheckHostages, AHeldHostageIsSoundAndEachHalfAloneIsNamed) {
  EXPECT_TRUE(Check({Holder("hostage"), Hostage()}).empty()) << Lines(Check({Holder("hostage"), Hostage()}));

  const auto alone = Check({Hostage()});
  ASSERT_EQ(1u, alone.size()) << Lines(alone);
  EXPECT_EQ("Test.json: object 'Hostage': no soldier holds this hostage (no TakeHostage names him): nothing frees him "
            "or threatens him",
            alone[0]);

  const auto empty = Check({Holder("")});
  ASSERT_EQ(1u, empty.size()) << Lines(empty);
  EXPECT_EQ("Test.json: object 'Holder': TakeHostage holds no hostage (hostageController is not set)", empty[0]);
}

// A soldier's gun with a searchlight whose pivot starts at `start` degrees and turns by
// `turn`, marked for step 3, and that step waiting for the light at `wanted` degrees.
std::vector<json> SweepLevel(float start, float turn, float wanted, bool withGun = true) {
  json gun = {{"name", "Gunner"},
              {"components", {{{"type", "ActionCompleter"}, {"actionIndex", 3}}}},
              {"children",
               {{{"name", "Pivot"},
                 {"rotation", {0, 0, start}},
                 {"children",
                  {{{"name", "Light"},
                    {"components", {{{"type", "SpotLightController"}, {"duration", 3}, {"targetRotation", {0, 0, turn}}}}}}}}}}}};
  if (withGun) gun["components"].push_back({{"type", "EnemyShootController"}});
  json step = {{"name", "Step3"}, {"components", {{{"type", "MoveSpotLightAction"}, {"index", 3}, {"targetRotation", {0, 0, wanted}}}}}};
  return {gun, step};
}

TEST(LevelCheckSearchlights, AStepAngleTheSweepNeverReachesIsNamed) {
  const struct {
    float start, turn, wanted;
    const char* expected;  // nullptr: sound
  } cases[] = {
      {0, 90, 45, nullptr},
      {0, 90, 90.8f, nullptr},  // within the light's one degree
      {0, -60, -30, nullptr},
      {330, 60, 10, nullptr},   // a start above 180 reads as -30
      {330, 60, 350, nullptr},  // and so does a wanted 350
      {0, 90, 120, "the searchlight 'Gunner/Pivot/Light' sweeps from 0\xC2\xB0 to 90\xC2\xB0 and never points at the "
                   "step's 120\xC2\xB0: the step never completes"},
      {330, 60, 45, "sweeps from -30\xC2\xB0 to 30\xC2\xB0 and never points at the step's 45\xC2\xB0"},
      {0, 0, 20, "sweeps from 0\xC2\xB0 to 0\xC2\xB0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.turn) + " for " + std::to_string(c.wanted));
    const auto lines = Check(SweepLevel(c.start, c.turn, c.wanted));
    if (!c.expected) {
      EXPECT_TRUE(lines.empty()) << Lines(lines);
      continue;
    }
    ASSERT_EQ(1u, lines.size()) << Lines(lines);
    EXPECT_EQ(0u, lines[0].rfind("Test.json: step 3 ('Step3'): ", 0)) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find(c.expected)) << lines[0];
  }
}

TEST(LevelCheckSearchlights, ALightWithoutAGunAboveItIsNamedAndTheTemplateIsSound) {
  const auto lines = Check(SweepLevel(0, 90, 45, false));
  ASSERT_EQ(1u, lines.size()) << Lines(lines);
  EXPECT_EQ("Test.json: object 'Gunner/Pivot/Light': no soldier's gun (EnemyShootController) above the searchlight: a "
            "catch fires nothing",
            lines[0]);
  const json searchlight = {{"name", "Searchlight"}, {"prefab", "Prefabs/Level/Searchlight"}};
  EXPECT_TRUE(Check({searchlight}).empty()) << Lines(Check({searchlight}));
}

}  // namespace
