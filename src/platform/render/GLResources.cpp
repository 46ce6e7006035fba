#include "platform/render/GLResources.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/core/Scene.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/physics/Terrain.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GLLayouts.h"
#include "platform/resources/SceneManager.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldLabel.h"

namespace platform {
namespace {

constexpr long kFramesKept = 300;

GLTerrain UploadTerrain(TerrainPieces cut) {
  GLTerrain out;
  out.mesh.Upload(cut.data);
  out.pieces = std::move(cut.pieces);
  out.across = cut.across;
  return out;
}

// Terrain meshes cut on the loading worker, waiting for their scene's first frame. Held
// per terrain with the revision they were cut from; a terrain freed before it showed
// leaves its entry to the next load, which drops it.
struct PreparedTerrain {
  std::weak_ptr<const void> owner;
  int revision = -1;
  TerrainPieces cut;
};
std::mutex gPreparedMutex;
std::map<const Terrain*, PreparedTerrain> gPrepared;

void PrepareTerrain(const Terrain& terrain) {
  PreparedTerrain prepared{terrain.weak_from_this(), terrain.revision(), CutTerrain(terrain)};
  const std::lock_guard<std::mutex> lock(gPreparedMutex);
  std::erase_if(gPrepared, [](const auto& entry) { return entry.second.owner.expired(); });
  gPrepared[&terrain] = std::move(prepared);
}

// The pieces cut ahead for this terrain as it stands now, if any.
std::optional<TerrainPieces> TakePrepared(const Terrain& terrain, const std::shared_ptr<const void>& owner) {
  const std::lock_guard<std::mutex> lock(gPreparedMutex);
  const auto it = gPrepared.find(&terrain);
  if (it == gPrepared.end()) return std::nullopt;
  PreparedTerrain prepared = std::move(it->second);
  gPrepared.erase(it);
  if (prepared.owner.lock() != owner || prepared.revision != terrain.revision()) return std::nullopt;
  return std::move(prepared.cut);
}

// The sheets a scene's texts and labels will be drawn with, at the size their canvas
// gives them on this screen (as the interface builder asks for them). Baking them here, on
// the loading worker, keeps a few tens of milliseconds out of the level's first frames.
// Hidden texts count too: the game's screens wait under switched-off objects that their
// menus switch on as the level starts (the level menu) or at Play (the HUD), so an object's
// switch at load says nothing about whether it shows in a moment. A sheet that never shows
// holds only its CPU copy, a few hundred kilobytes at most.
void BakeFonts(Scene& scene) {
  for (const Text* text : scene.FindObjectsOfType<Text>(true)) {
    if (!text->enabled()) continue;
    Canvas* canvas = text->GetComponentInParent<Canvas>(true);
    const float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1.f;
    (void)FontAtlas::Get(text->font, text->fontStyle,
                         static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale)));
  }
  for (const WorldLabel* label : scene.FindObjectsOfType<WorldLabel>(true))
    if (label->enabled()) (void)FontAtlas::Get(label->font, FontStyle::Normal, label->fontSize);
}

// What a loading worker readies for the renderer in a scene it built, before it shows.
void PrepareScene(Scene& scene) {
  BakeFonts(scene);
  for (const Terrain* terrain : scene.FindObjectsOfType<Terrain>(true))
    if (terrain->columns() >= 2 && terrain->rows() >= 2) PrepareTerrain(*terrain);
}

MeshData PrimitiveData(PrimitiveType type, float capsuleRatio) {
  switch (type) {
    case PrimitiveType::Box: return MakeBox();
    case PrimitiveType::Sphere: return MakeSphere(8, 12);
    case PrimitiveType::Capsule: return MakeCapsule(capsuleRatio, 4, 12);
    case PrimitiveType::Cylinder: return MakeCylinder();
    case PrimitiveType::Plane: return MakePlane();
    case PrimitiveType::Quad: return MakeQuad();
  }
  return MakeBox();
}

}  // namespace

void GLMesh::Upload(const MeshData& data) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  indexType = UploadIndices(data.indices, data.vertices.size());
  const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, uv)));
  glBindVertexArray(0);
  indexCount = static_cast<GLsizei>(data.indices.size());
}

void GLMesh::Release() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  vao = vbo = ibo = 0;
  indexCount = 0;
}

void GLMesh::Draw() const { DrawRange(0, indexCount); }

void GLMesh::DrawRange(GLsizei first, GLsizei count) const {
  if (count <= 0) return;
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, count, indexType, IndexOffset(indexType, first));
}

