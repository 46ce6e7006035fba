/*
 * Switches the engine-wide time scale between the slow setting and exactly 1; whatever scale
 * applied before is not remembered or restored.
 */
#include "ballistics/TimeScale.h"

#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {
const auto kTimeScale = platform::ComponentType<TimeScale>("TimeScale").Field("slowTimeScale", &TimeScale::slowTimeScale);
}  // namespace

void TimeScale::SlowDownTime() const { platform::Time::SetTimeScale(slowTimeScale); }

void TimeScale::SpeedUpTime() const { platform::Time::SetTimeScale(1.f); }

}  // namespace game
