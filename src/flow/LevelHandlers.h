#pragma once
// The radio script of the level being played, built once per level load from the fixed
// table of the twenty authored levels and kept until the loading scene clears it.
#include <memory>

#include "flow/DataLevel.h"

namespace game {

class LevelHandlers {
 public:
  LevelHandlers() = delete;

  // The cached script, built for the stored level on the first call after a reset. The
  // same object comes back until ResetInstance, even if the stored level changed.
  static std::shared_ptr<DataLevel> GetDataLevel();
  static void ResetInstance();

 private:
  static std::shared_ptr<DataLevel> Build();

  static inline std::shared_ptr<DataLevel> _instance;
};

}  // namespace game
