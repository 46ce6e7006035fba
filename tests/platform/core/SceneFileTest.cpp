/*
 * Checks how scene and template files become live objects, and how a scene change takes over from
 * the running scene. A small component is registered with named fields, the files under the test
 * data fill those fields, and the tests read them back from the engine's scene. Loads are tried at
 * once and asynchronously, where frames must be run before the new scene appears. The resource
 * root and project settings are shared by the whole process, so the fixture points them at the
 * test data and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"

using namespace platform;

namespace {

class TestHolder : public Component {
 public:
  float speed = 1.f;
  int count = 0;
  std::string label;
  std::string path;  // a field may share its name with the override locator
  Color tint;
  TransformRef target;
  Ref<TestHolder> partner;
  std::vector<Vector3> route;
  // Counts the calls, so a test can tell an object woken twice from one woken once.
  int awakeCalls = 0;
  bool sawFieldsInAwake = false;

 protected:
  void Awake() override {
    ++awakeCalls;
    // The default speed is 1, so this turns true only if another value was written before Awake
    // ran. A scene file that sets speed to 1 would leave it false.
    sawFieldsInAwake = speed != 1.f;
  }
};

// A namespace-scope constant, so the type is registered during static initialisation, before a
// test loads a file that names it. The strings are the keys the files use, and the member pointers
// say where each value goes.
const auto kTestHolder = ComponentType<TestHolder>("TestHolder")
                             .Field("speed", &TestHolder::speed)
                             .Field("count", &TestHolder::count)
                             .Field("label", &TestHolder::label)
                             .Field("path", &TestHolder::path)
                             .Field("tint", &TestHolder::tint)
                             .Field("target", &TestHolder::target)
                             .Field("partner", &TestHolder::partner)
                             .Field("route", &TestHolder::route);

class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(SNIPER_TEST_DATA "/core");
    // Reload comes after SetRoot so that the settings are read with the new root in place.
    ProjectSettings::Reload();
  }
  void TearDown() override {
    Resources::SetRoot(SNIPER_ASSETS_DIR);
    ProjectSettings::Reload();
  }
  // A fixture member, so each test gets a new engine, built before SetUp runs and with no objects
  // left from the test before.
  Engine engine;
};

}  // namespace

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndTemplates) {
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  Scene& scene = engine.scene();
  EXPECT_EQ(scene.name(), "Level");
  EXPECT_EQ(scene.buildIndex(), 1);
  GameObject* guard = scene.Find("Guard");
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->tag(), "Enemy");
  EXPECT_EQ(guard->layer(), 8);
  // Forward along +X rather than the unturned +Z shows that the file's rotation was applied.
  EXPECT_NEAR(guard->transform().forward().x, 1.f, 1e-4f);
  auto* holder = guard->GetComponent<TestHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->awakeCalls, 1);
  EXPECT_TRUE(holder->sawFieldsInAwake);  // settings are in place before Awake
  EXPECT_EQ(holder->count, 3);
  EXPECT_EQ(holder->label, "north");
  EXPECT_EQ(holder->path, "east");
  // 128 of 255 is about 0.502, so the alpha arrives as a fraction of one and not as a byte.
  EXPECT_NEAR(holder->tint.a, 128.f / 255.f, 1e-4f);
  ASSERT_TRUE(holder->target);
  EXPECT_EQ(holder->target->gameObject().name(), "Post");
  // The reference was resolved although the object it names is inactive.
  EXPECT_FALSE(holder->target->gameObject().activeSelf());
  ASSERT_TRUE(holder->partner);
  EXPECT_EQ(holder->partner->label, "changed");  // the override reached the template's child
  ASSERT_EQ(holder->route.size(), 2u);
  EXPECT_FLOAT_EQ(holder->route[1].z, 2.f);
  GameObject* barrel = scene.Find("Barrel 1");
  ASSERT_NE(barrel, nullptr);
  EXPECT_FLOAT_EQ(barrel->transform().position().x, 5.f);
}

// Each broken file must be refused with a single line that tells its author where to look, and
// must leave the running scene alone. Start is loaded first so that there is a scene to keep.
TEST_F(SceneFiles, BadFilesLoadNothingAndNameFileObjectAndField) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  struct Case {
    const char* scene;
    std::vector<std::string> mentions;
  };
  // Every text in a case must appear somewhere in the message, in no set order. The first names
  // the scene file, except for the template that contains itself, where only the depth complaint
  // is checked.
  const std::vector<Case> cases = {
      {"BadSyntax", {"BadSyntax.json", "not valid JSON"}},
      {"UnknownType", {"UnknownType.json", "Root/Thing", "NoSuchComponent"}},
      {"WrongKind", {"WrongKind.json", "'A'", "speed", "expected a number"}},
      {"Dangling", {"Dangling.json", "target", "nobody"}},
      {"UnknownField", {"UnknownField.json", "sped"}},
      {"SelfTemplate", {"too deep"}},
      {"Missing", {"Missing.json", "not found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SceneManager::LoadScene(c.scene));
    const std::string message = ::testing::internal::GetCapturedStderr();
    // One newline means one line: a fault must not set off a string of follow-up messages.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    for (const auto& text : c.mentions) EXPECT_NE(message.find(text), std::string::npos) << message;
    // Runs a frame before looking, so that a scene change wrongly left waiting would have its
    // chance to show.
    engine.Step(1.f / 60.f);
    EXPECT_EQ(engine.scene().name(), "Start");  // the running scene stays
    EXPECT_NE(engine.scene().Find("Marker"), nullptr);
  }
}

TEST_F(SceneFiles, InstantiateTemplateAtPoseUnderParent) {
  const auto barrel = Resources::Load<Prefab>("Prefabs/Barrel");
  ASSERT_TRUE(barrel);
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Barrel"), barrel);  // cached and shared
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Nothing"), nullptr);
  // With the root ending in /core this path leads back to the very file loaded above, so the null
  // comes from the step outside the root and not from a missing file.
  EXPECT_EQ(Resources::Load<Prefab>("../core/Prefabs/Barrel"), nullptr);  // never leaves the root
  GameObject& holder = engine.scene().CreateObject("Holder");
  holder.transform().SetPosition({0, 10, 0});
  // The pose is given in world space even with a parent. The holder stands at y = 10, so a local
  // reading would put the copy at 12, while the check below expects 2.
  GameObject* copy = Instantiate(*barrel, {1, 2, 3}, Euler({0, 180, 0}), &holder.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &holder.transform());
  EXPECT_NEAR(copy->transform().position().y, 2.f, 1e-4f);
  auto* lid = copy->transform().Find("Lid");
  ASSERT_NE(lid, nullptr);
  // Objects inside the template are woken too, and once only.
  EXPECT_EQ(lid->gameObject().GetComponent<TestHolder>()->awakeCalls, 1);
}

TEST_F(SceneFiles, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  // Build index 1 is Level, the index the first test reads back from that scene.
  const auto operation = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(operation);
  // Set before any frame runs, since otherwise the scene could take over during the frames below.
  operation->allowSceneActivation = false;
  engine.Run(5);
  // A held load rests at 0.9 and is not done, so a loading screen that waits for isDone before
  // allowing activation would wait for ever.
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(engine.scene().name(), "Start");
  operation->allowSceneActivation = true;
  engine.Run(2);
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(engine.scene().name(), "Level");
  ::testing::internal::CaptureStderr();
  // An index with no scene gives a null operation at once, and the message quotes the index.
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("7"), std::string::npos);
}

TEST_F(SceneFiles, ABackgroundLoadLetsFramesGoOnUntilItIsBuilt) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  engine.Run(1);
  // With waiting switched off, frames go on while the scene is built, so the number of frames
  // until it is done depends on the machine and the test has to poll.
  SceneManager::SetFramesWaitForLoads(false);
  const auto operation = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(operation);
  int frames = 0;
  for (; frames < 10000 && !operation->isDone; ++frames) {  // up to ten seconds on a busy machine
    // Checked before each frame is run, so the frame in which the new scene takes over is not held
    // to the old name.
    EXPECT_EQ(engine.scene().name(), "Start");  // the old scene runs until the new one takes over
    engine.Run(1);
    // Gives the load real time to proceed; 10000 frames of at least a millisecond make up the ten
    // seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The switch is static and would otherwise carry over to later tests. The missing-scene check
  // below also relies on it, as it allows just two frames for the load to fail.
  SceneManager::SetFramesWaitForLoads(true);
  EXPECT_TRUE(operation->isDone);
  EXPECT_FLOAT_EQ(operation->progress, 1.f);
  EXPECT_EQ(engine.scene().name(), "Level");
  // A file that cannot be built fails the same way, without taking over.
  ::testing::internal::CaptureStderr();
  const auto missing = SceneManager::LoadSceneAsync("NoSuchScene");
  engine.Run(2);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(missing->failed);
  EXPECT_EQ(engine.scene().name(), "Level");
}

// Uses no fixture, so it reads the settings in force for the process, which the fixture's TearDown
// sets back to those of the assets folder.
TEST(ProjectSettings, LayersMasksAndMatrix) {
  const ProjectSettings& settings = ProjectSettings::Get();
  const int bullet = LayerMask::NameToLayer("PlayerBullet");
  const int character = LayerMask::NameToLayer("Character");
  ASSERT_GE(bullet, 0);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_FALSE(settings.LayersCollide(bullet, character));
  EXPECT_TRUE(settings.LayersCollide(bullet, LayerMask::NameToLayer("Enemy")));
  // A mask has one bit for each layer, at the layer's index: layer 8 alone would give 1 << 8 =
  // 256.
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Dog"}),
            (1 << LayerMask::NameToLayer("Enemy")) | (1 << LayerMask::NameToLayer("Dog")));
}
