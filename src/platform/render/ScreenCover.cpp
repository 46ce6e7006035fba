#include "platform/render/ScreenCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

// The farthest the cover is looked for: what a camera carries in front of its eye.
constexpr int kMaxDepthOfSearch = 8;

using Corners = std::array<Vector2, 4>;  // on screen, -1 to 1, in order round the outline

struct Quad {
  const Renderer* renderer = nullptr;
  bool framed = false;     // opaque but for its picture's opening
  PictureOpening opening;  // framed: where it lets through
  Vector2 texels{1.f};     // framed: the picture's size
};

// Where a point of the quad's plane lands on screen; false when the camera does not draw
// it (behind the eye, nearer than the near plane or past the far one).
bool OnScreen(const Matrix4& viewProjection, const Matrix4& model, Vector2 local, Vector2& screen) {
  const Vector4 clip = viewProjection * model * Vector4(local, 0.f, 1.f);
  if (clip.w <= 1e-5f || clip.z < -clip.w || clip.z > clip.w) return false;
  screen = Vector2(clip) / clip.w;
  return true;
}

// The quad's corners for the part of its picture from `uvMin` to `uvMax` (a unit quad:
// x = 0.5 - u, y = 0.5 - v, scaled by its size).
bool ProjectRect(const Matrix4& viewProjection, const Renderer& quad, Vector2 uvMin, Vector2 uvMax, Corners& out) {
  const Matrix4 model = quad.transform().localToWorldMatrix();
  const Vector2 size(quad.size);
  const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  for (int i = 0; i < 4; ++i)
    if (!OnScreen(viewProjection, model, (Vector2(0.5f) - uv[i]) * size, out[i])) return false;
  return true;
}

// Whether `point` lies within the convex outline `corners` (either way round).
bool Inside(const Corners& corners, Vector2 point) {
  float sign = 0.f;
  for (int i = 0; i < 4; ++i) {
    const Vector2 edge = corners[(i + 1) % 4] - corners[i], to = point - corners[i];
    const float cross = edge.x * to.y - edge.y * to.x;
    if (cross * sign < 0.f) return false;
    if (cross != 0.f) sign = cross;
  }
  return sign != 0.f;
}

bool HoldsAll(const Corners& outline, const Corners& points) {
  return std::all_of(points.begin(), points.end(), [&](Vector2 p) { return Inside(outline, p); });
}

// The last pictures looked at: their openings are found once, not every frame.
struct KnownOpening {
  std::weak_ptr<const Texture> alive;  // a new picture at a freed one's address is looked at afresh
  int revision = -1;
  bool found = false;
  PictureOpening opening;
};
constexpr size_t kOpeningsKept = 8;

bool CachedOpeningOf(const std::shared_ptr<Texture>& picture, PictureOpening& opening) {
  static thread_local std::vector<KnownOpening> known;
  for (const KnownOpening& each : known)
    if (each.alive.lock() == picture && each.revision == picture->revision()) {
      opening = each.opening;
      return each.found;
    }
  KnownOpening fresh;
  fresh.alive = picture;
  fresh.revision = picture->revision();
  fresh.found = OpeningOf(*picture, fresh.opening);
  if (known.size() == kOpeningsKept) known.erase(known.begin());
  known.push_back(fresh);
  opening = fresh.opening;
  return fresh.found;
}


// A quad the cover could be made of, or none.
bool AsCoverQuad(const Renderer& renderer, Quad& out) {
  if (!renderer.enabled() || renderer.primitive != PrimitiveType::Quad || !renderer.gameObject().activeInHierarchy()) return false;
  const auto& materials = renderer.sharedMaterials();
  if (materials.size() != 1 || !materials[0] || materials[0]->opacity() < 0.999f) return false;
  const Material& material = *materials[0];
  out.renderer = &renderer;
  out.framed = false;
  const std::shared_ptr<Texture>& picture = material.mainTexture();
  if (material.renderTexture() || !picture || !picture->hasTransparency()) return true;
  out.framed = true;
  out.texels = Vector2(picture->width(), picture->height());
  return CachedOpeningOf(picture, out.opening) && out.opening.min.x < out.opening.max.x;
}

