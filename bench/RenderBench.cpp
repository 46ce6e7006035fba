// Frame time of the GL renderer (a hidden window; SDL's off-screen driver without a
// display). BM_RenderLevelScene draws the level at build index 1 when the assets have
// one; BM_RenderBusyScene draws a stand-in of the same weight: a terrain, a few hundred
// shapes, a scope camera into a lens texture, particles and a HUD of images and texts.
// The label names the GL device (Mesa's llvmpipe on machines without a GPU).
#include <benchmark/benchmark.h>


#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/physics/Terrain.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/HiddenGLContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;


// The material is shared, not copied: the 400 shapes of the busy scene use just two between them.
void Shape(Scene& scene, PrimitiveType type, Vector3 position, const std::shared_ptr<Material>& material) {
  GameObject& object = scene.CreateObject("Shape");
  object.transform().SetPosition(position);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.primitive = type;
  renderer.SetSharedMaterials({material});
}

// Makes two objects: a translucent panel placed on the canvas, and a text as its child, so the
// words move with the panel.
void Label(Scene& scene, GameObject& canvas, Vector2 at, const char* words) {
  GameObject& object = scene.CreateObject("Label");
  object.transform().SetParent(&canvas.transform(), false);
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors are the same point, so the size delta below is the panel's whole size.
  rect.SetAnchors(Vector2(0.f), Vector2(0.f));
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta({300.f, 60.f});
  object.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.4f};
  GameObject& text = scene.CreateObject("Text");
  text.transform().SetParent(&object.transform(), false);
  auto& textRect = text.AddComponent<RectTransform>();
  // The anchors span the whole parent and the delta is zero, so the text fills the panel.
  textRect.SetAnchors(Vector2(0.f), Vector2(1.f));
  textRect.SetSizeDelta(Vector2(0.f));
  auto& label = text.AddComponent<Text>();
  label.text = words;
  label.fontSize = 28;
  label.color = Color::White();
}

void BuildBusyScene(Scene& scene) {
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag(Camera::kMainCameraTag);
  eye.transform().SetPosition({60.f, 8.f, 10.f});
  eye.transform().LookAt(Vector3(60.f, 2.f, 60.f));
  eye.AddComponent<Camera>();
  // Same place as the main camera but with a field of view of 8, and it draws into its own
  // texture, so each frame has a second view of the scene to render.
  GameObject& scope = scene.CreateObject("Scope");
  scope.transform().SetPosition({60.f, 8.f, 10.f});
  scope.transform().LookAt(Vector3(60.f, 1.f, 80.f));
  auto& scopeCamera = scope.AddComponent<Camera>();
  scopeCamera.fieldOfView = 8.f;
  scopeCamera.targetTexture = std::make_shared<RenderTexture>(512, 512, "Lens");
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(Euler(50.f, 30.f, 0.f));
  sun.AddComponent<Light>();
  GameObject& ground = scene.CreateObject("Terrain");
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.size = {120.f, 6.f, 120.f};
  // One sample per grid point, stored row by row: row r, column c is at r * 129 + c. The sine and
  // cosine product stays within -1 and 1, so heights lie between 0.25 and 0.75.
  std::vector<float> heights(129 * 129);
  for (int r = 0; r < 129; ++r)
    for (int c = 0; c < 129; ++c) heights[r * 129 + c] = 0.5f + 0.25f * std::sin(c * 0.11f) * std::cos(r * 0.07f);
  terrain.SetHeights(129, 129, std::move(heights));
  auto stone = std::make_shared<Material>("Stone");
  stone->SetColor({0.6f, 0.6f, 0.55f, 1.f});
  auto cloth = std::make_shared<Material>("Cloth");
  cloth->SetColor({0.3f, 0.4f, 0.25f, 1.f});
  const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Cylinder};
  // A grid of 20 by 20, four units apart, covering x 20 to 96 and z 30 to 106. The kind cycles
  // every four shapes and every third is cloth, so shape 25 is a stone capsule at x 40, z 34.
  for (int i = 0; i < 400; ++i)
    Shape(scene, kinds[i % 4], {20.f + (i % 20) * 4.f, 5.f, 30.f + (i / 20) * 4.f}, i % 3 ? stone : cloth);
  auto lens = std::make_shared<Material>("Lens", "Unlit");
  // The lens shows the very texture the scope camera draws into, so the camera has to be given its
  // target before this line.
  lens->SetRenderTexture(scopeCamera.targetTexture);
  // One unit ahead of the main camera and half a unit below it, so the lens is close to the eye.
  Shape(scene, PrimitiveType::Quad, {60.f, 7.5f, 11.f}, lens);
  for (int i = 0; i < 4; ++i) {
    auto& smoke = scene.CreateObject("Smoke").AddComponent<ParticleEffect>();
    smoke.transform().SetPosition({40.f + i * 10.f, 5.f, 50.f});
    // Looping keeps the smoke going however many iterations the benchmark runs.
    smoke.looping = true;
    smoke.count = 30;
  }
  GameObject& canvas = scene.CreateObject("HUD");
  canvas.AddComponent<Canvas>();
  Label(scene, canvas, {20.f, 20.f}, "X12");
  Label(scene, canvas, {20.f, 640.f}, "MISSION 1");
  Label(scene, canvas, {960.f, 640.f}, "$ 1250");
  Label(scene, canvas, {480.f, 100.f}, "Capt. Nick: Take him out.");
}

// Both benchmarks run through here and differ only in where the scene comes from, so their times
// can be compared.
void RunFrames(benchmark::State& state, bool level) {
  // Must outlive the engine and renderer, which is why those live in the inner block.
  HiddenGLContext context;
  if (!context.ok()) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  Screen::SetResolution(1280, 720);
  {
    Engine engine;
    std::string error;
    auto renderer = GLRenderer::Create(error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    // The pointer is empty after the move below, so the renderer is reached through this reference
    // until it is replaced.
    GLRenderer& gl = *renderer;
    RenderSystem::Install(engine, std::move(renderer));
    if (level) {
      // Build index 1 needs at least two scenes; the count is checked first, so LoadScene is not
      // tried without them.
      if (SceneManager::sceneCountInBuildSettings() < 2 || !SceneManager::LoadScene(1)) {
        state.SkipWithError("the assets hold no level at build index 1");
        // Takes the GL renderer out before the early return, as the normal path does at its end.
        RenderSystem::Install(engine, std::make_unique<HeadlessRenderer>());
        return;
      }
    } else {
      BuildBusyScene(engine.scene());
    }
    engine.Run(3);  // uploads meshes, fonts and targets
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    for (auto _ : state) {
      // Each iteration advances the scene by the same 1/60 second, however long the frame took to
      // draw.
      engine.Step(1.f / 60.f);
      gl.ReadFrame(w, h, pixels);  // waits for the GPU, so the time is the frame's
    }
    state.SetLabel(GLRenderer::DeviceName());
    // From here on gl must not be used.
    RenderSystem::Install(engine, std::make_unique<HeadlessRenderer>());
  }
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

void BM_RenderBusyScene(benchmark::State& state) { RunFrames(state, false); }
void BM_RenderLevelScene(benchmark::State& state) { RunFrames(state, true); }

// Real time, because the wait for the GPU in ReadFrame would hardly show in CPU time.
BENCHMARK(BM_RenderBusyScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLevelScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
