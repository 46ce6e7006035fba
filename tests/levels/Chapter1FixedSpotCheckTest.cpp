// The level checker on a fixed-position level: the player has no path and shoots from
// where he lies, turned to the pivot 30 m ahead of the ally; a target of a step without
// a firing spot that he cannot turn to is named, and a level whose player walks is left
// to the firing-spot checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelcheck/LevelCheck.h"

using nlohmann::json;

namespace {

json Point(const std::string& name, std::vector<float> at) { return {{"name", name}, {"position", at}}; }

// Builds the target of step 1. Its actionIndex of 1 matches the index of Step1's ShootAction, and
// the bust child sits 1.3 above the feet.
json MakeLookout(std::vector<float> at) {
  return {{"name", "Lookout"}, {"tag", "Enemy"}, {"position", at},
          {"components", {{{"type", "ActionCompleter"}, {"actionIndex", 1}, {"isGoodTarget", true}}}},
          {"children", {{{"name", "Bust"}, {"position", {0, 1.3, 0}}, {"components", {{{"type", "BustReference"}}}}}}}};
}

// SetUp builds a fresh level document for each test, which edits it and then calls Check. The
// order of the objects matters: the tests reach the lookout as the last entry and the player as
// entry 4.
class FixedSpotCheck : public ::testing::Test {
 protected:
  // The ally walks along x = 2 from z = 10 to z = 60 and so crosses Step1's trigger, which spans x
  // -2 to 6 and z 39 to 41. The player's movement component has no pathsParent, which is what
  // makes this a fixed-position level.
  void SetUp() override {
    level = {{"objects",
              {{{"name", "Route"}, {"components", {{{"type", "BezierPath"}, {"points", {{0, 0, -10}, {0, 0, 60}, {0, 0, 160}}}}}}},
               {{"name", "Pivot"}, {"components", {{{"type", "PivotCamera"}, {"notAdjustWithTerrain", true}}}}},
               {{"id", "allyPath"}, {"name", "AllyPath"}, {"children", {Point("A", {2, 0, 30}), Point("B", {2, 0, 60})}}},
               {{"name", "Ally"}, {"position", {2, 0, 10}},
                {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}},
                                {{"type", "AllyMovementController"}, {"speed", 2}, {"pathsParent", {{"ref", "allyPath"}}},
                                 {"notAdjustWithTerrain", true}},
                                {{"type", "AllyController"}}}}},
               {{"name", "Player"}, {"position", {0, 8, 0}},
                {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}}, {{"type", "PlayerMovementController"}},
                                {{"type", "PlayerController"}}}}},
               {{"name", "Step1"}, {"layer", "CharacterTrigger"}, {"position", {2, 1, 40}},
                {"components", {{{"type", "BoxCollider"}, {"size", {8, 4, 2}}, {"isTrigger", true}},
                                {{"type", "ShootAction"}, {"index", 1}}}}},
               MakeLookout({-6, 0, 70})}}};
  }
  // Valid only while the lookout is the last object, so a test must use it before it appends
  // anything.
  json& Lookout() { return level["objects"].back(); }
  std::vector<std::string> Check() { return game::LevelCheck::CheckDocument(level, "Night.json"); }

  json level;
};

TEST_F(FixedSpotCheck, ATargetWithinHisTurnIsSound) {
  const auto lines = Check();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(FixedSpotCheck, ATargetHeCannotTurnToIsNamed) {
  // Seen from the player at the origin, this is about 53 degrees to the right of straight ahead
  // (60 across, 45 forward), while the default place is about 5 degrees to the left.
  Lookout()["position"] = {60, 0, 45};
  const auto lines = Check();
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find("Night.json: step 1 ('Step1'): target 'Lookout' is out of the aim of the "
                                             "player at his fixed spot"))
      << lines[0];
}

TEST_F(FixedSpotCheck, APlayerWhoWalksIsLeftToTheFiringSpotChecks) {
  // The same target that is out of aim in the test above, so only the player's new path can
  // account for the empty result.
  Lookout()["position"] = {60, 0, 45};
  level["objects"].push_back({{"id", "playerPath"}, {"name", "PlayerPath"}, {"children", {Point("A", {0, 8, 20})}}});
  // Entry 4 is the player and its component 1 the PlayerMovementController. Appending the path at
  // the end left these positions unchanged.
  level["objects"][4]["components"][1]["pathsParent"] = {{"ref", "playerPath"}};
  level["objects"][4]["components"][1]["notAdjustWithTerrain"] = true;
  EXPECT_TRUE(Check().empty());
}

}  // namespace
