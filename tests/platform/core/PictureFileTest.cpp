// Pictures with an empty data chunk before the first real one: allowed by the format and
// carrying nothing, they once had the PNG reader copy from a buffer it had not made yet.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/Texture.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  const auto size = static_cast<uint32_t>(data.size());
  for (const int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(size >> shift));
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  png.insert(png.end(), 4, 0);  // the reader does not check the CRC
}

// A 1x1 RGBA picture of one orange pixel, its row stored uncompressed, with `emptyFirst`
// empty data chunks ahead of the one that holds it.
Bytes OnePixel(int emptyFirst, bool withPixel = true) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Chunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
  for (int i = 0; i < emptyFirst; ++i) Chunk(png, "IDAT", {});
  // zlib: a stored block of the filter byte and the pixel, then its Adler-32.
  const Bytes row = {0, 255, 128, 0, 255};
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : row) a = (a + byte) % 65521, b = (b + a) % 65521;
  Bytes data = {0x78, 0x01, 0x01, 5, 0, 0xFA, 0xFF};
  data.insert(data.end(), row.begin(), row.end());
  for (const uint32_t part : {b >> 8, b & 0xFF, a >> 8, a & 0xFF}) data.push_back(static_cast<uint8_t>(part));
  if (withPixel) Chunk(png, "IDAT", data);
  Chunk(png, "IEND", {});
  return png;
}

TEST(PictureFile, EmptyDataChunksAheadOfThePictureAreReadPast) {
  for (const int empty : {0, 1, 3}) {
    std::string error;
    const auto picture = platform::Texture::FromPng(OnePixel(empty), error, "orange");
    ASSERT_NE(picture, nullptr) << empty << ": " << error;
    EXPECT_EQ(picture->width(), 1);
    EXPECT_EQ(picture->pixels(), (std::vector<uint8_t>{255, 128, 0, 255})) << empty;
  }
  std::string error;
  EXPECT_EQ(platform::Texture::FromPng(OnePixel(2, false), error, "empty"), nullptr);  // no data at all
  EXPECT_NE(error, "");
}

}  // namespace