void GatherQuads(const Transform& at, int depth, std::vector<Quad>& quads) {
  if (!at.gameObject().activeInHierarchy()) return;
  if (const Renderer* renderer = at.gameObject().GetComponent<Renderer>())
    if (Quad quad; AsCoverQuad(*renderer, quad)) quads.push_back(quad);
  if (depth == kMaxDepthOfSearch) return;
  for (const Transform* child : at.children()) GatherQuads(*child, depth + 1, quads);
}

// How far past its last clear texel a picture drawn over `outline` (on a view of `pixels`)
// may still let something through: half a texel when it is magnified, as far as the
// coarsest mipmap level sampled reaches when it is shrunk.
float FilterReachTexels(const Corners& outline, Vector2 texels, Vector2 pixels) {
  const Vector2 toPixels = 0.5f * pixels;
  const float across = glm::length((outline[1] - outline[0]) * toPixels), down = glm::length((outline[2] - outline[1]) * toPixels);
  const float texelsPerPixel = std::max(texels.x / std::max(across, 1e-3f), texels.y / std::max(down, 1e-3f));
  if (texelsPerPixel <= 1.f) return 1.f;
  return std::exp2(std::ceil(std::log2(texelsPerPixel)) + 1.f);
}

PictureOpening Grown(const PictureOpening& opening, float texels, Vector2 size) {
  return {glm::max(Vector2(0.f), opening.min - texels / size), glm::min(Vector2(1.f), opening.max + texels / size)};
}

float FarthestCorner(const Renderer& quad, const Vector3& eye, const Vector3& forward) {
  const Matrix4 model = quad.transform().localToWorldMatrix();
  const Vector2 half = 0.5f * Vector2(quad.size);
  float farthest = -std::numeric_limits<float>::infinity();
  for (const Vector2 corner : {half, -half, Vector2(half.x, -half.y), Vector2(-half.x, half.y)})
    farthest = std::max(farthest, glm::dot(Vector3(model * Vector4(corner, 0.f, 1.f)) - eye, forward));
  return farthest;
}

}  // namespace

bool OpeningOf(const Texture& picture, PictureOpening& opening) {
  const int width = picture.width(), height = picture.height();
  const std::vector<uint8_t>& rgba = picture.pixels();
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] < 255) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  opening = PictureOpening{};
  if (x1 < 0) return true;
  const Vector2 texel(1.f / static_cast<float>(width), 1.f / static_cast<float>(height));
  opening.min = Vector2(x0, y0) * texel;
  opening.max = Vector2(x1 + 1, y1 + 1) * texel;
  return true;
}

float CoverDepth(const Camera& camera, const Matrix4& viewProjection, const Vector3& eye, const Vector3& forward) {
  static thread_local std::vector<Quad> quads;  // kept, so a frame allocates nothing
  quads.clear();
  GatherQuads(camera.transform(), 0, quads);
  const Corners screen = {Vector2(-1.f, -1.f), Vector2(1.f, -1.f), Vector2(1.f, 1.f), Vector2(-1.f, 1.f)};
  float depth = std::numeric_limits<float>::infinity();
  for (const Quad& frame : quads) {
    Corners outline, opening;
    if (!frame.framed || !ProjectRect(viewProjection, *frame.renderer, Vector2(0.f), Vector2(1.f), outline) ||
        !HoldsAll(outline, screen))
      continue;
    const Vector2 pixels(camera.pixelWidth(), camera.pixelHeight());
    const PictureOpening seen = Grown(frame.opening, FilterReachTexels(outline, frame.texels, pixels), frame.texels);
    if (!ProjectRect(viewProjection, *frame.renderer, seen.min, seen.max, opening)) continue;
    for (const Quad& fill : quads) {
      Corners filled;
      if (fill.framed || !ProjectRect(viewProjection, *fill.renderer, Vector2(0.f), Vector2(1.f), filled) ||
          !HoldsAll(filled, opening))
        continue;
      const float farthest = std::max(FarthestCorner(*frame.renderer, eye, forward), FarthestCorner(*fill.renderer, eye, forward));
      depth = std::min(depth, farthest);
    }
  }
  return depth;
}

}  // namespace platform
