// The shipped layer table keeps the player-only triggers to the player's and the ally's
// layer: a layer added later without its ignored pair would put every knife reach and
// firing spot back to testing it each step.
#include <gtest/gtest.h>

#include "game/Tags.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

TEST(CharacterTrigger, MeetsCharacterAndNoOtherNamedLayer) {
  platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
  platform::ProjectSettings::Reload();
  const platform::ProjectSettings& settings = platform::ProjectSettings::Get();
  const int trigger = settings.LayerIndex(layers::kCharacterTrigger);
  ASSERT_GE(trigger, 0);
  for (int layer = 0; layer < platform::ProjectSettings::kLayerCount; ++layer) {
    const std::string& name = settings.LayerName(layer);
    if (name.empty()) continue;
    EXPECT_EQ(settings.LayersCollide(trigger, layer), name == layers::kCharacter) << name;
  }
}

}  // namespace
}  // namespace game
