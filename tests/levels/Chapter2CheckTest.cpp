// The level checker on what must move for a city level to play on: a guard dog with no
// round to patrol, and a passing truck that nothing sets driving or whose road misses the
// gate that completes its step. Each case builds a small scene and reads the lines that
// name the dog or the vehicle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelcheck/LevelCheck.h"

using nlohmann::json;

namespace {

json Point(const std::string& name, std::vector<float> at) { return {{"name", name}, {"position", at}}; }

// Makes a path object whose children P0, P1 and so on are its points in order. Its id is what a
// mover's pathsParent refers to. Starting from an explicit array keeps the children an array even
// without any points, where a default value would be null.
json Road(const std::string& id, std::vector<std::vector<float>> points) {
  json children = json::array();
  for (size_t i = 0; i < points.size(); ++i) children.push_back(Point("P" + std::to_string(i), points[i]));
  return {{"id", id}, {"name", id}, {"children", children}};
}

// The patrol component goes in as it is given, so a case can hand over one with a path, one
// without, or a component of a different type altogether.
json Dog(const json& patrol) {
  return {{"name", "Dog"}, {"tag", "Dog"}, {"position", {0, 0, 20}},
          {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "DogController"}}, patrol}}};
}

// A truck on `road` (if any) that step 1 waits for, and optionally a step that starts it.
json Truck(bool withRoad, bool autoMove) {
  json mover = {{"type", "EnemyMovementController"}, {"speed", 7}, {"autoMove", autoMove}, {"autoRestart", false},
                {"notAdjustWithTerrain", true}};
  // Without a road the key is left out altogether, instead of being present and empty.
  if (withRoad) mover["pathsParent"] = {{"ref", "road"}};
  return {{"id", "truck"}, {"name", "Truck"}, {"tag", "Enemy"}, {"position", {40, 0, 50}},
          {"components", {{{"type", "BoxCollider"}, {"size", {2, 2.2, 4.5}}},
                          {{"type", "VehicleController"}, {"isKillable", false}},
                          mover,
                          {{"type", "ActionCompleter"}, {"actionIndex", 1}}}}};
}

// The trigger box is centred on the given point and reaches 5 to each side in x and 1 in z. At
// (-20, 0, 50) it covers x from -25 to -15 and z from 49 to 51.
json Gate(std::vector<float> at) {
  return {{"name", "Gate"}, {"position", at},
          {"components", {{{"type", "BoxCollider"}, {"size", {10, 4, 2}}, {"isTrigger", true}}, {{"type", "MoveTrigger"}}}}};
}

// Refers to the mover by the id "truck", so a scene that includes this step needs the truck as
// well.
json WaitStep() {
  return {{"name", "Step1"}, {"position", {0, 0, 30}},
          {"components", {{{"type", "BoxCollider"}, {"size", {8, 4, 2}}, {"isTrigger", true}},
                          {{"type", "WaitMoveAction"}, {"index", 1}, {"enemyMovementController", {{"ref", "truck"}}}}}}};
}

// The checker's lines about `what` ("dog '", "vehicle '").
std::vector<std::string> LinesAbout(std::vector<json> list, const std::string& what) {
  // The vector turns into a single JSON array, which is then wrapped under "objects" as in a level
  // file.
  const json objects = list;
  std::vector<std::string> found;
  // Keeps only the lines that contain the given text. These scenes have no player or ally, and
  // whatever else the checker says about them must not disturb the counts.
  for (const std::string& line : game::LevelCheck::CheckDocument({{"objects", objects}}, "City.json"))
    if (line.find(what) != std::string::npos) found.push_back(line);
  return found;
}

// Goes through four dogs: a patrol component without a path, no patrol component, a path of one
// point and a path of two. Only the last passes, which puts the limit between one and two points.
TEST(CityLevelCheck, ADogNeedsARoundOfTwoPointsOrMore) {
  const auto none = LinesAbout({Dog({{"type", "DogMovementController"}})}, "dog '");
  ASSERT_EQ(1u, none.size());
  EXPECT_EQ("City.json: dog 'Dog': no path to patrol (its DogMovementController needs a pathsParent with two points "
            "or more)",
            none[0]);
  EXPECT_EQ(1u, LinesAbout({Dog({{"type", "BoxCollider"}})}, "dog '").size()) << "no patrol component at all";
  EXPECT_EQ(1u, LinesAbout({Road("round", {{0, 0, 20}}),
                            Dog({{"type", "DogMovementController"}, {"pathsParent", {{"ref", "round"}}}})},
                           "dog '")
                    .size())
      << "one point is no round";
  EXPECT_TRUE(LinesAbout({Road("round", {{0, 0, 20}, {6, 0, 20}}),
                          Dog({{"type", "DogMovementController"}, {"pathsParent", {{"ref", "round"}}}})},
                         "dog '")
                  .empty());
}

TEST(CityLevelCheck, APassingTruckIsStartedAndDrivesIntoAGate) {
  // The road runs from x = 10 to x = -30 at z = 50, so it passes right through a gate at (-20, 0,
  // 50).
  const json road = Road("road", {{10, 0, 50}, {-30, 0, 50}});
  EXPECT_TRUE(LinesAbout({road, Truck(true, false), Gate({-20, 0, 50}), WaitStep()}, "vehicle '").empty())
      << "started by its step, through the gate: sound, and no aim is asked of it";

  // Only the gate has moved. It now covers z from 79 to 81, while the road stays at z = 50 and
  // misses it.
  const auto missed = LinesAbout({road, Truck(true, false), Gate({-20, 0, 80}), WaitStep()}, "vehicle '");
  ASSERT_EQ(1u, missed.size());
  EXPECT_EQ("City.json: vehicle 'Truck' (step 1): its road never reaches a MoveTrigger: its step never completes",
            missed[0]);

  // The gate is back on the road, but the step is missing and autoMove is off, so only the start
  // is wanting. With autoMove on, in the last check of this group, the same scene passes.
  const auto idle = LinesAbout({road, Truck(true, false), Gate({-20, 0, 50})}, "vehicle '");
  ASSERT_EQ(1u, idle.size());
  EXPECT_NE(std::string::npos, idle[0].find("nothing sets it driving")) << idle[0];
  EXPECT_TRUE(LinesAbout({road, Truck(true, true), Gate({-20, 0, 50})}, "vehicle '").empty()) << "it drives off by itself";

  // The step would start this truck, so the missing road is what is left to report. The count of
  // one also shows that the checker does not add a second line about the gate.
  const auto roadless = LinesAbout({Truck(false, false), Gate({-20, 0, 50}), WaitStep()}, "vehicle '");
  ASSERT_EQ(1u, roadless.size());
  EXPECT_NE(std::string::npos, roadless[0].find("no road to drive")) << roadless[0];
}

}  // namespace
