/*
 * Sends a small struct through JSON text and back, and checks that text which cannot fill the type
 * gives the caller's whole fallback, or zero for an int without one.
 */
#include <gtest/gtest.h>

#include "platform/prefs/JsonSerializer.h"

namespace {

struct Loadout {
  int rifle = 0;
  float zoom = 30.f;
  std::string name;
  std::vector<int> upgrades;
  bool operator==(const Loadout&) const = default;
};
// The generated reader throws on a missing field, so {} below gives the fallback, not a default
// Loadout.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Loadout, rifle, zoom, name, upgrades)

using platform::JsonSerializer;

TEST(PrefsJson, PlainObjectsRoundTrip) {
  const Loadout loadout{3, 16.5f, "say \"hi\"", {1, 2, 9}};
  EXPECT_EQ(JsonSerializer::FromJson<Loadout>(JsonSerializer::ToJson(loadout)), loadout);
}

TEST(PrefsJson, TextThatIsNotTheTypeReadsAsTheDefault) {
  const Loadout fallback{1, 2.f, "fallback", {}};
  for (const char* text : {"", "not json", "{\"rifle\": 1", "{\"rifle\": \"three\", \"zoom\": 1, \"name\": \"\", "
                           "\"upgrades\": []}", "[1, 2, 3]", "42", "{}"}) {
    EXPECT_EQ(JsonSerializer::FromJson<Loadout>(text, fallback), fallback) << text;
  }
  EXPECT_EQ(JsonSerializer::FromJson<int>("\"seven\""), 0);
}

}  // namespace
