// The level checker on a small level built in each test: a straight route, the ally's and
// the player's paths, one shooting step with its firing spot and a guard 35 m beyond the
// spot. Each test breaks one thing and expects the line that names it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelCheckParts.h"

using nlohmann::json;

namespace {

json Box(std::vector<float> size) { return {{"type", "BoxCollider"}, {"size", size}, {"isTrigger", true}}; }
json Point(const std::string& name, std::vector<float> at) { return {{"name", name}, {"position", at}}; }

json Completer(int actionIndex) { return {{"type", "ActionCompleter"}, {"actionIndex", actionIndex}, {"isGoodTarget", true}}; }

// The gate is 6 wide, 4 high and 2 deep around `at`, and the spot is its child at an offset of
// (-2, 0, -7). For a step at (1, 1, 35) the gate spans z 34 to 36, while the spot is centred on
// (-1, 1, 28) and spans z 26.5 to 29.5. Moving a step therefore moves its spot too.
json Step(const std::string& name, int index, std::vector<float> at, bool withSpot = true) {
  json step = {{"name", name}, {"layer", "CharacterTrigger"}, {"position", at},
               {"components", {Box({6, 4, 2}), {{"type", "ShootAction"}, {"index", index}}}}};
  if (withSpot)
    step["children"] = {{{"name", "Spot"}, {"layer", "CharacterTrigger"}, {"position", {-2, 0, -7}},
                         {"components", {Box({3, 4, 3}), {{"type", "PlayerSpot"}}}}}};
  return step;
}

json Guard(const std::string& name, int actionIndex, std::vector<float> at) {
  // nlohmann::json turns a brace list into an object when every item is a pair that starts with a
  // string, and into an array otherwise. The lone BustReference component needs its extra braces
  // for that reason: with one pair fewer, "components" would become an object instead of a list of
  // one.
  return {{"name", name}, {"tag", "Enemy"}, {"position", at},
          {"components", {Completer(actionIndex)}},
          {"children", {{{"name", "Bust"}, {"position", {0, 1.3, 0}}, {"components", {{{"type", "BustReference"}}}}}}}};
}

// `path` is matched to the "id" of the object that holds the points, not to its name: "allyPath"
// is the id of the object named AllyPath. The capsule's radius of 0.3 counts in the expected
// numbers, since a walker touches a spot that begins at z 26.5 when his centre is at 26.2.
json Walker(const std::string& name, const std::string& mover, const std::string& controller,
            const std::string& path, std::vector<float> at) {
  return {{"name", name}, {"position", at},
          {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}},
                          {{"type", mover}, {"speed", 2}, {"pathsParent", {{"ref", path}}}, {"notAdjustWithTerrain", true}},
                          {{"type", controller}}}}};
}

class LevelCheckTest : public ::testing::Test {
 protected:
  // The base level has to pass every check, because the tests count the lines that one change
  // adds. The ally walks along x 1 through the gate (x -2 to 4), and the player along x -1 through
  // the spot (x -2.5 to 0.5). The guard at z 63 stands 35 beyond the spot's centre at z 28.
  void SetUp() override {
    json player = Walker("Player", "PlayerMovementController", "PlayerController", "playerPath", {-1, 0, 0});
    player["children"] = {{{"name", "MainCamera"}, {"tag", "MainCamera"}, {"position", {0, 1.6, 0}},
                           {"components", {{{"type", "Camera"}}}}}};
    level = {{"objects",
              {{{"name", "Route"},
                {"components", {{{"type", "BezierPath"}, {"points", {{0, 0, -10}, {0, 0, 20}, {0, 0, 60}, {0, 0, 100}}}}}}},
               {{"name", "Pivot"}, {"components", {{{"type", "PivotCamera"}, {"notAdjustWithTerrain", true}}}}},
               {{"id", "allyPath"}, {"name", "AllyPath"}, {"children", {Point("A", {1, 0, 40}), Point("B", {1, 0, 80})}}},
               {{"id", "playerPath"}, {"name", "PlayerPath"}, {"children", {Point("A", {-1, 0, 30}), Point("B", {-1, 0, 60})}}},
               Walker("Ally", "AllyMovementController", "AllyController", "allyPath", {1, 0, 5}),
               player,
               Step("Step1", 1, {1, 1, 35}),
               Guard("Guard", 1, {2, 0, 63})}}};
  }

