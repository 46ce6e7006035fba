#pragma once
// The mission's side of the radio: which lines of the level's script are queued at one
// moment, and handing them to the radio queue in the order they stand in the script.
#include <cstdint>
#include <functional>
#include <vector>

#include "flow/DataLevel.h"
#include "flow/VoiceTextData.h"
#include "flow/VoiceTextState.h"
#include "game/LevelCollaborators.h"

namespace game {

using VoiceLineFilter = std::function<bool(const VoiceTextData&)>;

// The lines of `level` that `filter` accepts, in script order.
std::vector<const VoiceTextData*> SelectVoiceLines(const DataLevel& level, const VoiceLineFilter& filter);

// Lines spoken at `state` of step `stepIndex`.
VoiceLineFilter StepLines(int32_t stepIndex, VoiceTextState state);
// Lines spoken when the level starts, whatever their step.
VoiceLineFilter StartLines();

// Queues the current level's lines that `filter` accepts. Without a game manager, a
// script or a radio queue nothing is queued.
void QueueVoiceLines(IGameManager* gameManager, IVoiceTextManager* voiceTextManager, const VoiceLineFilter& filter);

}  // namespace game
