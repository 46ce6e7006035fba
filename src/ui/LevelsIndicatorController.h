#pragma once
// The chapter panel of the main menu: five mission marks reading the chapter's mission
// numbers, those before the current level marked done and the current one marked.
#include <memory>
#include <vector>

#include "flow/DataLevel.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/LevelUIData.h"

namespace game {

class LevelsIndicatorController : public platform::Component {
 public:
  static constexpr int32_t kMissionsPerChapter = 5;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::shared_ptr<DataLevel> _dataLevel;
  std::vector<platform::Ref<LevelUIData>> _levelUIDatas;
  Collaborator<IGameManager> _gameManager;
};

}  // namespace game
