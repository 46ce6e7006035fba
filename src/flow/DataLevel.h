#pragma once
// A level's number, kind and radio script, built once per level load by LevelHandlers.
#include <cstdint>
#include <vector>

#include "flow/LevelType.h"
#include "flow/VoiceTextData.h"

namespace game {

struct DataLevel {
  explicit DataLevel(int32_t l) : level(l) {}

  int32_t level;  // the stored level, not the loop level
  LevelType type = LevelType::CLASSIC;
  // In the order lines of the same moment are heard.
  std::vector<VoiceTextData> voiceTextDatas;
};

}  // namespace game
