// Models: what skinned characters cost.
//   BM_AnimateCharacters/N   game-thread time of a frame with N walking soldiers: the
//                            animators posing their bones and one camera's scene walk
//                            building their joint matrices (no GPU).
//   BM_DrawCharacters/N/K    frame time on this machine's GL (llvmpipe without a GPU) of N
//                            soldiers walking in view, K 1 as skinned models, K 0 as the
//                            primitive bodies (capsules and boxes) they replace.
//   BM_LoadModel/<name>      reading each committed model from its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Renderer.h"
#include "platform/models/Model.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/HiddenGLContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneExtract.h"
#include "platform/resources/Resources.h"

namespace {

using namespace platform;

// The eye stands at z -6 and looks along +z, where AddSoldiers places its rows from z 4 onwards.
// The camera is returned because BM_AnimateCharacters passes it to ExtractView itself.
Camera& AddCamera(Scene& scene) {
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag(Camera::kMainCameraTag);
  eye.transform().SetPosition({0.f, 2.f, -6.f});
  eye.transform().LookAt(Vector3(0.f, 1.f, 10.f));
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(Euler(50.f, 30.f, 0.f));
  sun.AddComponent<Light>();
  return eye.AddComponent<Camera>();
}

// The soldier's old body: five parts the animator's state leans and bobs as a whole.
void AddPrimitiveBody(GameObject& root) {
  struct Part {
    const char* name;
    PrimitiveType shape;
    Vector3 position, size;
  };
  // Six entries, so a run with 50 primitive soldiers creates 300 part objects besides the 50
  // roots.
  const Part parts[] = {{"Hips", PrimitiveType::Box, {0, 0.95f, 0}, {0.35f, 0.2f, 0.22f}},
                        {"Chest", PrimitiveType::Capsule, {0, 1.35f, 0}, {0.45f, 0.6f, 0.3f}},
                        {"Head", PrimitiveType::Sphere, {0, 1.77f, 0}, {0.26f, 0.26f, 0.26f}},
                        {"LegLeft", PrimitiveType::Capsule, {-0.12f, 0.45f, 0}, {0.16f, 0.85f, 0.16f}},
                        {"LegRight", PrimitiveType::Capsule, {0.12f, 0.45f, 0}, {0.16f, 0.85f, 0.16f}},
                        {"Rifle", PrimitiveType::Box, {0.25f, 1.4f, 0.35f}, {0.06f, 0.1f, 1.f}}};
  for (const Part& part : parts) {
    GameObject& object = root.scene().CreateObject(part.name);
    object.transform().SetParent(&root.transform(), false);
    // Set after parenting, so the position is an offset from the soldier's root.
    object.transform().SetLocalPosition(part.position);
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer.primitive = part.shape;
    renderer.size = part.size;
  }
}

// `count` soldiers walking in rows ahead of the camera.
void AddSoldiers(Scene& scene, int count, bool skinned) {
  // Loaded once before the loop, so all soldiers are given the same controller and model.
  const auto controller = Resources::Load<AnimatorController>("Animations/Soldier");
  const auto model = Resources::Load<ModelAsset>("Models/Soldier");
  for (int i = 0; i < count; ++i) {
    GameObject& soldier = scene.CreateObject("Soldier");
    // Ten to a row, centred on x 0: soldier 0 stands at x -5.4 and soldier 9 at x 5.4. The integer
    // division picks the row, so soldier 10 starts the second one at z 7 and soldier 49 stands at
    // z 16.
    soldier.transform().SetPosition({(i % 10 - 4.5f) * 1.2f, 0.f, 4.f + (i / 10) * 3.f});
    auto& animator = soldier.AddComponent<Animator>();
    animator.SetController(controller);
    if (skinned) soldier.AddComponent<Model>().SetAsset(model);
    else AddPrimitiveBody(soldier);
    animator.SetInteger("Animation", 1);  // Walk
  }
}

// No renderer is installed here. The loop calls ExtractView directly after each step, so the time
// holds the scene walk but no drawing.
void BM_AnimateCharacters(benchmark::State& state) {
  Engine engine;
  AddSoldiers(engine.scene(), static_cast<int>(state.range(0)), true);
  Camera& camera = AddCamera(engine.scene());
  CameraView view;
  // Run before timing starts, so work done only in the first frames is not measured.
  engine.Run(3);
  for (auto _ : state) {
    engine.Step(1.f / 60.f);
    ExtractView(engine.scene(), camera, view);
    benchmark::DoNotOptimize(view.joints.data());
  }
  // The joint count of the last extracted view, not a sum over the iterations.
  state.counters["joints"] = static_cast<double>(view.joints.size());
}

void BM_DrawCharacters(benchmark::State& state) {
  // Declared outside the inner block, so the context outlives the engine and the renderer created
  // there.
  HiddenGLContext context;
  if (!context.ok()) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  // A fixed size, so runs with different counts and bodies draw to the same number of pixels.
  Screen::SetResolution(1280, 720);
  {
    Engine engine;
    std::string error;
    auto renderer = GLRenderer::Create(error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Taken before the move below empties the pointer; the loop reads its frames through this
    // reference.
    GLRenderer& gl = *renderer;
    RenderSystem::Install(engine, std::move(renderer));
    AddCamera(engine.scene());
    AddSoldiers(engine.scene(), static_cast<int>(state.range(0)), state.range(1) != 0);
    engine.Run(3);  // uploads the meshes
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    for (auto _ : state) {
      engine.Step(1.f / 60.f);
      gl.ReadFrame(w, h, pixels);  // waits for the GPU, so the time is the frame's
    }
    state.SetLabel(GLRenderer::DeviceName());
    // Read before the headless renderer takes over, as gl must not be used after that.
    state.counters["triangles"] = static_cast<double>(gl.lastFrameCounts().triangles);
    RenderSystem::Install(engine, std::make_unique<HeadlessRenderer>());
  }
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The error string and the model are made anew in each iteration, so the time covers destroying a
// model as well as reading it.
void BM_LoadModel(benchmark::State& state, std::filesystem::path file) {
  for (auto _ : state) {
    std::string error;
    auto model = ModelAsset::FromFile(file, error);
    if (!model) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(model);
  }
}

// The lambda runs during static initialisation, before main, because the files to register are
// known only at run time. The bool exists to give it a place to run.
const bool kModelsRegistered = [] {
  const std::filesystem::path folder = std::filesystem::path(SNIPER_ASSETS_DIR) / "Models";
  // With an error code, a folder that cannot be opened gives an empty iteration instead of an
  // exception, and no load benchmarks are registered.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".glb") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the report's order the same between machines.
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    benchmark::RegisterBenchmark(("BM_LoadModel/" + file.stem().string()).c_str(), BM_LoadModel, file)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

BENCHMARK(BM_AnimateCharacters)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
// Three counts times two body kinds make six runs. Real time is used because waiting for the GPU
// takes little CPU time.
BENCHMARK(BM_DrawCharacters)
    ->ArgsProduct({{1, 10, 50}, {0, 1}})
    ->ArgNames({"characters", "skinned"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
