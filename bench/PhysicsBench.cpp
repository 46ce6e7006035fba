// One physics step of a busy level: 200 dynamic bodies tumbling onto a floor and each
// other, and 500 ray casts (the fire ray, bullets' look-aheads, AI sight lines) per step.
// The run without rays shows what the step itself costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

constexpr int kBodies = 200;
constexpr int kStepsPerScene = 100;  // then the pile is rebuilt, so bodies stay awake

std::unique_ptr<Engine> BuildPile() {
  auto engine = std::make_unique<Engine>();
  BoxCollider& floor = engine->scene().CreateObject("Floor").AddComponent<BoxCollider>();
  floor.SetSize({60.f, 1.f, 60.f});
  floor.transform().SetPosition({0.f, -0.5f, 0.f});
  for (int i = 0; i < kBodies; ++i) {
    GameObject& object = engine->scene().CreateObject("Body");
    object.transform().SetPosition(
        {static_cast<float>(i % 10) * 1.1f - 5.f, 1.f + static_cast<float>(i / 50) * 1.2f,
         static_cast<float>((i / 10) % 5) * 1.1f - 2.5f});
    object.transform().SetRotation(Euler(static_cast<float>(i * 17), static_cast<float>(i * 31), 0.f));
    if (i % 2) {
      object.AddComponent<BoxCollider>().SetSize(Vector3(0.8f));
    } else {
      object.AddComponent<SphereCollider>().SetRadius(0.45f);
    }
    object.AddComponent<Rigidbody>().SetMass(2.f);
  }
  engine->Step(Time::kFixedDeltaTime);
  return engine;
}

void PhysicsStepWithRays(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-8.f, 8.f);
  std::unique_ptr<Engine> engine = BuildPile();
  const int rays = static_cast<int>(state.range(0));
  int steps = 0;
  int hits = 0;
  for (auto _ : state) {
    if (++steps % kStepsPerScene == 0) {
      state.PauseTiming();
      engine.reset();
      engine = BuildPile();
      state.ResumeTiming();
    }
    for (int r = 0; r < rays; ++r) {
      const Vector3 from(spread(random), 10.f, spread(random));
      const Vector3 to(spread(random), 0.f, spread(random));
      RaycastHit hit;
      hits += Physics::Raycast(from, to - from, hit, 30.f) ? 1 : 0;
    }
    engine->Step(Time::kFixedDeltaTime);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays_hit_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(PhysicsStepWithRays)->Arg(500)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
