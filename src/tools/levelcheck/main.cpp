// levelcheck: checks level scenes before anyone plays them.
//
//   levelcheck [--assets DIR] [--allow-missing] [SCENE ...]
//   levelcheck --list-types
//
// With no scene named, checks every level scene of the build list: a scene of the list
// without a file is a problem, and each one is named. While the levels are still being
// made, --allow-missing names the missing ones without counting them. Each problem is one
// line on standard error; the exit code is 0 when there is none, 1 when there are
// problems and 2 when the command line is wrong. --list-types prints the component types
// a scene may name and their settings, as the table of docs/LEVELS.md, and checks nothing.
#include <iostream>
#include <string>
#include <vector>

#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "tools/levelcheck/LevelCheck.h"

namespace {

constexpr const char* kUsage =
    "usage: levelcheck [--assets DIR] [--allow-missing] [SCENE ...]\n"
    "       levelcheck --list-types\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> scenes;
  bool allowMissing = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets") {
      if (++i >= argc) {
        std::cerr << "levelcheck: --assets expects a folder\n" << kUsage;
        return 2;
      }
      platform::Resources::SetRoot(argv[i]);
      platform::ProjectSettings::Reload();
    } else if (arg == "--list-types") {
      std::cout << game::LevelCheck::ComponentTypeTable();
      return 0;
    } else if (arg == "--allow-missing") {
      allowMissing = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "levelcheck: unknown flag '" << arg << "'\n" << kUsage;
      return 2;
    } else {
      scenes.push_back(arg);
    }
  }
  std::vector<std::string> missing;
  if (scenes.empty()) {
    scenes = game::LevelCheck::LevelScenes();
    missing = game::LevelCheck::MissingLevelScenes();
  }
  if (scenes.empty() && missing.empty()) {
    std::cerr << "levelcheck: no level scene under " << platform::Resources::root().string() << "/Scenes\n";
    return 1;
  }
  size_t problems = 0;
  for (const std::string& line : missing) {
    std::cerr << line << (allowMissing ? " (allowed for now)" : "") << "\n";
    if (!allowMissing) ++problems;
  }
  for (const std::string& scene : scenes)
    for (const std::string& line : game::LevelCheck::CheckScene(scene)) {
      std::cerr << line << "\n";
      ++problems;
    }
  std::cout << "levelcheck: " << scenes.size() << " level scene(s), " << missing.size() << " missing, " << problems
            << " problem(s)\n";
  return problems == 0 ? 0 : 1;
}
