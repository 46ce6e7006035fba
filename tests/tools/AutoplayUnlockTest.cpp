// A win that earns a rifle opens the unlock announcement over the win screen's Continue
// button: the autoplayer closes it as a player would and goes on to the next level. Level
// 5, the first to earn a rifle, is a fixed-position level; here it is the first level's
// valley with the player set down at its firing spot, and level 6 is the first level
// itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/TutorialDatabase.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's assets, with Scenes/ holding the loading scene, Level1 and Level6 as they
// ship, and Level5 made from Level1 with the player standing at the firing spot.
void MakeAssets(const fs::path& root) {
  const fs::path shipped(SNIPER_ASSETS_DIR);
  fs::create_directories(root / "Scenes");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const char* scene : {"Loading", "Level1"})
    fs::create_symlink(shipped / "Scenes" / (std::string(scene) + ".json"), root / "Scenes" / (std::string(scene) + ".json"));
  fs::create_symlink(shipped / "Scenes/Level1.json", root / "Scenes/Level6.json");
  nlohmann::json level;
  std::ifstream(shipped / "Scenes/Level1.json") >> level;
  for (auto& object : level["objects"])
    if (object.value("id", "") == "player") object["position"] = {-0.3, 3.5, 32};
  std::ofstream(root / "Scenes/Level5.json") << level.dump();
}

TEST(AutoplayUnlock, ClosesTheRifleAnnouncementAndGoesOnToTheNextLevel) {
  const testing_support::TempDataDir folder;
  const fs::path& data = folder.path();
  MakeAssets(data / "assets");
  const std::string command = std::string(SNIPER_BINARY) + " --headless --autoplay --levels 2 --level 5 --assets " +
                              (data / "assets").string() + " --data-dir " + data.string() + " 2> " +
                              (data / "stderr.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << ReadAll(data / "stderr.txt");

  platform::DataDirectory::Set(data);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CurrentLevelKey"), 7) << "levels 5 and 6 won";
  EXPECT_EQ(game::TutorialDatabase::IsNewShop(), 1) << "the rifle was announced";
  platform::PlayerPrefs::Close();
}

}  // namespace
