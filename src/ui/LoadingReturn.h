#pragma once
// Leaving a level: Continue on the win screen and Retry on the lose screen both go back
// through the loading scene, which builds the next level scene from nothing.
namespace game {

// Forgets the level script, so the next scene reads the stored level afresh, loads the
// scene "Loading" in place of the running one and switches night vision off.
void ReturnToLoadingScene();

}  // namespace game
