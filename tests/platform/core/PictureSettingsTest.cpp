// A folder's Pictures.json says whether its pictures are drawn smaller than they are and
// so carry smaller levels; without one, or with one that is broken, they do not (and a
// broken one says so in one line naming it). The shipped folders are set as the game
// draws them: ground layers with levels, the interface and the scope without.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "OnePixelPng.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace platform::testing {
namespace {

struct SettingsCase {
  const char* name;
  const char* settings;  // null: no settings file
  bool mipmapped;
  bool complains;
};

TEST(PictureSettings, AFoldersSettingsGiveItsPicturesTheirLevels) {
  const SettingsCase cases[] = {
      {"no settings file", nullptr, false, false},
      {"mipmaps on", R"({"comment": "ground layers", "mipmaps": true})", true, false},
      {"mipmaps off", R"({"mipmaps": false})", false, false},
      {"settings without the key", R"({"comment": "nothing to say"})", false, false},
      {"not JSON", R"({"mipmaps": tru)", false, true},
      {"not an object", R"([true])", false, true},
      {"not true or false", R"({"mipmaps": 1})", false, true},
  };
  const auto root = std::filesystem::temp_directory_path() /
                    ("sniper-picture-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  int index = 0;
  for (const SettingsCase& c : cases) {
    const auto folder = root / std::to_string(index++);
    std::filesystem::create_directories(folder);
    WriteOnePixelPng(folder / "ground.png", 90, 120, 60, 255);
    if (c.settings) std::ofstream(folder / Texture::kSettingsFile) << c.settings;
    ::testing::internal::CaptureStderr();
    std::string error;
    const auto picture = Texture::FromFile(folder / "ground.png", error);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(picture) << c.name << ": " << error;
    EXPECT_EQ(picture->mipmapped(), c.mipmapped) << c.name;
    EXPECT_EQ(picture->width(), 1) << c.name;  // the picture itself reads as ever
    if (c.complains) {
      EXPECT_NE(said.find(Texture::kSettingsFile), std::string::npos) << c.name << ": " << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": one line, not " << said;
    } else {
      EXPECT_EQ(said, "") << c.name;
    }
  }
  std::filesystem::remove_all(root);
}

TEST(PictureSettings, PicturesMadeInCodeSayForThemselvesAndAChangeUploadsThemAgain) {
  Texture made(1, 1, {0, 0, 0, 128}, "shadow");
  EXPECT_FALSE(made.mipmapped());
  const int revision = made.revision();
  made.SetMipmapped(true);
  EXPECT_TRUE(made.mipmapped());
  EXPECT_NE(made.revision(), revision);
  const int after = made.revision();
  made.SetMipmapped(true);
  EXPECT_EQ(made.revision(), after);  // no change, nothing to upload
}

TEST(PictureSettings, ShippedPicturesHaveLevelsOnlyWhereTheyAreSeenSmall) {
  Resources::SetRoot(SNIPER_ASSETS_DIR);
  const struct {
    const char* path;
    bool mipmapped;
  } shipped[] = {
      {"Images/Terrain/Level3Ground", true},   // tiled over the ground into the distance
      {"Prefabs/TerrainLayers/Muddy", true},   // the same, at night
      {"Images/Scope/mask", false},            // drawn at about 2.5 times the screen's height
      {"Images/Scope/reticle", false},         // fills the lens
      {"Images/UI/sunburst", false},           // the interface: at or above its size
      {"Images/SpriteBackground/earth", false},
      {"Images/Weapons/0", false},
      {"Images/icon-pause", false},
  };
  for (const auto& picture : shipped) {
    const auto texture = Resources::Load<Texture>(picture.path);
    ASSERT_TRUE(texture) << picture.path;
    EXPECT_EQ(texture->mipmapped(), picture.mipmapped) << picture.path;
  }
}

}  // namespace
}  // namespace platform::testing
