/*
 * Holds the radio lines of the twenty loop levels as constant tables and picks one by level.
 * LevelScript returns a view into these tables, which last as long as the program, so nothing is
 * copied and the caller has nothing to free. Steps rise through each table, and within a step the
 * ON_START lines come before the ON_EXECUTE lines and those before the ON_COMPLETE lines.
 */
#include "flow/LevelScripts.h"

#include <array>

namespace game {
namespace {

// S, E and C shorten the entries below, which read step, moment, voice number: {2, E, 37} is voice
// 37 at ON_EXECUTE of step 2.
constexpr VoiceTextState S = VoiceTextState::ON_START;
constexpr VoiceTextState E = VoiceTextState::ON_EXECUTE;
constexpr VoiceTextState C = VoiceTextState::ON_COMPLETE;

// The very first play of the game: a short introduction.
constexpr ScriptLine kFirstPlay[] = {
    {1, S, 1}, {1, S, 2}, {1, E, 3}, {1, C, 4},
};
// Loop level 1 when it comes round again (stored level 21, 41, ...).
constexpr ScriptLine kLevel1[] = {
    {1, S, 2}, {1, E, 33}, {1, C, 12}, {2, E, 37}, {2, C, 15}, {3, E, 41}, {3, E, 5}, {3, C, 13}, {3, C, 19},
    {4, E, 43}, {4, E, 18}, {4, C, 24},
};
constexpr ScriptLine kLevel2[] = {
    {1, S, 32}, {1, E, 3}, {1, C, 15}, {1, C, 19}, {2, E, 25}, {2, C, 13}, {3, E, 34}, {3, C, 12},
};
constexpr ScriptLine kLevel3[] = {
    {1, S, 31}, {1, E, 17}, {1, E, 18}, {1, C, 26}, {1, C, 4}, {2, E, 11}, {2, C, 8}, {2, C, 5}, {3, E, 43},
    {3, C, 15},
};
constexpr ScriptLine kLevel4[] = {
    {1, S, 2}, {1, E, 37}, {1, C, 4}, {1, C, 6}, {2, E, 33}, {2, E, 18}, {2, C, 13}, {2, C, 28}, {3, E, 43},
    {3, C, 12},
};
// A step need not have a line for each moment: step 5 here has no ON_COMPLETE line and step 6 has
// nothing else.
constexpr ScriptLine kLevel5[] = {
    {1, S, 38}, {1, E, 25}, {1, C, 15}, {2, E, 37}, {2, C, 26}, {2, C, 4}, {3, E, 23}, {3, E, 3}, {3, C, 13},
    {3, C, 14}, {4, E, 37}, {4, C, 12}, {5, E, 25}, {6, C, 15},
};
constexpr ScriptLine kLevel6[] = {
    {1, S, 1}, {1, E, 39}, {1, C, 8}, {2, E, 36}, {2, E, 18}, {2, C, 15}, {2, C, 5}, {3, E, 23}, {3, E, 16},
    {3, C, 12}, {4, E, 25},
};
constexpr ScriptLine kLevel7[] = {
    {1, S, 32}, {1, E, 21}, {1, E, 20}, {1, C, 5}, {2, E, 27}, {2, C, 13}, {3, E, 33}, {3, C, 4}, {4, E, 25},
    {4, C, 8},
};
constexpr ScriptLine kLevel8[] = {
    {1, S, 31}, {1, E, 39}, {1, C, 15}, {2, E, 41}, {2, C, 13}, {3, E, 33}, {3, C, 24}, {4, E, 39},
    {4, C, 12}, {4, C, 19}, {5, E, 34},
};
constexpr ScriptLine kLevel9[] = {
    {1, S, 2}, {1, E, 41}, {1, C, 12}, {1, C, 19}, {2, E, 11}, {2, C, 24}, {3, E, 34}, {3, E, 18}, {3, C, 13},
    {4, E, 25}, {4, C, 15}, {5, E, 41}, {5, C, 4},
};
constexpr ScriptLine kLevel10[] = {
    {1, S, 38}, {1, E, 33}, {1, C, 4}, {2, E, 27}, {3, E, 39}, {3, C, 15}, {3, C, 6}, {4, E, 25}, {4, C, 12},
};
// Lines that share a step and a moment are told apart only by their place in the table: here voice
// 1 comes before voice 2 at the start of step 1.
constexpr ScriptLine kLevel11[] = {
    {1, S, 1}, {1, S, 2}, {1, E, 36}, {1, C, 12}, {2, E, 3}, {2, C, 15}, {2, C, 28}, {3, E, 25}, {4, E, 43},
    {4, C, 13}, {5, E, 42}, {5, C, 4},
};
// A voice number may return within a level: 15 is used at ON_COMPLETE of both step 1 and step 3.
constexpr ScriptLine kLevel12[] = {
    {1, S, 32}, {1, E, 33}, {1, C, 15}, {2, E, 42}, {2, C, 5}, {3, E, 43}, {3, C, 15}, {4, E, 21}, {4, E, 20},
    {4, C, 6}, {5, E, 17}, {5, C, 13},
};
constexpr ScriptLine kLevel13[] = {
    {1, S, 1}, {1, E, 3}, {1, E, 44}, {1, C, 13}, {2, E, 36}, {2, E, 18}, {2, C, 19}, {3, E, 3}, {3, E, 44},
    {3, C, 15}, {3, C, 5}, {4, E, 33}, {4, C, 8}, {5, E, 36}, {5, C, 15},
};
constexpr ScriptLine kLevel14[] = {
    {1, S, 31}, {1, E, 36}, {1, C, 4}, {2, E, 37}, {2, C, 26}, {3, E, 25}, {3, C, 12}, {3, C, 5}, {4, E, 41},
    {4, C, 8},
};
constexpr ScriptLine kLevel15[] = {
    {1, S, 38}, {1, E, 43}, {1, C, 15}, {2, E, 39}, {2, C, 24}, {3, E, 37}, {3, C, 4}, {4, E, 45}, {5, C, 13},
};
constexpr ScriptLine kLevel16[] = {
    {1, S, 2}, {1, E, 29}, {1, E, 30}, {1, C, 13}, {2, E, 34}, {2, C, 15}, {3, E, 43}, {3, E, 18}, {3, C, 4},
    {4, E, 42}, {4, C, 12},
};
constexpr ScriptLine kLevel17[] = {
    {1, S, 32}, {1, E, 33}, {1, C, 15}, {2, E, 36}, {2, C, 8}, {3, E, 17}, {3, E, 18}, {3, C, 12}, {4, E, 25},
    {4, E, 44}, {4, C, 13},
};
constexpr ScriptLine kLevel18[] = {
    {1, S, 31}, {1, E, 16}, {1, C, 8}, {2, E, 42}, {2, C, 4}, {3, E, 39}, {3, C, 26}, {4, E, 43}, {4, C, 24},
};
constexpr ScriptLine kLevel19[] = {
    {1, S, 1}, {1, E, 45}, {1, C, 26}, {2, E, 25}, {2, E, 44}, {2, C, 24}, {2, C, 5}, {3, E, 41}, {3, C, 15},
    {4, E, 23}, {4, E, 11}, {4, C, 12},
};
constexpr ScriptLine kLevel20[] = {
    {1, S, 38}, {1, E, 16}, {1, C, 15}, {2, E, 37}, {2, C, 26}, {2, C, 14}, {3, E, 43}, {3, C, 8}, {4, E, 27},
    {4, C, 12}, {5, E, 25}, {5, C, 24}, {6, E, 39}, {6, C, 4},
};

// The position is the loop level minus one, so the order matters. An entry too many does not
// compile, but one too few would leave an empty span at the end, and loop level 20 would have no
// lines.
constexpr std::array<std::span<const ScriptLine>, 20> kLoopLevels = {
    kLevel1,  kLevel2,  kLevel3,  kLevel4,  kLevel5,  kLevel6,  kLevel7,  kLevel8,  kLevel9,  kLevel10,
    kLevel11, kLevel12, kLevel13, kLevel14, kLevel15, kLevel16, kLevel17, kLevel18, kLevel19, kLevel20,
};

}  // namespace

std::span<const ScriptLine> LevelScript(int32_t loopLevel, int32_t storedLevel) {
  // Keeps the index below in range. As this test comes first, a loop level outside 1..20 gives an
  // empty script even for stored level 1.
  if (loopLevel < 1 || loopLevel > static_cast<int32_t>(kLoopLevels.size())) return {};
  // Stored level 1 gets the introduction, while stored level 21 folds to loop level 1 and gets
  // kLevel1 from index 0.
  if (storedLevel == 1) return kFirstPlay;
  return kLoopLevels[loopLevel - 1];
}

}  // namespace game
