/*
 * Tests how typed values map onto the three kinds that PlayerPrefs stores. Booleans and integers
 * up to 32 bits go in as integers, float and double as floats, and 64-bit integers, strings,
 * dates, enumerations and JSON types as text. Many checks write through one layer and read through
 * the other, which pins the stored form as well as the round trip. A value that is missing,
 * unreadable or of another kind reads as the caller's default, except for JSON types, which come
 * back empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/PreferenceService.h"

using platform::PlayerPrefs;
using Tambrel::Storage::PreferenceService;

namespace {

// The gap between 0 and 2 shows that the underlying value is stored and not the enumerator's
// position, which would be 1.
enum class Difficulty : int32_t { EASY = 0, HARD = 2 };

// An example of a type without a form of its own, which is therefore stored as JSON. The defaulted
// comparison lets the tests check it whole.
struct Loadout {
  int rifle = 0;
  std::vector<std::string> scopes;
  bool operator==(const Loadout&) const = default;
};
// Has to stand in the same namespace as Loadout, because the JSON library finds the generated
// conversions by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Loadout, rifle, scopes)

class Typed : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
};

TEST_F(Typed, BooleansAreIntegersAndAnyNonZeroReadsTrue) {
  EXPECT_TRUE(PreferenceService::Get<bool>("SOUND_KEY", true));
  EXPECT_FALSE(PreferenceService::Get<bool>("SOUND_KEY", false));
  PreferenceService::Set<bool>("SOUND_KEY", false);
  // The default 99 is neither 0 nor 1, so a 0 here was really stored, and stored as an integer.
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", 99), 0);
  EXPECT_FALSE(PreferenceService::Get<bool>("SOUND_KEY", true));
  PreferenceService::Set<bool>("SOUND_KEY", true);
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", 99), 1);
  for (const int stored : {2, -1, std::numeric_limits<int>::min()}) {
    PlayerPrefs::SetInt("SOUND_KEY", stored);
    EXPECT_TRUE(PreferenceService::Get<bool>("SOUND_KEY", false)) << stored;
  }
}

TEST_F(Typed, IntegersOfEachWidthRoundTripInTheirOwnForm) {
  for (const int16_t v : {int16_t{0}, int16_t{-32768}, int16_t{32767}, int16_t{1234}}) {
    PreferenceService::Set<int16_t>("short", v);
    EXPECT_EQ(PreferenceService::Get<int16_t>("short", 5), v);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("short"), 1234);
  EXPECT_EQ(PreferenceService::Get<int16_t>("absent", int16_t{-7}), -7);
  // 70000 does not fit in 16 bits: the cast leaves 70000 - 65536 = 4464, and the default is not
  // used.
  PlayerPrefs::SetInt("short", 70000);  // written by something else: narrowed as stored
  EXPECT_EQ(PreferenceService::Get<int16_t>("short", 0), static_cast<int16_t>(70000));

  PreferenceService::Set<int32_t>("int", -5);
  EXPECT_EQ(PreferenceService::Get<int32_t>("int", 0), -5);

  // The lowest 64-bit value is far outside the 32-bit integer kind, so the text has to carry the
  // sign and all 19 digits.
  const int64_t big = std::numeric_limits<int64_t>::min();
  PreferenceService::Set<int64_t>("long", big);
  EXPECT_EQ(PlayerPrefs::GetString("long"), "-9223372036854775808");
  EXPECT_EQ(PreferenceService::Get<int64_t>("long", 0), big);
  EXPECT_EQ(PreferenceService::Get<int64_t>("absent", int64_t{1} << 40), int64_t{1} << 40);
  // Text must be a whole number in range from first character to last. Trailing letters, 20 digits
  // or a leading space give the default 3, not a partial 12 or 5.
  for (const char* text : {"", "12abc", "99999999999999999999", " 5"}) {
    PlayerPrefs::SetString("long", text);
    EXPECT_EQ(PreferenceService::Get<int64_t>("long", 3), 3) << text;
  }
}

TEST_F(Typed, DoublesAndTheirDefaultsComeBackWithFloatPrecision) {
  // 0.1 has no exact binary form and a float keeps fewer of its digits, so what comes back is 0.1f
  // widened to double, not the 0.1 that went in.
  PreferenceService::Set<double>("ratio", 0.1);
  EXPECT_EQ(PreferenceService::Get<double>("ratio", 0.0), static_cast<double>(0.1f));
  EXPECT_NE(PreferenceService::Get<double>("ratio", 0.0), 0.1);
  EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 0.1f);
  // The default takes the same way through float, so an absent 0.3 reads exactly like a stored
  // one.
  EXPECT_EQ(PreferenceService::Get<double>("absent", 0.3), static_cast<double>(0.3f));
  PreferenceService::Set<float>("f", 2.5f);
  EXPECT_EQ(PreferenceService::Get<float>("f", 0.f), 2.5f);
}

TEST_F(Typed, StringsDatesAndOtherTypesAreText) {
  PreferenceService::Set<std::string>("name", "Capt. Nick");
  EXPECT_EQ(PreferenceService::Get<std::string>("name", ""), "Capt. Nick");
  EXPECT_EQ(PreferenceService::Get<std::string>("absent", "fallback"), "fallback");
  // With no type named, the argument picks the conversion. A character pointer also converts to
  // bool, so this checks that a literal ends up as text.
  PreferenceService::Set("literal", "plain text");
  PreferenceService::Set("view", std::string_view("a view"));
  EXPECT_EQ(PlayerPrefs::GetString("literal"), "plain text");
  EXPECT_EQ(PlayerPrefs::GetString("view"), "a view");

  const auto date = platform::DateTime::FromLocal(2030, 2, 28, 23, 59, 30);
  PreferenceService::Set("date", date);
  EXPECT_EQ(PlayerPrefs::GetString("date"), date.ToString());
  EXPECT_EQ(PreferenceService::Get("date", platform::DateTime()), date);
  // A date that cannot be parsed falls back to the default, unlike the JSON types further down.
  PlayerPrefs::SetString("date", "not a date");
  EXPECT_EQ(PreferenceService::Get("date", date), date);

  PreferenceService::Set("difficulty", Difficulty::HARD);  // an enumeration is not an integer here
  EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "2");
  EXPECT_EQ(PreferenceService::Get("difficulty", Difficulty::EASY), Difficulty::HARD);

  const Loadout loadout{4, {"x4", "x8"}};
  PreferenceService::Set("loadout", loadout);
  EXPECT_EQ(PreferenceService::Get("loadout", Loadout{}), loadout);
  // The JSON row does not consult the default: missing or unreadable text gives an empty value.
  EXPECT_EQ(PreferenceService::Get("absent", loadout), Loadout{});
  // The default passed next is the filled loadout, so the empty result cannot have come from it.
  PlayerPrefs::SetString("loadout", "{broken");
  EXPECT_EQ(PreferenceService::Get("loadout", loadout), Loadout{});
}

TEST_F(Typed, AWriteOfAnotherTypeReplacesTheKind) {
  PreferenceService::Set<bool>("key", true);
  PreferenceService::Set<std::string>("key", "text");
  // The key now holds text, and a read as an integer does not try to convert it: both reads give
  // their defaults.
  EXPECT_FALSE(PreferenceService::Get<bool>("key", false));
  EXPECT_EQ(PreferenceService::Get<int32_t>("key", -1), -1);
  PreferenceService::Set<double>("key", 1.5);
  EXPECT_EQ(PreferenceService::Get<std::string>("key", "d"), "d");
  EXPECT_EQ(PreferenceService::Get<double>("key", 0.0), 1.5);
}

TEST_F(Typed, DeleteAllErasesTheProgressRecordsToo) {
  // Written straight to PlayerPrefs, past the service, to show that DeleteAll empties the whole
  // store and not just keys the service has set.
  PlayerPrefs::SetInt("CurrentLevelKey", 12);
  PreferenceService::Set<bool>("VIBRATE_KEY", false);
  PreferenceService::DeleteAll();
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey", 1), 1);
  EXPECT_TRUE(PreferenceService::Get<bool>("VIBRATE_KEY", true));
}

}  // namespace
