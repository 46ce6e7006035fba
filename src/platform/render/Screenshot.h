#pragma once
// Writes RGBA rows (from the top) to a PNG file. False, with `error` naming the file,
// when it cannot be written.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace platform
