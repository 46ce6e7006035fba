// Scene, template and project-settings files as a hostile or careless hand could leave
// them: each gives one line naming the file and the place, never a crash or a hang, and the
// running scene stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonText.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"

using namespace platform;

namespace {

// One field for each kind of value the cases below put out of range: a float, an int, a list and a
// vector.
class Tuned : public Component {
 public:
  float speed = 1.f;
  int actionIndex = 0;
  std::vector<float> weights;
  Vector3 offset;
};

// Built during static initialization, so the name "Tuned" used by the scene texts is known before
// a test loads one.
const auto kTuned = ComponentType<Tuned>("Tuned")
                        .Field("speed", &Tuned::speed)
                        .Field("actionIndex", &Tuned::actionIndex)
                        .Field("weights", &Tuned::weights)
                        .Field("offset", &Tuned::offset);

// Repeats `open`, then `inner`, then `close`: Nested("[", "]", 3, "x") gives "[[[x]]]". A loop
// rather than recursion, so a depth of 100000 costs the test itself no stack.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "") {
  std::string text;
  text.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// `depth` levels of children, as a scene file.
std::string DeepChildren(int depth) {
  // Each level adds an object and an array, so the brackets go twice as deep as the children: 110
  // levels make 222 nested brackets with the outer pair counted.
  return "{\"objects\": [" + Nested("{\"name\": \"n\", \"children\": [", "]}", depth) + "]}";
}

// `field` is pasted in as it stands, so it must be one or more complete "key": value pairs,
// separated by commas.
std::string WithField(const std::string& field) {
  return R"({"objects": [{"name": "Guard", "components": [{"type": "Tuned", )" + field + "}]}]}";
}

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so it needs this writable string,
    // which then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "Scenes");
    std::filesystem::create_directories(root_ / "ProjectSettings");
    Write("ProjectSettings/ProjectSettings.json", R"({"layers": {"0": "Default"}, "scenes": ["Start"]})");
    Write("Scenes/Start.json", R"({"objects": [{"name": "Marker"}]})");
    // The files are written first and the root set next, so that the reload and the scene load
    // below read this folder. Start leaves a Marker object that later shows whether the running
    // scene survived.
    Resources::SetRoot(root_);
    ProjectSettings::Reload();
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
  }
  void TearDown() override {
    // The root and settings are shared by the whole process, so they go back to the real assets
    // before the folder is deleted; otherwise later tests would read from a folder that is gone.
    Resources::SetRoot(SNIPER_ASSETS_DIR);
    ProjectSettings::Reload();
    std::filesystem::remove_all(root_);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the caller loads it.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

  // Loads `text` as a scene: false, one line naming the file and every one of `mentions`.
  void ExpectRefused(const std::string& text, const std::vector<std::string>& mentions) {
    Write("Scenes/Bad.json", text);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SceneManager::LoadScene("Bad"));
    const std::string message = ::testing::internal::GetCapturedStderr();
    // Exactly one newline means one line of report. The message is cut to 400 characters so that a
    // failure does not print a huge file.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message.substr(0, 400);
    EXPECT_NE(message.find("Bad.json"), std::string::npos) << message.substr(0, 400);
    for (const auto& text : mentions) EXPECT_NE(message.find(text), std::string::npos) << message.substr(0, 400);
    // A loaded scene is looked up only after a step, so a frame runs here too: a bad scene that
    // was queued after all would then have replaced Marker.
    engine_.Step(1.f / 60.f);
    EXPECT_NE(engine_.scene().Find("Marker"), nullptr);  // the running scene stays
  }

  // Made anew with the fixture for each test, so it exists before SetUp loads the first scene and
  // outlasts TearDown.
  Engine engine_;
  std::filesystem::path root_;
};