bool GLTarget::Resize(int w, int h, bool withDepth) {
  if (framebuffer && w == width && h == height && (depth != 0) == withDepth) return true;
  Release();
  width = w;
  height = h;
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  }
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (withDepth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GLTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (color) glDeleteTextures(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  framebuffer = color = depth = 0;
  width = height = 0;
}

std::vector<GLHeldImage> GLTarget::Held(const std::string& name) const {
  std::vector<GLHeldImage> held;
  const size_t pixels = static_cast<size_t>(width) * height;
  if (color) held.push_back({name + " colour", color, width, height, 1, "RGBA8", pixels * 4});
  if (depth) held.push_back({name + " depth", depth, width, height, 1, "DEPTH24", pixels * 4});
  return held;
}

void GLTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

GLResources::GLResources() { SceneManager::SetPreparation(PrepareScene); }

// Without a renderer nothing takes what loads prepare: they stop preparing it.
GLResources::~GLResources() {
  SceneManager::SetPreparation(nullptr);
  {
    const std::lock_guard<std::mutex> lock(gPreparedMutex);
    gPrepared.clear();
  }
  for (auto& [key, mesh] : primitives_) mesh.Release();
  for (auto& [key, entry] : terrains_) entry.terrain.mesh.Release();
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
  for (auto& [key, entry] : targets_) entry.target.Release();
  if (white_) glDeleteTextures(1, &white_);
}

const GLMesh& GLResources::Primitive(PrimitiveType type, const Vector3& size, Vector3& scale) {
  int proportion = 0;
  scale = size;
  if (type == PrimitiveType::Capsule) {
    // Made per height-to-diameter ratio (in hundredths), then scaled by the diameter.
    const float diameter = std::max(size.x, 1e-4f);
    proportion = static_cast<int>(std::lround(std::max(size.y / diameter, 1.f) * 100.f));
    scale = Vector3(size.x, size.x, size.z);
  }
  const auto key = std::make_pair(static_cast<int>(type), proportion);
  auto it = primitives_.find(key);
  if (it == primitives_.end()) {
    it = primitives_.emplace(key, GLMesh{}).first;
    it->second.Upload(PrimitiveData(type, static_cast<float>(proportion) / 100.f));
  }
  return it->second;
}

const GLTerrain& GLResources::TerrainMesh(const Terrain& terrain) {
  TerrainEntry& entry = terrains_[&terrain];
  entry.lastUsed = frame_;
  const std::shared_ptr<const void> owner = terrain.weak_from_this().lock();
  if (!entry.terrain.mesh.vao || entry.owner.lock() != owner || entry.revision != terrain.revision()) {
    entry.terrain.mesh.Release();
    auto prepared = TakePrepared(terrain, owner);
    entry.terrain = UploadTerrain(prepared ? std::move(*prepared) : CutTerrain(terrain));
    entry.owner = owner;
    entry.revision = terrain.revision();
  }
  return entry.terrain;
}

// Pictures drawn smaller than they are carry their smaller levels, halved here on the CPU:
// a driver's own mipmap generation may compile a program on its first use (Mesa's
// software rasteriser does), which costs a frame far more than the halving. Pictures
// drawn at or above their size (the interface, the scope) and font sheets have none: on
// a software renderer their levels would be a third more memory never sampled.
GLuint GLResources::Upload(TextureEntry& entry, const std::string& name, int width, int height, const uint8_t* pixels,
                           Layout layout) {
  if (!entry.id) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alphaOnly = layout == Layout::Coverage || layout == Layout::FontSheet;
  int levels = 1;
  size_t bytes = static_cast<size_t>(width) * height * (alphaOnly ? 1 : 4);
  if (alphaOnly) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::vector<uint8_t> level;
    for (int w = width, h = height; layout == Layout::Mipmapped && (w > 1 || h > 1); ++levels) {
      level = Texture::Halved(level.empty() ? std::span<const uint8_t>(pixels, static_cast<size_t>(w) * h * 4)
                                            : std::span<const uint8_t>(level),
                              w, h);
      w = std::max(w / 2, 1);
      h = std::max(h / 2, 1);
      glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
      bytes += level.size();
    }
  }
  entry.held = {name, entry.id, width, height, levels, alphaOnly ? "R8" : "RGBA8", bytes};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Terrain layers tile; interface pictures are drawn whole, where repeat does no harm.
  const GLint wrap = layout == Layout::FontSheet ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return entry.id;
}

namespace {
bool Drawable(const Texture& texture) {
  return texture.width() > 0 && texture.height() > 0 &&
         (texture.pixelsReleased() ||
          texture.pixels().size() >= static_cast<size_t>(texture.width()) * texture.height() * 4);
}
}  // namespace

