#include "flow/LevelHandlers.h"

#include "flow/DataState.h"
#include "flow/LevelScripts.h"
#include "flow/VoiceTextHelper.h"
#include "storage/LevelDatabase.h"

namespace game {
namespace {

// Every fifth level is played from a fixed spot; 20 being a multiple of 5, the stored
// and the loop level agree on it.
LevelType TypeOfLevel(int32_t storedLevel) {
  return storedLevel % 5 == 0 ? LevelType::MOUNTAIN_COUCH : LevelType::CLASSIC;
}

}  // namespace

std::shared_ptr<DataLevel> LevelHandlers::GetDataLevel() {
  if (!_instance) _instance = Build();
  return _instance;
}

void LevelHandlers::ResetInstance() { _instance.reset(); }

std::shared_ptr<DataLevel> LevelHandlers::Build() {
  const int32_t storedLevel = LevelDatabase::GetCurrentLevel();
  auto dataLevel = std::make_shared<DataLevel>(storedLevel);
  dataLevel->type = TypeOfLevel(storedLevel);
  const int32_t loop = DataState::GetCurrentLoopLevel();
  for (const ScriptLine& line : LevelScript(loop, storedLevel))
    dataLevel->voiceTextDatas.push_back(
        VoiceTextHelper::GetVoiceTextData(line.stepIndex, line.voiceTextState, line.voiceIndex));
  return dataLevel;
}

}  // namespace game
