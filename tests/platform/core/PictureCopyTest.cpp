// A picture's CPU copy goes once the renderer has it, comes back from its file when it
// is needed again, and stays for the pictures the game reads (height maps) and those
// made in code, which have no file to come back from. Pictures nothing holds leave the
// cache when the next scene loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "OnePixelPng.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace platform::testing {
namespace {

class PictureCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("sniper-picture-copy-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    WriteOnePixelPng(folder_ / "glass.png", 10, 20, 30, 128);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::shared_ptr<Texture> Read() {
    std::string error;
    auto picture = Texture::FromFile(folder_ / "glass.png", error);
    EXPECT_NE(picture, nullptr) << error;
    return picture;
  }
  std::filesystem::path folder_;
};

const std::vector<uint8_t> kGlass = {10, 20, 30, 128};

TEST_F(PictureCopy, AReleasedPictureKeepsItsShapeAndComesBackFromItsFile) {
  const auto picture = Read();
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->ReleasePixels());
  EXPECT_TRUE(picture->pixelsReleased());
  EXPECT_TRUE(picture->pixels().empty());
  // What the renderer asks of it without its pixels.
  EXPECT_EQ(picture->width(), 1);
  EXPECT_EQ(picture->height(), 1);
  EXPECT_TRUE(picture->hasTransparency());
  const int revision = picture->revision();
  ASSERT_TRUE(picture->RestorePixels());
  EXPECT_EQ(picture->pixels(), kGlass);
  EXPECT_EQ(picture->revision(), revision);  // the same picture: nothing to upload again
}

TEST_F(PictureCopy, PicturesTheGameReadsOrMadeInCodeAreNeverReleased) {
  const auto heightMap = Read();
  ASSERT_TRUE(heightMap);
  ASSERT_TRUE(heightMap->KeepPixels());
  EXPECT_FALSE(heightMap->ReleasePixels());
  EXPECT_EQ(heightMap->pixels(), kGlass);

  Texture made(1, 1, kGlass, "made");
  EXPECT_FALSE(made.ReleasePixels());
  EXPECT_EQ(made.pixels(), kGlass);
}

TEST_F(PictureCopy, AHeightMapReleasedBeforeTheGameReadItIsReadAgainOrRefused) {
  const auto heightMap = Read();
  ASSERT_TRUE(heightMap);
  ASSERT_TRUE(heightMap->ReleasePixels());
  ASSERT_TRUE(heightMap->KeepPixels());
  EXPECT_EQ(heightMap->pixels(), kGlass);
  EXPECT_FALSE(heightMap->ReleasePixels());

  // Its file gone: the terrain says so rather than read pixels that are not there.
  const auto changed = Read();
  ASSERT_TRUE(changed);
  ASSERT_TRUE(changed->ReleasePixels());
  std::filesystem::remove(folder_ / "glass.png");
  EXPECT_FALSE(changed->KeepPixels());
  EXPECT_TRUE(changed->pixels().empty());
}

// A load lets go of the pictures of the scene before it that nothing holds any more; those
// still shown stay the very same pictures.
TEST_F(PictureCopy, PicturesNothingHoldsLeaveTheCacheAndThoseHeldStay) {
  WriteOnePixelPng(folder_ / "kept.png", 1, 2, 3, 255);
  Resources::SetRoot(folder_);
  std::weak_ptr<Texture> dropped = Resources::Load<Texture>("glass");
  const auto kept = Resources::Load<Texture>("kept");
  ASSERT_FALSE(dropped.expired());
  ASSERT_TRUE(kept);
  EXPECT_EQ(Resources::Load<Texture>("missing"), nullptr);
  Resources::DropUnused<Texture>();
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::Load<Texture>("kept"), kept);
  const auto again = Resources::Load<Texture>("glass");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels(), kGlass);
  Resources::SetRoot(SNIPER_ASSETS_DIR);
}

}  // namespace
}  // namespace platform::testing