 public:
  // Finds top-level objects only; a spot or a bust is reached through its parent's "children". The
  // reference points into the array that Add grows, so look the object up again after an Add.
  // These helpers are public because the case lambdas reach them through a plain LevelCheckTest&,
  // which C++ refuses for protected members even inside a derived test.
  json& Object(const std::string& name) {
    for (json& object : level["objects"])
      if (object.value("name", "") == name) return object;
    throw std::runtime_error("no object " + name);
  }
  void Add(json object) { level["objects"].push_back(std::move(object)); }

  std::vector<std::string> Check() { return game::LevelCheck::CheckDocument(level, "Test.json"); }
  // The one line the broken level gets, or a failure listing them all.
  std::string OneLine() {
    const auto lines = Check();
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. With no line at all the caller gets an empty string, and its own comparison fails
    // too instead of reading past the end.
    EXPECT_EQ(1u, lines.size()) << all;
    return lines.empty() ? "" : lines.front();
  }

  json level;
};

TEST_F(LevelCheckTest, SoundLevelHasNoProblem) {
  const auto lines = Check();
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

// A trigger only the player or the ally sets off, left on a layer that meets everything,
// is named with the layer it belongs on.
TEST_F(LevelCheckTest, PlayerOnlyTriggersOffTheirLayerAreNamed) {
  // Erasing the key and writing 'Default' have to give the same complaint, as an object without a
  // layer counts as being on 'Default'. The knife reach below covers the first way as well.
  Object("Step1").erase("layer");
  Object("Step1")["children"][0]["layer"] = "Default";
  Object("Guard")["children"].push_back({{"name", "Reach"}, {"components", {{{"type", "KnifeArea"}, {"radius", 1.2}}}}});
  const auto lines = Check();
  const std::string belongs = "; it acts only on the player and the ally, so it belongs on 'CharacterTrigger'";
  EXPECT_EQ(lines, (std::vector<std::string>{"Test.json: object 'Step1': the step's gate is on layer 'Default'" + belongs,
                                             "Test.json: object 'Step1/Spot': the firing spot is on layer 'Default'" + belongs,
                                             "Test.json: object 'Guard/Reach': the knife reach is on layer 'Default'" + belongs}));
}

TEST_F(LevelCheckTest, CompleterOfNoStepIsNamedWithTheStepLeftWithout) {
  Object("Guard")["components"][0]["actionIndex"] = 2;
  const auto lines = Check();
  // One wrong number gives two lines: the guard points at a step 2 that does not exist, and step 1
  // has lost its only completer. That is why OneLine is not used here.
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("Test.json: object 'Guard': its ActionCompleter's actionIndex 2 names no step", lines[0]);
  EXPECT_NE(std::string::npos, lines[1].find("step 1 ('Step1'): no completer belongs to it")) << lines[1];
}

TEST_F(LevelCheckTest, GapInTheNumberingLeavesTheLaterStepsUnplayed) {
  // The new gate spans z 49 to 51 on the ally's path, and the step gets its own guard, so the jump
  // from 1 to 3 is the only thing left to report.
  Add(Step("Step3", 3, {1, 1, 50}, false));
  Add(Guard("Guard3", 3, {3, 0, 70}));
  EXPECT_EQ("Test.json: step 3 ('Step3'): no step 2 comes before it: the level is won at step 1 and this step is "
            "never played",
            OneLine());
}

TEST_F(LevelCheckTest, TwoStepsWithOneNumber) {
  // The guard's actionIndex 1 fits both steps, so neither is short of a completer and only the
  // shared number is reported.
  Add(Step("Again", 1, {1, 1, 50}, false));
  EXPECT_NE(std::string::npos, OneLine().find("step 1 is also 'Step1'"));
}

// Each change misses by a wide margin. Walking from x 1 at z 5 to x 12 at z 40, the ally is
// already near x 10 at z 34, while the gate ends at x 4. A centre raised by 5 puts the gate
// between y 4 and 8. The moved spot spans x -8.5 to -5.5, far from the player at x -1.
TEST_F(LevelCheckTest, StepsTheWalksMissOrMeetOutOfOrder) {
  const struct {
    const char* name;
    std::function<void(LevelCheckTest&)> breakIt;
    const char* expected;
  } cases[] = {
      {"ally's path beside the step",
       [](LevelCheckTest& t) { t.Object("AllyPath")["children"] = {Point("A", {12, 0, 40}), Point("B", {12, 0, 80})}; },
       "step 1 ('Step1'): the ally's path never enters its trigger"},
      {"trigger above the ally's head",
       [](LevelCheckTest& t) { t.Object("Step1")["components"][0]["center"] = {0, 5, 0}; },
       "step 1 ('Step1'): the ally's path never enters its trigger"},
      {"spot beside the player's path",
       [](LevelCheckTest& t) { t.Object("Step1")["children"][0]["position"] = {-8, 0, -7}; },
       "step 1 ('Step1'): the player's path never enters its firing spot"},
      {"step 2 met first",
       [](LevelCheckTest& t) {
         // This gate spans z 19 to 21, so the ally meets it before step 1's gate at z 34. The
         // guard added with it keeps the step from also being reported as having no completer.
         t.Add(Step("Step2", 2, {1, 1, 20}, false));
         t.Add(Guard("Guard2", 2, {3, 0, 70}));
       },
       "step 2 ('Step2'): the ally's path reaches its trigger before that of step 1 ('Step1')"},
      {"step without a box", [](LevelCheckTest& t) { t.Object("Step1")["components"][0] = {{"type", "SphereCollider"}}; },
       "step 1 ('Step1'): its trigger has no box collider to walk into"},
  };
  // Each case edits `level` in place, so it is restored from this copy first; otherwise the faults
  // would pile up and OneLine would see several.
  const json sound = level;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    level = sound;
    c.breakIt(*this);
    EXPECT_EQ(std::string("Test.json: ") + c.expected, OneLine());
  }
}

