/*
 * Checks the script of spoken lines built for a stored level, and the helper that turns a voice
 * index into text and sound. The level tests store a level number, read the script back through
 * LevelHandlers and flatten it into short triples, so a whole script compares with a table in one
 * step. The cached script is shared state that outlasts a change of the stored level, so it has to
 * be reset before the script of another level can be read. The voice helper tests use neither the
 * store nor the cache and run without the fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/LevelHandlers.h"
#include "flow/VoiceTextHelper.h"
#include "storage/LevelDatabase.h"

using game::DataLevel;
using game::LevelDatabase;
using game::LevelHandlers;
using game::LevelType;
using game::VoiceTextData;
using game::VoiceTextHelper;
using game::VoiceTextState;
using Sound = game::VoiceTextData::Sound;

namespace {

// A line as the script table writes it: step, moment letter, voice number.
struct Line {
  int step;
  char moment;
  int voice;
  // Compares member by member, which is what lets EXPECT_EQ compare whole vectors of lines.
  bool operator==(const Line&) const = default;
};

// GoogleTest prints the elements of a mismatched vector through this operator, so {1, 'S', 38}
// reads as 1:S38 in a failure message.
std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << line.step << ":" << line.moment << line.voice;
}

// A state outside the three cases comes out as '?', a letter no expected table holds, so the
// comparison fails visibly.
char MomentLetter(VoiceTextState state) {
  switch (state) {
    case VoiceTextState::ON_START: return 'S';
    case VoiceTextState::ON_EXECUTE: return 'E';
    case VoiceTextState::ON_COMPLETE: return 'C';
  }
  return '?';
}

// The voice number of a line, read back from its sound (voice n is value n + 7).
int VoiceOf(const VoiceTextData& data) { return static_cast<int>(data.sound) - 7; }

// Keeps the script's own order, so the tables check the sequence of lines as well as their
// content. The spoken text is not carried over and needs its own checks.
std::vector<Line> LinesOf(const DataLevel& level) {
  std::vector<Line> lines;
  for (const VoiceTextData& data : level.voiceTextDatas)
    lines.push_back({data.stepIndex, MomentLetter(data.voiceTextState), VoiceOf(data)});
  return lines;
}

// The reset has to come before the read: without it, a script cached by an earlier call would be
// returned for the new level.
std::shared_ptr<DataLevel> ScriptForStoredLevel(int storedLevel) {
  LevelDatabase::SetCurrentLevel(storedLevel);
  LevelHandlers::ResetInstance();
  return LevelHandlers::GetDataLevel();
}

class LevelScript : public flowtest::FlowTest {};

}  // namespace

TEST_F(LevelScript, FirstPlayIsTheShortIntroduction) {
  const auto level = ScriptForStoredLevel(1);
  EXPECT_EQ(level->level, 1);
  EXPECT_EQ(level->type, LevelType::CLASSIC);
  EXPECT_EQ(LinesOf(*level), (std::vector<Line>{{1, 'S', 1}, {1, 'S', 2}, {1, 'E', 3}, {1, 'C', 4}}));
  const std::vector<std::string> texts = {"Follow me and be discreet!", "Don't get spotted by the enemies.",
                                          "Kill the enemy in front of me!", "Good Job!"};
  // Stops the test on a count mismatch, because the loop below indexes both lists up to
  // texts.size().
  ASSERT_EQ(level->voiceTextDatas.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(level->voiceTextDatas[i].nameText, "Capt. Nick");
    EXPECT_EQ(level->voiceTextDatas[i].contentText, texts[i]);
  }
}

// Full scripts of a few stored levels: the repeat of loop level 1, a fixed-position level
// and its repeats, and loop level 20 reached from 20 and from 40 (40 mod 20 is read as 20).
TEST_F(LevelScript, StoredLevelsGetTheirLoopLevelsScriptAndKind) {
  const std::vector<Line> loop1Repeat = {{1, 'S', 2},  {1, 'E', 33}, {1, 'C', 12}, {2, 'E', 37},
                                         {2, 'C', 15}, {3, 'E', 41}, {3, 'E', 5},  {3, 'C', 13},
                                         {3, 'C', 19}, {4, 'E', 43}, {4, 'E', 18}, {4, 'C', 24}};
  // A step need not have a line for every moment: step 5 has only an execute line here and step 6
  // only a complete line.
  const std::vector<Line> loop5 = {{1, 'S', 38}, {1, 'E', 25}, {1, 'C', 15}, {2, 'E', 37}, {2, 'C', 26},
                                   {2, 'C', 4},  {3, 'E', 23}, {3, 'E', 3},  {3, 'C', 13}, {3, 'C', 14},
                                   {4, 'E', 37}, {4, 'C', 12}, {5, 'E', 25}, {6, 'C', 15}};
  const std::vector<Line> loop20 = {{1, 'S', 38}, {1, 'E', 16}, {1, 'C', 15}, {2, 'E', 37}, {2, 'C', 26},
                                    {2, 'C', 14}, {3, 'E', 43}, {3, 'C', 8},  {4, 'E', 27}, {4, 'C', 12},
                                    {5, 'E', 25}, {5, 'C', 24}, {6, 'E', 39}, {6, 'C', 4}};
  const std::vector<Line> loop2 = {{1, 'S', 32}, {1, 'E', 3},  {1, 'C', 15}, {1, 'C', 19},
                                   {2, 'E', 25}, {2, 'C', 13}, {3, 'E', 34}, {3, 'C', 12}};
  const struct {
    int stored;
    LevelType type;
    // Refers to the vectors above instead of copying them; they outlive this table.
    const std::vector<Line>& lines;
  } cases[] = {
      {21, LevelType::CLASSIC, loop1Repeat},       {41, LevelType::CLASSIC, loop1Repeat},
      {5, LevelType::MOUNTAIN_COUCH, loop5},       {25, LevelType::MOUNTAIN_COUCH, loop5},
      {20, LevelType::MOUNTAIN_COUCH, loop20},     {40, LevelType::MOUNTAIN_COUCH, loop20},
      {2, LevelType::CLASSIC, loop2},              {22, LevelType::CLASSIC, loop2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    const auto level = ScriptForStoredLevel(c.stored);
    // The script carries the stored number, not the loop level: stored 41 plays loop level 1's
    // lines but reports 41.
    EXPECT_EQ(level->level, c.stored);
    EXPECT_EQ(level->type, c.type);
    EXPECT_EQ(LinesOf(*level), c.lines);
  }
}

// Every loop level: its number of lines, the fixed-position kind on every fifth, and the
// rule that each script opens with a start line on step 1.
TEST_F(LevelScript, EveryLoopLevelHasItsLineCountAndOpensOnAStartLine) {
  const int lineCounts[] = {12, 8, 10, 10, 14, 11, 10, 11, 13, 9, 12, 12, 15, 10, 9, 11, 11, 9, 12, 14};
  for (int loop = 1; loop <= 20; ++loop) {
    SCOPED_TRACE("loop level " + std::to_string(loop));
    // Stored level 21 is loop level 1 again (21 mod 20 = 1) and has the 12 lines counted above,
    // where the introduction has only 4.
    const int stored = loop == 1 ? 21 : loop;  // stored level 1 is the introduction
    const auto level = ScriptForStoredLevel(stored);
    EXPECT_EQ(static_cast<int>(level->voiceTextDatas.size()), lineCounts[loop - 1]);
    EXPECT_EQ(level->type, loop % 5 == 0 ? LevelType::MOUNTAIN_COUCH : LevelType::CLASSIC);
    // front() on an empty vector is undefined, so an empty script has to end the test here.
    ASSERT_FALSE(level->voiceTextDatas.empty());
    EXPECT_EQ(level->voiceTextDatas.front().stepIndex, 1);
    EXPECT_EQ(level->voiceTextDatas.front().voiceTextState, VoiceTextState::ON_START);
    for (const VoiceTextData& data : level->voiceTextDatas) {
      EXPECT_EQ(data.nameText, "Capt. Nick");
      // An index outside the voice table yields empty text, so this also catches a wrong voice
      // number in a script.
      EXPECT_FALSE(data.contentText.empty()) << "step " << data.stepIndex;
    }
  }
}

TEST_F(LevelScript, CacheKeepsItsLevelUntilReset) {
  LevelDatabase::SetCurrentLevel(3);
  const auto first = LevelHandlers::GetDataLevel();
  LevelDatabase::SetCurrentLevel(4);  // a win raises the stored level at once
  // Compares pointers, so it proves that the same object was handed out, not merely an equal
  // script.
  EXPECT_EQ(LevelHandlers::GetDataLevel(), first);
  EXPECT_EQ(first->level, 3);
  LevelHandlers::ResetInstance();
  const auto rebuilt = LevelHandlers::GetDataLevel();
  // The first script is still held here, so the rebuilt one cannot reuse its address and the
  // inequality is reliable.
  EXPECT_NE(rebuilt, first);
  EXPECT_EQ(rebuilt->level, 4);
}

TEST(VoiceText, IndexGivesItsTextAndTheVoiceOfTheSameNumber) {
  const struct {
    int index;
    const char* text;
    Sound sound;
  } cases[] = {
      {1, "Follow me and be discreet!", Sound::VOICE_1},
      {24, "Target eliminated.!", Sound::VOICE_24},
      {33, "Eliminate the target on the right", Sound::VOICE_33},
      {46, "Destroy the right light.", Sound::VOICE_46},
  };
  for (const auto& c : cases) {
    const VoiceTextData data = VoiceTextHelper::GetVoiceTextData(2, VoiceTextState::ON_COMPLETE, c.index);
    EXPECT_EQ(data.contentText, c.text) << c.index;
    EXPECT_EQ(data.sound, c.sound) << c.index;
    // VoiceOf above relies on this offset: voice 24 has the value 31, and 31 - 7 gives 24 back.
    EXPECT_EQ(static_cast<int>(data.sound), c.index + 7);
    EXPECT_EQ(data.stepIndex, 2);
    EXPECT_EQ(data.voiceTextState, VoiceTextState::ON_COMPLETE);
    EXPECT_EQ(data.nameText, "Capt. Nick");
  }
}

TEST(VoiceText, IndexOutsideTheTableGivesEmptyTextAndFirstVoice) {
  // 0 and 47 lie just outside the range, next to the valid indices 1 and 46.
  for (const int index : {0, 47, -1}) {
    const VoiceTextData data = VoiceTextHelper::GetVoiceTextData(3, VoiceTextState::ON_EXECUTE, index);
    EXPECT_EQ(data.contentText, "") << index;
    EXPECT_EQ(data.sound, Sound::VOICE_1) << index;
    EXPECT_EQ(data.stepIndex, 3);
    EXPECT_EQ(data.nameText, "Capt. Nick");
  }
}
