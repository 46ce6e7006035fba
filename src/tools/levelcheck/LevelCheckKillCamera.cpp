// The kill camera's bullet setups against the slow bullet it follows: a setup chosen for a
// shot longer than that bullet can fly would follow it until it vanishes in mid-air, and
// the target would stand.
#include <sstream>

#include "ballistics/BulletTime.h"
#include "ballistics/KillCameraShot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {

void CheckKillCamera(const platform::Scene& scene, const std::string& label, Problems& problems) {
  for (const BulletTime* bulletTime : scene.FindObjectsOfType<BulletTime>(true)) {
    const auto& setups = bulletTime->bulletTackingSetup;
    for (size_t i = 0; i < setups.size(); ++i) {
      if (setups[i].maxDistance <= KillCameraShot::kReach) continue;
      std::ostringstream line;
      line << label << ": object '" << ObjectPath(bulletTime->gameObject()) << "': bulletTackingSetup[" << i
           << "] maxDistance " << setups[i].maxDistance << " is beyond the kill camera's bullet, which flies "
           << KillCameraShot::kReach << " units (speed " << KillCameraShot::kBulletSpeed << " for "
           << KillCameraShot::kBulletLifetime << " s)";
      problems.push_back(line.str());
    }
  }
}

}  // namespace game::levelcheck