// Angles run from the eye, at (-1, 1.6, 26.2), to the guard's bust, 1.3 above his position. The
// first guard is 41 to the right and 13.8 ahead, which gives 71°. The second has his bust at 15.3,
// a rise of 13.7 over 13.8, or 45° up, which the message writes as a negative angle down.
TEST_F(LevelCheckTest, TargetsOutOfTheAimFromTheFiringSpot) {
  // The player stops on entering the spot, 26.2 m up the valley, and faces down it.
  const struct {
    std::vector<float> at;
    const char* expected;
  } cases[] = {
      {{40, 0, 40}, "71\xC2\xB0 to the side"},   // far to his right
      {{-1, 14, 40}, "-45\xC2\xB0 down"},        // on a cliff above him
      {{-1, -20, 40}, "56\xC2\xB0 down"},        // at the foot of a drop
      {{-1, 0, 10}, "180\xC2\xB0 to the side"},  // behind him
  };
  const json sound = level;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    level = sound;
    Object("Guard")["position"] = c.at;
    const std::string line = OneLine();
    EXPECT_NE(std::string::npos, line.find("step 1 ('Step1'): target 'Guard' is out of the aim")) << line;
    EXPECT_NE(std::string::npos, line.find(c.expected)) << line;
  }
}

TEST_F(LevelCheckTest, GroundBetweenTheSpotAndTheTarget) {
  // A ridge 10 m high across the valley at z = 40, between the spot and the guard.
  json rows = json::array();
  // Eleven rows over a depth of 100 lie 10 apart, so row 5 is 50 from the terrain's edge at z -10,
  // which is z 40. Its height of 1 is scaled by the size's 10. The line of sight passes there at
  // about 1.5, well under the crest.
  for (int r = 0; r < 11; ++r) rows.push_back(std::vector<float>(3, r == 5 ? 1.f : 0.f));
  Add({{"name", "Ground"}, {"position", {-50, 0, -10}},
       {"components", {{{"type", "Terrain"}, {"size", {100, 10, 100}}, {"heights", rows}}}}});
  const std::string line = OneLine();
  EXPECT_NE(std::string::npos, line.find("step 1 ('Step1'): target 'Guard' is hidden from the firing spot by the ground"))
      << line;
  // With the valley flat again he is in sight.
  for (auto& row : level["objects"].back()["components"][0]["heights"]) row = std::vector<float>(3, 0.f);
  EXPECT_TRUE(Check().empty());
}