TEST_F(HostileFiles, NumbersNoFloatHoldsAreRefusedWithTheFieldNamed) {
  // A float ends near 3.4028e38, so 1e39 and -3.5e38 do not fit although a double holds both. List
  // items are counted from 0, which makes the third weight "item 2". Both ends of the int range
  // are refused as well, although an int could hold them.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {R"("speed": 1e400)", {"number"}},  // past a double: the parser itself refuses
      {R"("speed": -1e999)", {"number"}},
      {R"("speed": 1e39)", {"speed", "out of range"}},  // a double, but infinity as a float
      {R"("weights": [1, 2, -3.5e38])", {"weights", "item 2", "out of range"}},
      {R"("offset": [0, 1e300, 0])", {"offset", "out of range"}},
      {R"("actionIndex": 2147483647)", {"actionIndex", "out of range"}},
      {R"("actionIndex": 99999999999999999999)", {"actionIndex"}},
      {R"("actionIndex": -2147483648)", {"actionIndex", "out of range"}},
  };
  for (const auto& [field, mentions] : cases) {
    SCOPED_TRACE(field);
    ExpectRefused(WithField(field), mentions);
  }
  // Values inside the limits must still load: 3.4e38 is just below the largest float.
  Write("Scenes/Good.json", WithField(R"("speed": 3.4e38, "actionIndex": 1000000000)"));
  ASSERT_TRUE(SceneManager::LoadScene("Good"));
  engine_.Step(1.f / 60.f);
  EXPECT_EQ(engine_.scene().Find("Guard")->GetComponent<Tuned>()->actionIndex, 1000000000);
}

TEST_F(HostileFiles, DeepNestingIsRefusedBeforeAnythingRecursesIntoIt) {
  ExpectRefused(DeepChildren(100000), {"nested more than"});  // used to overflow the stack
  // 110 levels get past the bracket limit of the reader and meet the separate limit on children,
  // hence the different message.
  ExpectRefused(DeepChildren(110), {"nest more than 100 levels"});
  ExpectRefused(Nested("[", "]", 100000), {"nested more than"});
  ExpectRefused(R"({"objects": [{"name": "a", "children": [)", {"not valid JSON"});
  Write("Scenes/Deep.json", DeepChildren(90));  // deep, but within reason: loads
  EXPECT_TRUE(SceneManager::LoadScene("Deep"));
}

TEST_F(HostileFiles, ProjectSettingsNestedTooDeepOrOutOfRangeGiveOneLineAndDefaults) {
  // The last text is cut at 10 bytes, so besides its two stray leading bytes it ends inside the
  // key, before the closing quote.
  const std::string cases[] = {
      R"({"layers": {"0": "Default"}, "tags": )" + Nested("[", "]", 100000) + "}",
      R"({"layers": {"0": "Default"}, "pointerSensitivity": 1e39})",
      R"({"layers": {"99999999999999": "Far"}})",
      std::string("\xff\xfe{\"layers\"", 10),
  };
  for (const std::string& text : cases) {
    Write("ProjectSettings/ProjectSettings.json", text);
    ::testing::internal::CaptureStderr();
    ProjectSettings::Reload();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message.substr(0, 300);
    EXPECT_NE(message.find("ProjectSettings.json"), std::string::npos) << message.substr(0, 300);
    // The last two texts do not name this layer at all, so here it can only come from the
    // defaults.
    EXPECT_EQ(ProjectSettings::Get().LayerIndex("Default"), 0);
  }
}

TEST_F(HostileFiles, TheReaderTakesAnyBytesAndSaysWhereItStopped) {
  std::string error;
  EXPECT_FALSE(JsonText::Parse("{\"a\": [1, 2,, 3]}", error));
  EXPECT_NE(error.find("column"), std::string::npos) << error;
  // The length is given because a plain C string would end at the leading zero byte and test an
  // empty text instead.
  EXPECT_FALSE(JsonText::Parse(std::string("\0\x01\x02", 3), error));
  EXPECT_FALSE(JsonText::Parse(std::string(JsonText::kMaxBytes + 1, ' '), error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(JsonText::Parse("\"" + std::string(1000, '[') + "\"", error)) << error;
  EXPECT_FALSE(JsonText::ParseFile(root_ / "nothing.json", error));
  EXPECT_EQ(error, "cannot be opened");
}

}  // namespace
