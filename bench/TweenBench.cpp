// What a frame of tweens costs: many value tweens at once, and a scene's worth of
// endless sequences like the pulsing and sweeping decorations.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace platform;

void BM_TweenFrameOfFloatTweens(benchmark::State& state) {
  Engine engine;
  GameObject& owner = engine.scene().CreateObject("Owner");
  // Sized once and not grown afterwards: the lambdas below hold references to the elements, which
  // a reallocation would leave dangling.
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.f);
  for (float& v : values)
    Tweens::To<float>(owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f)
        ->SetLoops(-1, LoopType::Yoyo);
  for (auto _ : state) engine.Step(1.f / 60.f);
  // Makes the reported rate tweens per second, not frames.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrameOfFloatTweens)->Arg(100)->Arg(10000);

void BM_TweenFrameOfLoopingSequences(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = engine.scene().CreateObject("Sweep").transform();
    // One loop is 0.5 s of waiting plus 0.65 s in which move and scale run together, 1.15 s or 69
    // frames at this step. They never finish, so the load stays up throughout.
    Tweens::Sequence()
        ->AppendInterval(0.5f)
        ->Append(DOLocalMoveX(t, 3.f, 0.65f))
        ->Join(DOScale(t, 1.2f, 0.65f))
        ->SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrameOfLoopingSequences)->Arg(100)->Arg(1000);

}  // namespace
