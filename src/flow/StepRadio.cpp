/*
 * Picks radio lines out of a level's script with a predicate and passes them to the radio queue in
 * script order; StepLines and StartLines build such predicates.
 */
#include "flow/StepRadio.h"

#include "flow/GameManager.h"
#include "flow/VoiceTextManager.h"

namespace game {

// The result points into `level`, so it is valid only while the level lives and its line list
// stays unchanged.
std::vector<const VoiceTextData*> SelectVoiceLines(const DataLevel& level, const VoiceLineFilter& filter) {
  std::vector<const VoiceTextData*> selected;
  for (const VoiceTextData& line : level.voiceTextDatas)
    if (filter(line)) selected.push_back(&line);
  return selected;
}

VoiceLineFilter StepLines(int32_t stepIndex, VoiceTextState state) {
  return [stepIndex, state](const VoiceTextData& line) {
    return line.stepIndex == stepIndex && line.voiceTextState == state;
  };
}

VoiceLineFilter StartLines() {
  return [](const VoiceTextData& line) { return line.voiceTextState == VoiceTextState::ON_START; };
}

void QueueVoiceLines(IGameManager* gameManager, IVoiceTextManager* voiceTextManager, const VoiceLineFilter& filter) {
  if (!gameManager || !voiceTextManager) return;
  // Held through the loop because the selected pointers refer to lines inside this level.
  const std::shared_ptr<DataLevel> level = gameManager->GetDataLevel();
  if (!level) return;
  for (const VoiceTextData* line : SelectVoiceLines(*level, filter)) voiceTextManager->NewMessage(*line);
}

}  // namespace game