TEST_F(LevelCheckTest, MissingTemplatesAndPicturesAreEachNamed) {
  Add({{"name", "Broken"}, {"prefab", "Prefabs/Level/NoSuchProp"}});
  Add({{"name", "Ground"},
       {"components", {{{"type", "Terrain"}, {"heightmap", "Images/Terrain/NoSuchMap"}}}},
       {"children", {{{"name", "Sign"},
                      {"components", {{{"type", "MeshRenderer"}, {"materials", {"Materials/Level/NoSuchPaint"}}}}}}}}});
  // One pass has to report all three: a template that is not found must not end the check. Nested
  // objects are named by their path from the root, with the component and field in brackets.
  const auto lines = Check();
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("Test.json: object 'Broken': template \"Prefabs/Level/NoSuchProp\" not found", lines[0]);
  EXPECT_EQ("Test.json: object 'Ground (Terrain.heightmap)': \"Images/Terrain/NoSuchMap\" not found", lines[1]);
  EXPECT_EQ("Test.json: object 'Ground/Sign (MeshRenderer.materials)': \"Materials/Level/NoSuchPaint\" not found",
            lines[2]);
}

TEST(LevelCheckAim, TheConeOfTheAim) {
  // Standing at the origin facing +z, eyes 1.6 m up: 45° either way, 15° up, 35° down.
  using platform::Vector3;
  const Vector3 eye(0.f, 1.6f, 0.f);
  // Positive yaw is to the right and positive pitch is down. The rows sit on both sides of the
  // limits: 10 across over 10 ahead is exactly 45° and still reachable, while 10.5 gives 46.4° and
  // is not. A drop of 7 over 10 is just inside 35°, and a drop of 7.6 makes 37.2°.
  const struct {
    Vector3 target;
    float yaw, pitch;
    bool reachable;
  } cases[] = {
      {{0.f, 1.6f, 10.f}, 0.f, 0.f, true},     {{10.f, 1.6f, 10.f}, 45.f, 0.f, true},
      {{-10.5f, 1.6f, 10.f}, -46.4f, 0.f, false}, {{0.f, -5.4f, 10.f}, 0.f, 35.f, true},
      {{0.f, -6.f, 10.f}, 0.f, 37.2f, false},  {{0.f, 4.2f, 10.f}, 0.f, -14.6f, true},
      {{0.f, 4.6f, 10.f}, 0.f, -16.7f, false},
  };
  for (const auto& c : cases) {
    const auto aim = game::levelcheck::AimFrom(Vector3(0.f), Vector3(0.f, 0.f, 5.f), eye, c.target);
    EXPECT_NEAR(c.yaw, aim.yaw, 0.1f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(c.pitch, aim.pitch, 0.1f) << c.target.x << "," << c.target.y;
    EXPECT_EQ(c.reachable, aim.reachable) << c.target.x << "," << c.target.y;
  }
}

TEST(LevelCheckScenes, EveryLevelSceneOfTheGameIsSound) {
  const auto scenes = game::LevelCheck::LevelScenes();
  // An empty list would let the loop below pass without checking anything, so it ends the test
  // here.
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ("Level1", scenes.front());
  for (const auto& scene : scenes)
    for (const auto& line : game::LevelCheck::CheckScene(scene)) ADD_FAILURE() << line;
}

}  // namespace

namespace {

// The two setups overlap between 20 and firstMax. Each maximum is a parameter so that a test can
// push a single setup past the bullet's reach and see its index in the message.
json KillCamRig(float firstMax, float secondMax) {
  const auto setup = [](const char* track, float minDistance, float maxDistance) {
    return json{{"avaliableTrack", track}, {"avaliableDolly", "Prefabs/KillCam/BulletCart"},
                {"minDistance", minDistance}, {"maxDistance", maxDistance}};
  };
  return {{"name", "BulletTime"},
          {"components", {{{"type", "BulletTime"},
                           {"bulletTackingSetup", {setup("Prefabs/KillCam/BulletTrackBehind", 5, firstMax),
                                                   setup("Prefabs/KillCam/BulletTrackSide", 20, secondMax)}}}}}};
}

// The followed bullet flies at 5 units a second for the 10 s every player bullet lives.
TEST_F(LevelCheckTest, KillCameraSetupsBeyondTheSlowBulletsFlightAreNamed) {
  Add(KillCamRig(30, 50));
  EXPECT_TRUE(Check().empty()) << "a shot under 50 units always lands";
  // Replaces the rig added above, which is the last object, rather than adding a second one. Five
  // units a second for 10 s makes 50, so a maximum of 50 passes and 60 is reported, for setup [1]
  // alone.
  level["objects"].back() = KillCamRig(30, 60);
  const std::string line = OneLine();
  EXPECT_NE(std::string::npos, line.find("Test.json: object 'BulletTime': bulletTackingSetup[1] maxDistance 60"))
      << line;
  EXPECT_NE(std::string::npos, line.find("flies 50 units")) << line;
}

}  // namespace
