// The smaller levels the renderer uploads with each picture, and the list of pictures a
// scene load decoded, which the renderer uploads ahead of the scene's first frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

std::vector<uint8_t> Grey(std::initializer_list<uint8_t> values) {
  std::vector<uint8_t> rgba;
  for (const uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
  return rgba;
}

TEST(TextureLevels, HalvingAveragesEachSquareOfFour) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> half;
  };
  const Case cases[] = {
      {"2x2 to 1x1, rounded to nearest", 2, 2, Grey({0, 1, 1, 1}), Grey({1})},
      {"4x2 to 2x1", 4, 2, Grey({0, 0, 200, 200, 0, 0, 200, 100}), Grey({0, 175})},
      {"a column of one stays one wide", 1, 4, Grey({10, 30, 50, 70}), Grey({20, 60})},
      {"an odd side drops its last row", 2, 3, Grey({8, 8, 8, 8, 255, 255}), Grey({8})},
      {"1x1 stays itself", 1, 1, Grey({77}), Grey({77})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texture::Halved(c.rgba, c.width, c.height), c.half) << c.what;
  }
}

TEST(TextureLevels, HalvingKeepsEachChannelApart) {
  const std::vector<uint8_t> rgba = {255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 255};
  EXPECT_EQ(Texture::Halved(rgba, 2, 2), (std::vector<uint8_t>{255, 0, 0, 128}));
}

TEST(TextureLevels, TooFewPixelsGiveClearBlackNotAReadPastTheEnd) {
  EXPECT_EQ(Texture::Halved(Grey({9}), 4, 4), std::vector<uint8_t>(2 * 2 * 4, 0));
}

TEST(TextureLevels, DecodedPicturesAreListedOnceForUploadAhead) {
  Resources::SetRoot(SNIPER_TEST_DATA);
  (void)Texture::TakeFresh();
  const auto picture = Resources::Load<Texture>("graphics/Reticle");
  ASSERT_TRUE(picture);
  (void)Resources::Load<Texture>("graphics/Reticle");  // cached: not decoded again
  const Texture made(2, 2, Grey({1, 2, 3, 4}));         // made in code: uploaded on first use
  const auto fresh = Texture::TakeFresh();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].lock(), picture);
  EXPECT_TRUE(Texture::TakeFresh().empty());
  Resources::ClearCache();
}

}  // namespace
}  // namespace platform