void GLResources::UploadPicture(TextureEntry& entry, const std::shared_ptr<Texture>& texture) {
  // A new picture at the address of a freed one is uploaded afresh.
  if (entry.owner.lock() == texture && entry.revision == texture->revision()) return;
  // Released by a renderer before this one: read again from its file.
  if (!texture->RestorePixels()) return;
  entry.owner = texture;
  entry.revision = texture->revision();
  if (AsCoverage(*texture)) {
    const std::vector<uint8_t>& rgba = texture->pixels();
    std::vector<uint8_t> alpha(rgba.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
    Upload(entry, texture->name(), texture->width(), texture->height(), alpha.data(), Layout::Coverage);
  } else {
    Upload(entry, texture->name(), texture->width(), texture->height(), texture->pixels().data(),
           texture->mipmapped() ? Layout::Mipmapped : Layout::Single);
  }
  entry.onlyCopy = texture->ReleasePixels();
}

// Pictures with smaller levels keep all four channels: their levels are halved as RGBA.
bool GLResources::AsCoverage(const Texture& texture) { return texture.oneColour() && !texture.mipmapped(); }

Vector3 GLResources::CoverageColour(const Texture& texture) {
  const auto& rgb = texture.colourOfAll();
  return Vector3(rgb[0], rgb[1], rgb[2]) / 255.f;
}

GLuint GLResources::TextureOf(const std::shared_ptr<Texture>& texture) {
  if (!texture || !Drawable(*texture)) return 0;
  TextureEntry& entry = textures_[texture.get()];
  entry.lastUsed = frame_;
  UploadPicture(entry, texture);
  return entry.owner.lock() == texture ? entry.id : 0;
}

// Pictures the loading scene decoded go up while the bar fills, in time slices.
void GLResources::UploadFresh(double milliseconds) {
  for (auto& texture : Texture::TakeFresh()) fresh_.push_back(std::move(texture));
  const auto start = std::chrono::steady_clock::now();
  while (!fresh_.empty()) {
    const std::shared_ptr<Texture> texture = fresh_.front().lock();
    fresh_.pop_front();
    if (!texture || !Drawable(*texture)) continue;
    TextureEntry& entry = textures_[texture.get()];
    entry.lastUsed = frame_;
    UploadPicture(entry, texture);
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= milliseconds) break;
  }
}

GLuint GLResources::FontTexture(const std::shared_ptr<FontAtlas>& font) {
  if (!font) return 0;
  TextureEntry& entry = textures_[font.get()];
  entry.lastUsed = frame_;
  if (entry.owner.lock() != font) {
    if (!font->RestoreAlpha()) return 0;  // released by a renderer before this one
    entry.owner = font;
    Upload(entry, "font sheet " + std::to_string(font->pixelSize()) + " px", font->width(), font->height(),
           font->alpha().data(), Layout::FontSheet);
    entry.onlyCopy = font->ReleaseAlpha();
  }
  return entry.id;
}

GLTarget& GLResources::TargetOf(const RenderTexture& texture) {
  TargetEntry& entry = targets_[&texture];
  entry.lastUsed = frame_;
  if (entry.name.empty()) entry.name = texture.name();  // for Held, named once
  entry.target.Resize(texture.width(), texture.height());
  return entry.target;
}

GLuint GLResources::whiteTexture() {
  if (!white_) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

std::vector<GLHeldImage> GLResources::Held() const {
  std::vector<GLHeldImage> held;
  for (const auto& [key, entry] : textures_)
    if (entry.id && !entry.owner.expired()) held.push_back(entry.held);
  for (const auto& [key, entry] : targets_)
    for (const GLHeldImage& image : entry.target.Held(entry.name)) held.push_back(image);
  if (white_) held.push_back({"white", white_, 1, 1, 1, "RGBA8", 4});
  return held;
}

void GLResources::Collect(double uploadMilliseconds) {
  UploadFresh(uploadMilliseconds);
  ++frame_;
  const auto stale = [this](long lastUsed) { return frame_ - lastUsed > kFramesKept; };
  for (auto it = terrains_.begin(); it != terrains_.end();)
    if (stale(it->second.lastUsed)) it->second.terrain.mesh.Release(), it = terrains_.erase(it);
    else ++it;
  for (auto it = textures_.begin(); it != textures_.end();)
    if ((stale(it->second.lastUsed) && !it->second.onlyCopy) || it->second.owner.expired())
      glDeleteTextures(1, &it->second.id), it = textures_.erase(it);
    else ++it;
  for (auto it = targets_.begin(); it != targets_.end();)
    if (stale(it->second.lastUsed)) it->second.target.Release(), it = targets_.erase(it);
    else ++it;
}

}  // namespace platform
