/*
 * Walks a scene for one camera and fills a CameraView with plain draw records. ExtractView sets
 * the camera's matrices, frustum and cover depth first, because the Append helpers cull and
 * measure depth against them, then lets each helper add to the view's lists. Renderers and shadows
 * share the transparent list, which is sorted once both are in. Materials and terrains are
 * borrowed as raw pointers, not kept alive by the view.
 */
#include "platform/render/SceneExtract.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/physics/Terrain.h"
#include "platform/models/ModelRenderer.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ModelExtract.h"
#include "platform/render/Pose.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenCover.h"

namespace platform {
namespace {

// Leaves the view untouched when the scene has no settings or they are disabled, so the defaults
// must be in place before the call.
void ApplySettings(const Scene& scene, CameraView& view) {
  const RenderSettings* settings = scene.FindObjectOfType<RenderSettings>();
  if (!settings || !settings->enabled()) return;
  view.background = settings->backgroundColor;
  view.ambient = settings->ambientLight;
  view.fog.enabled = settings->fog;
  view.fog.color = settings->fogColor;
  view.fog.start = settings->fogStartDistance;
  // Keeps the fog's span above zero: start 50 with end 20 becomes 50 to 50.01.
  view.fog.end = std::max(settings->fogEndDistance, settings->fogStartDistance + 0.01f);
}

// Models without an animator above them keep their own transform.
Matrix4 PoseFor(const Renderer& renderer) {
  if (!dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return Matrix4(1.f);
  const Animator* animator = renderer.GetComponentInParent<Animator>();
  return animator ? WorldPoseOf(*animator) : Matrix4(1.f);
}

// Drawn after the solid shapes, blended over them: a faded colour, or a picture with
// clear parts (a reticle, the scope's mask).
bool SeeThrough(const Material* material) {
  if (!material) return false;
  if (material->opacity() < 0.999f) return true;
  const std::shared_ptr<Texture>& picture = material->mainTexture();
  // A render texture takes precedence: while one is set, the picture's clear parts are not
  // considered.
  return !material->renderTexture() && picture && picture->hasTransparency();
}

// Shapes wholly outside the camera's view are left out; a highlighted one keeps the
// width of its outline around it.
bool Visible(const CameraView& view, const Vector3& center, float radius, const OutlineHighlight* highlight, float depth) {
  if (view.frustum.SeesSphere(center, radius)) return true;
  // The width is in pixels, so it is turned into metres at this depth: 4 pixels of 0.01 m each
  // widen the sphere by 0.04 m.
  return highlight && view.frustum.SeesSphere(center, radius + highlight->width * view.MetresPerPixel(depth));
}

// Back to front, for blending.
template <class Draw>
void SortFarthestFirst(std::vector<Draw>& draws) {
  std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.viewDepth > b.viewDepth; });
}

// Each grounded shadow as a see-through quad on the ground.
void AppendShadows(const Scene& scene, CameraView& out) {
  scene.ForEachObjectOfType<BlobShadow>(false, [&](const BlobShadow& each) {
    const BlobShadow* shadow = &each;
    if (!shadow->enabled() || !shadow->grounded()) return;
    MeshDraw draw;
    draw.primitive = PrimitiveType::Quad;
    draw.model = shadow->ShadowMatrix();
    const Vector3 center(draw.model[3]);
    if (!out.frustum.SeesSphere(center, 0.5f * std::max(shadow->size.x, shadow->size.y))) return;
    draw.material = &shadow->material();
    draw.viewDepth = out.DepthOf(center);
    out.transparent.push_back(draw);
  });
}

// The world labels ahead of the camera, farthest first.
void AppendLabels(const Scene& scene, CameraView& out) {
  for (LabelDraw& label : BuildWorldLabels(scene)) {
    label.viewDepth = out.DepthOf(label.anchor);
    // An anchor level with the eye or behind it is dropped, as is one beyond the cover.
    if (label.viewDepth > 0.f && label.viewDepth <= out.coverDepth) out.labels.push_back(std::move(label));
  }
  SortFarthestFirst(out.labels);
}

void AppendMesh(const Renderer& renderer, CameraView& out) {
  const auto& materials = renderer.sharedMaterials();
  // The pose is a world matrix, so it multiplies from the left and acts after the part has been
  // placed in the world.
  const Matrix4 model = PoseFor(renderer) * renderer.transform().localToWorldMatrix();
  const Vector3 center(model[3]);
  const float depth = out.DepthOf(center);
  const OutlineHighlight* found = renderer.GetComponentInParent<OutlineHighlight>();
  const OutlineHighlight* highlight = found && found->enabled() ? found : nullptr;
  if (!Visible(out, center, BoundingRadius(renderer.primitive, renderer.size, model), highlight, depth)) return;
  // One draw per material slot (a primitive has one surface, so extra slots layer over it).
  const size_t slots = std::max<size_t>(1, materials.size());
  for (size_t slot = 0; slot < slots; ++slot) {
    MeshDraw draw;
    draw.primitive = renderer.primitive;
    draw.size = renderer.size;
    draw.model = model;
    draw.material = slot < materials.size() ? materials[slot].get() : nullptr;
    draw.slot = static_cast<int>(slot);
    draw.viewDepth = depth;
    // Only the first slot carries the outline, so extra layers don't repeat it.
    if (highlight && slot == 0) {
      draw.outlined = true;
      draw.outlineColor = highlight->color;
      draw.outlineWidth = highlight->width;
    }
    (SeeThrough(draw.material) ? out.transparent : out.opaque).push_back(draw);
  }
}

void AppendLights(const Scene& scene, CameraView& view) {
  scene.ForEachObjectOfType<Light>(false, [&](const Light& each) {
    const Light* light = &each;
    if (!light->enabled()) return;
    LightData data;
    data.directional = light->type == LightType::Directional;
    data.position = light->transform().position();
    data.direction = light->transform().forward();
    data.color = light->color;
    data.intensity = light->intensity;
    data.range = light->range;
    // The full cone angle is halved before the cosine: a 60 degree spot stores cos 30, about
    // 0.866.
    data.cosHalfAngle = std::cos(light->spotAngle * 0.5f * kDeg2Rad);
    view.lights.push_back(data);
  });
}

void AppendTerrains(const Scene& scene, CameraView& view) {
  scene.ForEachObjectOfType<Terrain>(false, [&](const Terrain& each) {
    const Terrain* terrain = &each;
    if (!terrain->enabled() || terrain->columns() < 2 || terrain->rows() < 2) return;
    TerrainDraw draw;
    draw.terrain = terrain;
    draw.origin = terrain->transform().position();
    // Only the first layer is passed on. Without layers the texture stays null and the tile size
    // keeps its 15 by 15 default.
    if (!terrain->terrainLayers.empty()) {
      draw.texture = terrain->terrainLayers.front().diffuseTexture;
      draw.tileSize = terrain->terrainLayers.front().tileSize;
    }
    view.terrains.push_back(draw);
  });
}

// A fixed direction per particle, spread over the sphere (golden-angle spiral).
Vector3 ScatterDirection(int index, int count) {
  // Heights are evenly spaced and offset by half a step to stay off the poles: 4 particles get y =
  // 0.75, 0.25, -0.25 and -0.75. The result depends on index and count alone, so a particle keeps
  // its direction from frame to frame.
  const float y = 1.f - (static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(count, 1)) * 2.f;
  const float radius = std::sqrt(std::max(0.f, 1.f - y * y));
  const float angle = static_cast<float>(index) * 2.3999632f;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// The billboards of every playing particle effect (a fixed scatter per effect), farthest
// first.
void AppendParticles(const Scene& scene, CameraView& view) {
  scene.ForEachObjectOfType<ParticleEffect>(false, [&](const ParticleEffect& each) {
    const ParticleEffect* effect = &each;
    if (!effect->enabled() || !effect->isPlaying()) return;
    const float t = effect->normalizedTime();
    const Vector3 origin = effect->transform().position();
    Color color = effect->color;
    // Particles fade and swell with age: at t = 0.5 alpha is halved and the size is 1.25 times the
    // effect's.
    color.a *= 1.f - t;
    for (int i = 0; i < effect->count; ++i) {
      Billboard board;
      board.center = origin + ScatterDirection(i, effect->count) * (effect->speed * effect->time());
      board.size = effect->size * (1.f + 0.5f * t);
      board.color = color;
      board.viewDepth = view.DepthOf(board.center);
      // Subtracting the size keeps a billboard that still reaches in front of the cover. With no
      // cover the depth is infinite and nothing is skipped.
      if (board.viewDepth - board.size > view.coverDepth) continue;
      view.billboards.push_back(board);
    }
  });
  SortFarthestFirst(view.billboards);
}

}  // namespace

void ExtractView(const Scene& scene, const Camera& camera, CameraView& view) {
  view.camera = &camera;
  view.target = camera.targetTexture.get();
  view.width = camera.pixelWidth();
  view.height = camera.pixelHeight();
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.eye = camera.transform().position();
  // A reused view still holds its last values; resetting these lets removed or disabled settings
  // fall back to the defaults.
  const CameraView defaults;
  view.background = defaults.background;
  view.ambient = defaults.ambient;
  view.fog = defaults.fog;
  // Emptied, not freed: the same lists fill again every frame.
  view.opaque.clear();
  view.transparent.clear();
  view.terrains.clear();
  view.lights.clear();
  view.billboards.clear();
  view.labels.clear();
  view.forward = camera.transform().forward();
  view.frustum = Frustum(view.projection * view.view);
  // Behind the raised scope only the scope itself shows: the level past it is not listed.
  view.coverDepth = CoverDepth(camera, view.projection * view.view, view.eye, view.forward);
  // Narrows the frustum that the sphere tests below use, so it has to precede them.
  if (view.coverDepth < std::numeric_limits<float>::infinity()) view.frustum.CutAt(view.eye, view.forward, view.coverDepth);
  ApplySettings(scene, view);
  // Emptied before the walk, because draws refer to these matrices by index.
  view.joints.clear();
  scene.ForEachObjectOfType<Renderer>(false, [&view](const Renderer& renderer) {
    if (!renderer.enabled()) return;
    // A ModelRenderer is a Renderer too, and without this test would be drawn as its primitive
    // shape.
    if (const auto* model = dynamic_cast<const ModelRenderer*>(&renderer)) AppendModel(*model, view);
    else AppendMesh(renderer, view);
  });
  AppendShadows(scene, view);
  // Waits for the shadows, which join the same list; particles and labels are sorted by their own
  // helpers.
  SortFarthestFirst(view.transparent);
  AppendLights(scene, view);
  AppendTerrains(scene, view);
  AppendParticles(scene, view);
  AppendLabels(scene, view);
}

// Starts from a fresh view, so its lists are allocated anew on each call; the other overload
// reuses them.
CameraView ExtractView(const Scene& scene, const Camera& camera) {
  CameraView view;
  ExtractView(scene, camera, view);
  return view;
}

}  // namespace platform
