// Components of the engine's demo scene (assets/Scenes/EngineDemo.json): a spinning
// object and a clock that ticks through delayed tasks. They show the engine running
// without any of the game.
#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

class DemoSpinner : public Component {
 public:
  float degreesPerSecond = 90.f;

 protected:
  void Update() override { transform().Rotate(Vector3(0.f, degreesPerSecond * Time::deltaTime(), 0.f)); }
};

class DemoClock : public Component {
 public:
  float interval = 1.f;
  int ticks = 0;
  Ref<GameObject> blinker;

 protected:
  void Start() override { Tick(); }

 private:
  void Tick() {
    DelayTask(interval, [this] {
      ++ticks;
      if (blinker) blinker->SetActive(!blinker->activeSelf());
      Tick();
    });
  }
};

static const auto kDemoSpinner =
    ComponentType<DemoSpinner>("DemoSpinner").Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
static const auto kDemoClock = ComponentType<DemoClock>("DemoClock")
                                   .Field("interval", &DemoClock::interval)
                                   .Field("blinker", &DemoClock::blinker);

}  // namespace platform
