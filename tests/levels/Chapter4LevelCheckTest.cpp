// The level checker on a barrel distraction: a step's drum among two guards that its blast
// sends running. Each case breaks one thing and expects the one line that names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/resources/SceneBuilder.h"
#include "tools/levelcheck/LevelCheckParts.h"

using nlohmann::json;

namespace {

// Builds small scenes from JSON written in the test and compares the checker's findings with a
// table. Guard and Drum make the objects, and Check builds them into a fresh scene and returns the
// problems found. The whole list is compared, so an extra line fails a case as surely as a missing
// one. A guard's path is a reference to the id "run", so kRun has to be among the objects.
json Guard(const std::string& name, std::vector<float> at, bool withPath = true) {
  json mover = {{"type", "EnemyMovementController"}, {"speed", 2}, {"autoMove", false}};
  if (withPath) mover["pathsParent"] = {{"ref", "run"}};
  return {{"name", name}, {"tag", "Enemy"}, {"position", at},
          {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}}, mover, {{"type", "ActionDiversion"}}}}};
}

// The drum stands at (0, 0, 40), the point the guards' distances are measured from. Without
// isTarget it has no ActionCompleter, so no step waits for it.
json Drum(float radius, bool isTarget = true) {
  json components = {{{"type", "BarrelController"}, {"radius", radius}}};
  if (isTarget) components.push_back({{"type", "ActionCompleter"}, {"actionIndex", 1}, {"isGoodTarget", true}});
  return {{"name", "Drum"}, {"tag", "Barrel"}, {"position", {0, 0, 40}}, {"components", components}};
}

game::levelcheck::Problems Check(const json& objects) {
  platform::Scene scene("Distraction");
  platform::SceneBuilder(scene, "depot.json").Build({{"objects", objects}});
  game::levelcheck::Problems problems;
  game::levelcheck::CheckDiversions(scene, "depot.json", problems);
  return problems;
}

const json kRun = {{"id", "run"}, {"name", "Run"}, {"children", {{{"name", "A"}, {"position", {20, 0, 60}}}}}};

TEST(Chapter4LevelCheck, BarrelDistractions) {
  struct Case {
    const char* what;
    json objects;
    std::vector<std::string> expected;
  };
  json noCollider = Guard("Left", {2, 0, 42});
  // Index 0 is the CapsuleCollider only because Guard lists it first; another order there would
  // remove the wrong component.
  noCollider["components"].erase(0);
  // Left at (2, 0, 42) is about 2.8 m from the drum, inside a radius of 6. At (5, 0, 42) he is
  // about 5.4 m away, and his 0.3 m collider does not bring him within 3. At 3.2 m it does, since
  // its edge is at 2.9. In the last case Right is still in reach, so only Left is reported and not
  // the drum.
  const std::vector<Case> cases = {
      {"a drum among two guards with somewhere to run", {kRun, Drum(6), Guard("Left", {2, 0, 42}), Guard("Right", {-3, 0, 41})}, {}},
      {"the blast falls short of both",
       {kRun, Drum(3), Guard("Left", {5, 0, 42}), Guard("Right", {-4, 0, 44})},
       {"depot.json: object 'Drum': its blast (radius 3 m) reaches no soldier or dog with an ActionDiversion: it diverts nobody"}},
      {"a collider's reach counts, not only its centre", {kRun, Drum(3), Guard("Left", {3.2f, 0, 40})}, {}},
      {"a drum no step waits for may stand alone", {kRun, Drum(6, false)}, {}},
      {"a drone's burst (no blast) diverts nobody by design", {kRun, Drum(0)}, {}},
      {"a diverted guard with no path",
       {kRun, Drum(6), Guard("Left", {2, 0, 42}, false)},
       {"depot.json: object 'Left': its ActionDiversion has no path to run along"}},
      {"a diverted guard the blast cannot find",
       {kRun, Drum(6), noCollider, Guard("Right", {-3, 0, 41})},
       {"depot.json: object 'Left': its ActionDiversion has no collider on its own object, so no blast finds it"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Check(c.objects)) << c.what;
}

}  // namespace
