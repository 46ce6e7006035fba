// The `sniper` executable: boots the loading scene (or the scene named by --scene) and
// runs frames until the window closes or --frames have run.
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "storage/LevelDatabase.h"

int main(int argc, char** argv) {
  std::string error;
  const auto line = platform::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::cerr << "sniper: " << error << "\n" << platform::CommandLine::Usage() << "\n";
    return 2;
  }
  if (!line->assets.empty()) {
    platform::Resources::SetRoot(line->assets);
    platform::ProjectSettings::Reload();
  }
  if (!line->dataDir.empty()) platform::DataDirectory::Set(line->dataDir);
  if (line->level) game::LevelDatabase::SetCurrentLevel(*line->level);
  // Reminders that fell due while the game was closed are shown as it starts.
  platform::LocalNotifications::DeliverDue();

  platform::Engine engine;
  const std::string scene = line->scene.empty() ? "Loading" : line->scene;
  if (!platform::SceneManager::LoadScene(scene)) return 1;
  const long frames = line->frames >= 0 ? line->frames : 600;
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(1.f / 60.f);
  return 0;
}
