// Components of the engine's demo scene (assets/Scenes/EngineDemo.json): a spinning
// object, a clock that ticks through delayed tasks and a float that bobs by a tween. They show the engine running
// without any of the game. The scene file holds no art, so the components dress the
// stage themselves: each spinner shows as a box, the clock's blinker as a ball, and the
// clock puts up a camera and a sun when the scene has none.
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace platform {
namespace {

void Show(GameObject& object, PrimitiveType shape, const Color& color) {
  if (object.GetComponent<Renderer>()) return;
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.primitive = shape;
  auto paint = std::make_shared<Material>("DemoPaint");
  paint->SetColor(color);
  renderer.SetSharedMaterials({paint});
}

void SetUpStage(Scene& scene) {
  if (scene.FindObjectOfType<Camera>(true)) return;
  GameObject& eye = scene.CreateObject("Demo Camera");
  eye.SetTag(Camera::kMainCameraTag);
  eye.transform().SetPosition({0.f, 2.5f, -2.f});
  eye.transform().LookAt(Vector3(0.f, 0.f, 5.f));
  eye.AddComponent<Camera>();
  GameObject& sun = scene.CreateObject("Demo Sun");
  sun.transform().SetRotation(Euler(50.f, -30.f, 0.f));
  sun.AddComponent<Light>();
}

}  // namespace

class DemoSpinner : public Component {
 public:
  float degreesPerSecond = 90.f;

 protected:
  void Awake() override { Show(gameObject(), PrimitiveType::Box, {0.9f, 0.45f, 0.2f, 1.f}); }
  void Update() override { transform().Rotate(Vector3(0.f, degreesPerSecond * Time::deltaTime(), 0.f)); }
};

class DemoClock : public Component {
 public:
  float interval = 1.f;
  int ticks = 0;
  Ref<GameObject> blinker;

 protected:
  void Awake() override {
    SetUpStage(gameObject().scene());
    if (blinker) Show(*blinker, PrimitiveType::Sphere, {1.f, 0.9f, 0.3f, 1.f});
  }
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

// Rises and sinks forever on an eased yoyo tween.
class DemoFloat : public Component {
 public:
  float height = 0.5f;
  float seconds = 1.f;

 protected:
  void Awake() override { Show(gameObject(), PrimitiveType::Capsule, {0.3f, 0.7f, 0.9f, 1.f}); }
  void Start() override {
    DOLocalMoveY(transform(), transform().localPosition().y + height, seconds)
        ->SetEase(Ease::InOutSine)
        ->SetLoops(-1, LoopType::Yoyo);
  }
};

static const auto kDemoSpinner =
    ComponentType<DemoSpinner>("DemoSpinner").Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
static const auto kDemoClock = ComponentType<DemoClock>("DemoClock")
                                   .Field("interval", &DemoClock::interval)
                                   .Field("blinker", &DemoClock::blinker);
static const auto kDemoFloat =
    ComponentType<DemoFloat>("DemoFloat").Field("height", &DemoFloat::height).Field("seconds", &DemoFloat::seconds);

}  // namespace platform
