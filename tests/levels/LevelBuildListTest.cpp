// The level checker against the build list: every level scene the list names and that has
// no file is named, and fails the check unless the missing ones are allowed for now.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "tools/levelcheck/LevelCheck.h"

namespace {

namespace fs = std::filesystem;

// An assets folder whose build list names Level1 (a bare scene on disk) and Level2
// (missing).
class BuildList : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("levelcheck-build-list-" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "ProjectSettings");
    savedRoot = platform::Resources::root();
    nlohmann::json settings;
    std::ifstream(savedRoot / "ProjectSettings/ProjectSettings.json") >> settings;
    settings["scenes"] = {"Loading", "Level1", "Level2"};
    std::ofstream(root / "ProjectSettings/ProjectSettings.json") << settings.dump();
    std::ofstream(root / "Scenes/Level1.json") << R"({"objects": []})";
  }
  void TearDown() override {
    platform::Resources::SetRoot(savedRoot);
    platform::ProjectSettings::Reload();
    fs::remove_all(root);
  }

  // The checker's exit code and standard error for these arguments.
  int Run(const std::string& arguments, std::string& err) const {
    const std::string command = std::string(SNIPER_LEVELCHECK) + " --assets " + root.string() + " " + arguments +
                                " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    err.clear();
    while (std::fgets(buffer.data(), buffer.size(), pipe)) err += buffer.data();
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root;
  fs::path savedRoot;
};

TEST_F(BuildList, EachMissingSceneIsNamedWithItsIndex) {
  platform::Resources::SetRoot(root);
  platform::ProjectSettings::Reload();
  EXPECT_EQ(std::vector<std::string>{"Level1"}, game::LevelCheck::LevelScenes());
  const auto missing = game::LevelCheck::MissingLevelScenes();
  ASSERT_EQ(1u, missing.size());
  EXPECT_EQ((root / "Scenes/Level2.json").string() + ": scene not found (build index 2)", missing.front());
}

TEST_F(BuildList, AMissingSceneFailsTheCheckUnlessAllowedForNow) {
  std::string err;
  EXPECT_EQ(1, Run("", err)) << err;
  EXPECT_NE(std::string::npos, err.find("Level2.json: scene not found (build index 2)")) << err;

  EXPECT_EQ(0, Run("--allow-missing", err)) << err;
  EXPECT_NE(std::string::npos, err.find("Level2.json: scene not found (build index 2) (allowed for now)")) << err;

  std::ofstream(root / "Scenes/Level2.json") << R"({"objects": []})";
  EXPECT_EQ(0, Run("", err)) << err;
  EXPECT_EQ("", err);
}

}  // namespace
