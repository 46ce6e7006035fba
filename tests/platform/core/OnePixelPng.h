#pragma once
// A PNG file of one RGBA pixel, its row stored uncompressed: a picture file for tests
// that must read one from disk.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform::testing {

inline std::vector<uint8_t> OnePixelPng(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto chunk = [&png](const char* type, const std::vector<uint8_t>& data) {
    const auto size = static_cast<uint32_t>(data.size());
    for (const int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(size >> shift));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    png.insert(png.end(), 4, 0);  // the reader does not check the CRC
  };
  chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
  // zlib: a stored block of the filter byte and the pixel, then its Adler-32.
  const std::vector<uint8_t> row = {0, r, g, b, a};
  uint32_t sumA = 1, sumB = 0;
  for (const uint8_t byte : row) sumA = (sumA + byte) % 65521, sumB = (sumB + sumA) % 65521;
  std::vector<uint8_t> data = {0x78, 0x01, 0x01, 5, 0, 0xFA, 0xFF};
  data.insert(data.end(), row.begin(), row.end());
  for (const uint32_t part : {sumB >> 8, sumB & 0xFF, sumA >> 8, sumA & 0xFF}) data.push_back(static_cast<uint8_t>(part));
  chunk("IDAT", data);
  chunk("IEND", {});
  return png;
}

inline void WriteOnePixelPng(const std::filesystem::path& file, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const auto bytes = OnePixelPng(r, g, b, a);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace platform::testing
