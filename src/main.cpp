// The `sniper` executable: boots the loading scene (or the scene named by --scene) and
// runs frames until the window closes or --frames have run.
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/RunGame.h"
#include "platform/core/Engine.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "storage/LevelDatabase.h"

namespace {

// Everything that must hold before the first frame: where assets and records live, the
// stored level a tester asked for, and the first scene.
bool Boot(const platform::CommandLine& line) {
  if (!line.assets.empty()) {
    platform::Resources::SetRoot(line.assets);
    platform::ProjectSettings::Reload();
  }
  if (!line.dataDir.empty()) platform::DataDirectory::Set(line.dataDir);
  if (line.level) game::LevelDatabase::SetCurrentLevel(*line.level);
  // Reminders that fell due while the game was closed are shown as it starts.
  platform::LocalNotifications::DeliverDue();
  return platform::SceneManager::LoadScene(line.scene.empty() ? "Loading" : line.scene);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto line = platform::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::cerr << "sniper: " << error << "\n" << platform::CommandLine::Usage() << "\n";
    return 2;
  }
  return platform::app::RunGame(*line, [&](platform::Engine&) { return Boot(*line); });
}
