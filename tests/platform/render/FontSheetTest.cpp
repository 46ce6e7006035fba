// Font sheets hold the rows their letters use, and their coverage goes once uploaded and
// comes back, the same, from the font file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"

namespace platform::testing {
namespace {

// The coverage inside a letter's box on the sheet.
long CoverageOf(const FontAtlas& atlas, char32_t letter) {
  GlyphQuad quad;
  if (!atlas.Quad(letter, quad)) return 0;
  long sum = 0;
  const int x0 = static_cast<int>(quad.uvMin.x * atlas.width()), x1 = static_cast<int>(quad.uvMax.x * atlas.width());
  const int y0 = static_cast<int>(quad.uvMin.y * atlas.height()), y1 = static_cast<int>(quad.uvMax.y * atlas.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += atlas.alpha()[static_cast<size_t>(y) * atlas.width() + x];
  return sum;
}

TEST(FontSheet, ASheetEndsBelowItsLastLetterAndEveryLetterIsOnIt) {
  for (const int size : {12, 40, 128}) {
    const auto atlas = FontAtlas::Get("DejaVuSans", FontStyle::Normal, size);
    if (!atlas) GTEST_SKIP() << "no DejaVu fonts";
    EXPECT_LT(atlas->height(), atlas->width()) << size;
    EXPECT_EQ(atlas->alpha().size(), static_cast<size_t>(atlas->width()) * atlas->height()) << size;
    float lowest = 0.f;
    for (char32_t letter = U'!'; letter < 0x100; ++letter) {
      GlyphQuad quad;
      if (atlas->Quad(letter, quad)) lowest = std::max(lowest, quad.uvMax.y);
      if (letter < 127) {
        EXPECT_GT(CoverageOf(*atlas, letter), 0) << size << " letter " << static_cast<char>(letter);
      }
    }
    EXPECT_LE(lowest, 1.f) << size;
    // No more than the few rows of rounding left below the lowest letter.
    EXPECT_GE(lowest * static_cast<float>(atlas->height()), static_cast<float>(atlas->height() - 5)) << size;
  }
}

TEST(FontSheet, ReleasedCoverageComesBackTheSame) {
  const auto atlas = FontAtlas::Get("DejaVuSans", FontStyle::Bold, 40);
  if (!atlas) GTEST_SKIP() << "no DejaVu fonts";
  const std::vector<uint8_t> baked = atlas->alpha();
  ASSERT_TRUE(atlas->ReleaseAlpha());
  EXPECT_TRUE(atlas->alpha().empty());
  ASSERT_TRUE(atlas->RestoreAlpha());
  EXPECT_EQ(atlas->alpha(), baked);
}

}  // namespace
}  // namespace platform::testing
