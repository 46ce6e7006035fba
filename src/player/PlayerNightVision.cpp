// Night vision of MOUNTAIN_COUCH levels: switched on when the scope reaches the eye, off
// when it is lowered and when the level is won or lost.
#include "platform/core/Scene.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController.h"

namespace game {
namespace {

void EnableNightVisionEffects(const platform::Scene& scene, bool enabled) {
  for (INightVisionImageEffect* effect : scene.FindObjectsOfType<INightVisionImageEffect>(true))
    if (auto* component = dynamic_cast<platform::Component*>(effect)) component->SetEnabled(enabled);
}

}  // namespace

void PlayerController::ActivateNightVision() {
  EnableNightVisionEffects(scene(), true);
  if (platform::Terrain* terrain = platform::Terrain::activeTerrain()) {
    if (auto muddy = platform::Resources::Load<platform::Texture>("Prefabs/TerrainLayers/Muddy"))
      terrain->SetDiffuseTexture(std::move(muddy));
  }
  for (const auto& night : _nocturneObjects)
    if (night) night->Activate();
}

void PlayerController::DesactivateNightVision() {
  for (const auto& night : _nocturneObjects)
    if (night) night->Desactivate();
  if (_initialTexture2D) {
    if (platform::Terrain* terrain = platform::Terrain::activeTerrain()) terrain->SetDiffuseTexture(_initialTexture2D);
  }
  EnableNightVisionEffects(scene(), false);
}

}  // namespace game
