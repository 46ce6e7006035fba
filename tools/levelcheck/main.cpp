// levelcheck: checks level scenes before anyone plays them.
//
//   levelcheck [--assets DIR] [SCENE ...]
//
// With no scene named, checks every level scene of the build list that has a file. Each
// problem is one line on standard error; the exit code is 0 when there is none, 1 when
// there are problems and 2 when the command line is wrong.
#include <iostream>
#include <string>
#include <vector>

#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "tools/LevelCheck.h"

int main(int argc, char** argv) {
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets") {
      if (++i >= argc) {
        std::cerr << "levelcheck: --assets expects a folder\nusage: levelcheck [--assets DIR] [SCENE ...]\n";
        return 2;
      }
      platform::Resources::SetRoot(argv[i]);
      platform::ProjectSettings::Reload();
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "levelcheck: unknown flag '" << arg << "'\nusage: levelcheck [--assets DIR] [SCENE ...]\n";
      return 2;
    } else {
      scenes.push_back(arg);
    }
  }
  if (scenes.empty()) scenes = game::LevelCheck::LevelScenes();
  if (scenes.empty()) {
    std::cerr << "levelcheck: no level scene under " << platform::Resources::root().string() << "/Scenes\n";
    return 1;
  }
  size_t problems = 0;
  for (const std::string& scene : scenes)
    for (const std::string& line : game::LevelCheck::CheckScene(scene)) {
      std::cerr << line << "\n";
      ++problems;
    }
  std::cout << "levelcheck: " << scenes.size() << " level scene(s), " << problems << " problem(s)\n";
  return problems == 0 ? 0 : 1;
}
