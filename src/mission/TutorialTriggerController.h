#pragma once
// The volume on the player's path where the first level's tutorial begins. The player
// walking in is held in place (the next walk releases it) and, on level 1, shown the
// first prompt. It fires once: its collider goes with it. Without a tutorial manager in
// the scene it does nothing at all.
#include "game/Collaborator.h"
#include "game/MissionCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace game {

class TutorialManager;

class TutorialTriggerController : public platform::Component {
 protected:
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void FreezePlayer() const;

  platform::Ref<TutorialManager> _tutorialManager;
  platform::Ref<platform::Collider> _collider;
  Collaborator<IMissionPlayer> _playerController;
};

}  // namespace game
