// The `sniper` executable: boots the loading scene (or the scene named by --scene) and
// runs frames until the window closes or --frames have run. With --autoplay a bot plays
// through the pointer, and the exit code says whether it won every level it played.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/Constants.h"
#include "platform/app/CommandLine.h"
#include "platform/app/RunGame.h"
#include "platform/core/Engine.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "storage/LevelDatabase.h"
#include "tools/Autoplayer.h"
#include "tools/Soak.h"

namespace {

// Frames an open-ended headless autoplay may run per level (ten minutes of game time):
// far past the autoplayer's own time limits, which stop a stuck run first.
constexpr long kAutoplayFramesPerLevel = 60L * 60L * 10L;

// Everything that must hold before the first frame: where assets and records live, the
// stored level a tester asked for, and the first scene.
bool Boot(const platform::CommandLine& line) {
  if (!line.assets.empty()) {
    platform::Resources::SetRoot(line.assets);
    platform::ProjectSettings::Reload();
  }
  if (!line.dataDir.empty()) platform::DataDirectory::Set(line.dataDir);
  if (std::string error; !platform::DataFolderLock::Acquire(platform::DataDirectory::Get(), error)) {
    std::cerr << "sniper: " << error << "\n";
    return false;
  }
  if (line.level) game::LevelDatabase::SetCurrentLevel(*line.level);
  if (line.promotionalVideo) game::Constants::isPromotionalVideo = true;
  // Reminders that fell due while the game was closed are shown as it starts.
  platform::LocalNotifications::DeliverDue();
  return platform::SceneManager::LoadScene(line.scene.empty() ? "Loading" : line.scene);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto line = platform::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::cerr << "sniper: " << error << "\n" << platform::CommandLine::Usage() << "\n";
    return 2;
  }
  std::shared_ptr<game::Autoplayer> autoplayer;
  std::shared_ptr<game::Soak> soak;
  if (line->soakSeconds > 0) line->frames = line->soakSeconds * game::Soak::kFramesPerSecond;
  // Headless runs stop after a few seconds unless told otherwise; the autoplayer quits
  // the game itself once it is done.
  if (line->autoplay && line->headless && line->frames < 0) line->frames = kAutoplayFramesPerLevel * line->levels;
  const int status = platform::app::RunGame(*line, [&](platform::Engine& engine) {
    if (line->autoplay) autoplayer = game::Autoplayer::Install(engine, line->levels);
    if (line->soakSeconds > 0) soak = game::Soak::Install(engine);
    return Boot(*line);
  });
  if (soak && status == 0) return soak->Finish(std::cout);
  if (status != 0 || !autoplayer) return status;
  return autoplayer->Finish(std::cerr);
}
