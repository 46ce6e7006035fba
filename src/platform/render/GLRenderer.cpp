#include "platform/render/GLRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/physics/Terrain.h"
#include "platform/render/GLLayouts.h"
#include "platform/render/GLShaderSources.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

// The attribute locations of an instance's seven columns (the mesh uses 0 to 2).
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceColumns = 7;

bool ShaderIs(const Material& material, const char* word) {
  std::string name = material.shader();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find(word) != std::string::npos;
}

Vector4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A picture kept as its alpha alone is drawn in its one colour, here in the block's.
void AsCoverage(const Texture& picture, SurfaceBlock& block) {
  if (!GLResources::AsCoverage(picture)) return;
  block.color *= Vector4(GLResources::CoverageColour(picture), 1.f);
  block.flags.w = 1.f;
}

InstanceData Instance(const Matrix4& model, const glm::mat3& normalMatrix, float inflate, uint32_t surface) {
  InstanceData instance;
  instance.model = model;
  for (int c = 0; c < 3; ++c) instance.normal[c] = Vector4(normalMatrix[c], 0.f);
  instance.normal[0].w = inflate;
  instance.normal[1].w = SurfaceRow(surface);
  return instance;
}

// Null stands for the plain white surface of a shape without a material.
const int kPlainSurface = 0;

}  // namespace

std::unique_ptr<GLRenderer> GLRenderer::Create(std::string& error) {
  std::unique_ptr<GLRenderer> renderer(new GLRenderer());
  if (!renderer->Build(error)) return nullptr;
  return renderer;
}

std::string GLRenderer::DeviceName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(name ? name : "unknown renderer") + " (" + (version ? version : "?") + ")";
}

bool GLRenderer::Build(std::string& error) {
  if (!surface_.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, error) ||
      !sprite_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error) ||
      !effect_.Build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error) ||
      !skinned_.Build("skinned", shaders::kSkinnedVertex, shaders::kSurfaceFragment, error))
    return false;
  for (GLProgram* program : {&surface_, &skinned_}) {
    program->BindBlock("Frame", kFrameBlockBinding);
    program->BindBlock("Surfaces", kSurfaceBlockBinding);
    program->Use();
    program->Set("uTexture", 0);
  }
  glGenBuffers(1, &frameBlock_);
  glGenBuffers(1, &surfaceBlocks_);
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  DescribeUiVertices();
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  sprite_.Use();
  sprite_.Set("uTexture", 0);
  effect_.Use();
  effect_.Set("uSource", 0);
  // Every program is built: the driver may drop what compiling them took (on Mesa the
  // shading language's built-in functions, about 6 MB).
  glReleaseShaderCompiler();
  return true;
}

GLRenderer::~GLRenderer() {
  frame_.Release();
  scratch_.Release();
  if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  const GLuint buffers[] = {spriteVbo_, frameBlock_, surfaceBlocks_, instanceBuffer_};
  for (const GLuint buffer : buffers)
    if (buffer) glDeleteBuffers(1, &buffer);
}

void GLRenderer::BeginFrame(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  if (windowWidth_ == width_ && windowHeight_ == height_) {
    window_.width = width_;
    window_.height = height_;
    screen_ = &window_;
    frame_.Release();  // kept only while frames go into it
  } else {
    frame_.Resize(width_, height_);
    screen_ = &frame_;
  }
  screenCleared_ = false;  // the first screen camera clears it, or the interface if none drew
  time_ += 1.f / 60.f;
  counts_ = DrawCounts{};
  if (record_) {
    record_->width = width_;
    record_->height = height_;
    record_->cameras.clear();
    record_->interfaceVertices.clear();
    record_->interfaceDraws.clear();
  }
}

// The frame as the target, cleared to black when no camera has drawn into it yet.
void GLRenderer::BindScreen() {
  screen_->Bind();
  ++counts_.stateChanges;
  if (screenCleared_) return;
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  screenCleared_ = true;
}

void GLRenderer::SetCulling(GLenum face) {
  if (face == bound_.cull) return;
  if (face == GL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    if (bound_.cull == GL_NONE) glEnable(GL_CULL_FACE);
    glCullFace(face);
  }
  bound_.cull = face;
  ++counts_.stateChanges;
}

void GLRenderer::BindTexture(GLuint texture) {
  if (!texture) texture = resources_.whiteTexture();
  if (texture == bound_.texture) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  bound_.texture = texture;
  ++counts_.stateChanges;
}

// The table holding the block; the draw's vertices name its row.
void GLRenderer::BindSurface(uint32_t surface) {
  const uint32_t table = SurfaceTable(surface);
  if (table == bound_.surfaceTable) return;
  surfaceTables_.Bind(surfaceBlocks_, table);
  bound_.surfaceTable = table;
  ++counts_.stateChanges;
}

// A material's block, made once per camera; `texture` is the picture it shows (0: none).
uint32_t GLRenderer::MaterialSurface(const Material* material, GLuint& texture) {
  const void* owner = material ? static_cast<const void*>(material) : &kPlainSurface;
  const uint32_t known = list_.FindSurface(owner);
  if (known != DrawList::kNone) {
    texture = list_.surfaceTextures[known];
    return known;
  }
  texture = 0;
  if (material && material->renderTexture()) texture = resources_.TargetOf(*material->renderTexture()).color;
  else if (material) texture = resources_.TextureOf(material->mainTexture());
  SurfaceBlock block;
  if (material) {
    const Color emission = material->emissionColor();
    block.color = Rgba(material->color());
    block.emission = Vector4(emission.r, emission.g, emission.b, ShaderIs(*material, "unlit") ? 0.f : 1.f);
    block.flags = Vector4(texture ? 1.f : 0.f, material->renderTexture() ? 1.f : 0.f, 1.f, 0.f);
    if (texture && !material->renderTexture()) AsCoverage(*material->mainTexture(), block);
  }
  return list_.AddSurface(block, texture, owner);
}

// The mesh a shape is drawn with and its world matrix: a primitive's, scaled to the
// shape's size, or a model mesh drawn as modelled (one GPU copy for all its objects).
GLRenderer::ShapeMesh GLRenderer::MeshOf(const MeshDraw& draw) {
  if (draw.modelPrimitive) {
    const GLModelMesh& mesh = models_.Of(*draw.modelAsset, *draw.modelPrimitive);
    return {mesh.shapeVao, mesh.indexCount, mesh.indexType, draw.model, false};
  }
  Vector3 scale;
  const GLMesh& mesh = resources_.Primitive(draw.primitive, draw.size, scale);
  const bool flat = draw.primitive == PrimitiveType::Plane || draw.primitive == PrimitiveType::Quad;
  return {mesh.vao, mesh.indexCount, mesh.indexType, glm::scale(draw.model, scale), flat};
}

void GLRenderer::AddShape(const MeshDraw& draw, DrawPhase phase, bool alone) {
  if (draw.jointCount > 0) {
    AddModelMesh(draw, phase, nullptr, 0.f);
    return;
  }
  const ShapeMesh mesh = MeshOf(draw);
  DrawItem item;
  item.phase = phase;
  item.surface = MaterialSurface(draw.material, item.texture);
  item.cull = mesh.flat ? GL_NONE : GL_BACK;
  item.depth = draw.viewDepth;
  AddMeshInstance(item, mesh, 0.f, alone);
}

// One instance of `mesh`, drawn as `item` says (its material, culling and phase).
void GLRenderer::AddMeshInstance(DrawItem item, const ShapeMesh& mesh, float inflate, bool alone) {
  item.vao = mesh.vao;
  item.count = mesh.count;
  item.indexType = mesh.indexType;
  list_.Add(item, Instance(mesh.model, glm::inverseTranspose(glm::mat3(mesh.model)), inflate, item.surface), alone);
}

// The inverted hull: back faces pushed out along the normals by the outline's width in
// pixels at the object's distance, in the flat outline colour, without fog.
void GLRenderer::AddOutline(const MeshDraw& draw, const CameraView& view, DrawPhase phase, bool alone) {
  SurfaceBlock flat;
  flat.color = Rgba(draw.outlineColor);
  flat.emission = Vector4(0.f);
  flat.flags = Vector4(0.f);
  const float inflate = draw.outlineWidth * view.MetresPerPixel(draw.viewDepth);
  if (draw.jointCount > 0) {
    AddModelMesh(draw, phase, &flat, inflate);
    return;
  }
  const ShapeMesh mesh = MeshOf(draw);
  DrawItem item;
  item.phase = phase;
  item.surface = list_.AddSurface(flat, 0, nullptr);
  item.cull = GL_FRONT;
  item.depth = draw.viewDepth;
  AddMeshInstance(item, mesh, inflate, alone);
}

// The pieces of a terrain in view, each at the detail its distance asks for, and the
// skirts of those beside a piece at another level; ranges next to each other in the index
// buffer (the same level, one after the other in a row) joined into one draw.
void GLRenderer::AddTerrain(const TerrainDraw& draw, const CameraView& view) {
  const GLTerrain& terrain = resources_.TerrainMesh(*draw.terrain);
  DrawItem item;
  item.vao = terrain.mesh.vao;
  item.indexType = terrain.mesh.indexType;
  // Seen from above only. Where two pieces at different levels leave a sliver between
  // them, the view passes under one piece's skirt, from behind, to the other's, which
  // faces it and is lit as the ground is.
  item.cull = GL_BACK;
  item.texture = resources_.TextureOf(draw.texture);
  const bool pictured = item.texture != 0;
  SurfaceBlock ground;
  ground.color = pictured ? Vector4(1.f) : Vector4(0.45f, 0.55f, 0.35f, 1.f);  // plain grass without a layer
  ground.flags = Vector4(pictured ? 1.f : 0.f, 0.f, 1.f, 0.f);
  ground.uvScale = Vector4(1.f / std::max(draw.tileSize.x, 1e-3f), 1.f / std::max(draw.tileSize.y, 1e-3f), 0.f, 0.f);
  if (pictured) AsCoverage(*draw.texture, ground);
  item.surface = list_.AddSurface(ground, item.texture, nullptr);
  const InstanceData placed = Instance(glm::translate(Matrix4(1.f), draw.origin), glm::mat3(1.f), 0.f, item.surface);
  auto add = [&](uint32_t first, uint32_t count) {
    if (count == 0) return;
    item.first = static_cast<GLsizei>(first);
    item.count = static_cast<GLsizei>(count);
    list_.Add(item, placed, true);
  };
  uint32_t first = 0, count = 0;
  auto extend = [&](uint32_t rangeFirst, uint32_t rangeCount) {
    if (count > 0 && first + count == rangeFirst) {
      count += rangeCount;
      return;
    }
    add(first, count);
    first = rangeFirst;
    count = rangeCount;
  };
  std::vector<int>& levels = terrainLevels_;
  levels.assign(terrain.pieces.size(), -1);
  for (size_t p = 0; p < terrain.pieces.size(); ++p) {
    const TerrainPiece& piece = terrain.pieces[p];
    const Vector3 min = piece.min + draw.origin, max = piece.max + draw.origin;
    if (!view.frustum.SeesBox(min, max)) continue;
    const float distance = glm::length(glm::clamp(view.eye, min, max) - view.eye);
    levels[p] = TerrainLevelFor(piece, view.MetresPerPixel(distance));
    const TerrainLevel& range = piece.levels[levels[p]];
    extend(range.first, range.count);
  }
  for (size_t p = 0; p < terrain.pieces.size(); ++p) {
    if (!BordersOtherLevel(levels, terrain.across, p)) continue;
    const TerrainLevel& range = terrain.pieces[p].levels[levels[p]];
    extend(range.skirtFirst, range.skirtCount);
  }
  add(first, count);
}

// Opaque shapes grouped by material and mesh, so settings change as seldom as they can
// and shapes alike become one draw; a shape's later material slots still follow its first
// (they layer over it). Equal keys keep the scene's order.
const std::vector<uint32_t>& GLRenderer::OpaqueOrder(const std::vector<MeshDraw>& draws) {
  order_.resize(draws.size());
  meshOf_.resize(draws.size());
  for (uint32_t i = 0; i < order_.size(); ++i) {
    order_[i] = i;
    meshOf_[i] = MeshOf(draws[i]).vao;
  }
  std::sort(order_.begin(), order_.end(), [this, &draws](uint32_t a, uint32_t b) {
    const MeshDraw &x = draws[a], &y = draws[b];
    if (x.slot != y.slot) return x.slot < y.slot;
    if (x.material != y.material) return std::less<const Material*>()(x.material, y.material);
    if (meshOf_[a] != meshOf_[b]) return meshOf_[a] < meshOf_[b];
    return a < b;
  });
  return order_;
}

// Moves past the sprites at least `depth` away; true when there were any. They are drawn
// before the see-through shape at `depth`, which therefore starts a draw of its own.
bool GLRenderer::SpriteCursor::SkipFartherThan(const CameraView& view, float depth) {
  bool any = false;
  for (; board < view.billboards.size() && view.billboards[board].viewDepth >= depth; ++board) any = true;
  for (; label < view.labels.size() && view.labels[label].viewDepth >= depth; ++label) any = true;
  return any;
}

void GLRenderer::BuildDrawList(const CameraView& view) {
  list_.Clear();
  for (const TerrainDraw& terrain : view.terrains) AddTerrain(terrain, view);
  for (const uint32_t i : OpaqueOrder(view.opaque)) {
    const MeshDraw& draw = view.opaque[i];
    if (draw.outlined) AddOutline(draw, view, DrawPhase::Solid, false);
    AddShape(draw, DrawPhase::Solid, false);
  }
  // Solid draws of other kinds (a mesh bent by a bone palette) join here, before the
  // see-through ones, as items of their own DrawKind.
  SpriteCursor sprites;
  for (const MeshDraw& draw : view.transparent) {
    const bool spritesBefore = sprites.SkipFartherThan(view, draw.viewDepth);
    if (draw.outlined) AddOutline(draw, view, DrawPhase::SeeThrough, spritesBefore);
    AddShape(draw, DrawPhase::SeeThrough, spritesBefore && !draw.outlined);
  }
}

// The camera's settings, the materials' blocks and the instances, each sent in one go.
void GLRenderer::UploadDrawList(const CameraView& view, const Matrix4& viewProjection) {
  FrameBlock frame;
  frame.viewProjection = viewProjection;
  frame.eye = Vector4(view.eye, 1.f);
  frame.ambient = Rgba(view.ambient);
  frame.fogColor = Rgba(view.fog.color);
  int lights = 0;
  for (const LightData& light : view.lights) {
    if (lights == shaders::kMaxLights) break;
    const Vector3 direction = Normalized(light.direction);
    frame.lightPosition[lights] = Vector4(light.position, light.directional ? 0.f : 1.f);
    frame.lightDirection[lights] = Vector4(direction, light.cosHalfAngle);
    frame.lightColor[lights] = Vector4(light.color.r * light.intensity, light.color.g * light.intensity,
                                       light.color.b * light.intensity, light.range);
    ++lights;
  }
  frame.fogLights = Vector4(view.fog.start, view.fog.end, view.fog.enabled ? 1.f : 0.f, static_cast<float>(lights));
  glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof frame, &frame, GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frameBlock_);

  surfaceTables_.Lay(list_.surfaces);
  const std::vector<uint8_t>& surfaceBytes = surfaceTables_.bytes();
  glBindBuffer(GL_UNIFORM_BUFFER, surfaceBlocks_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(surfaceBytes.size()), surfaceBytes.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.instances.size() * sizeof(InstanceData)),
               list_.instances.data(), GL_STREAM_DRAW);
  counts_.uploadBytes += static_cast<long>(sizeof frame + surfaceBytes.size() + list_.instances.size() * sizeof(InstanceData));
  if (record_) {
    record_->cameras.back().frame = frame;
    record_->cameras.back().list = list_;
    record_->cameras.back().joints = view.joints;
  }
}

void GLRenderer::UseProgram(const GLProgram& program) {
  if (bound_.program == &program) return;
  program.Use();
  bound_.program = &program;
  ++counts_.stateChanges;
}

void GLRenderer::DrawShapes(const DrawItem& item) {
  UseProgram(surface_);
  SetCulling(item.cull);
  BindSurface(item.surface);
  BindTexture(item.texture);
  // The mesh's own attributes, and this run's instances from the camera's instance buffer.
  glBindVertexArray(item.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const uintptr_t start = static_cast<uintptr_t>(item.instance) * sizeof(InstanceData);
  for (GLuint column = 0; column < kInstanceColumns; ++column) {
    const GLuint location = kFirstInstanceAttribute + column;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(start + column * sizeof(Vector4)));
    glVertexAttribDivisor(location, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, item.count, item.indexType, IndexOffset(item.indexType, item.first),
                          static_cast<GLsizei>(item.instances));
  ++counts_.stateChanges;  // the mesh
  ++counts_.draws;
  counts_.triangles += item.triangles();
}

void GLRenderer::DrawItems(const CameraView& view, const Matrix4& viewProjection) {
  SpriteCursor sprites;
  bool blending = false;
  auto blend = [&] {
    if (blending) return;
    // Particles and labels go in among the see-through shapes by distance: a scope's
    // mask, drawn last and nearest, covers what lies behind it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    blending = true;
    ++counts_.stateChanges;
  };
  drawnItems_ = 0;
  for (const DrawItem& item : list_.items) {
    if (item.phase == DrawPhase::SeeThrough) {
      blend();
      DrawSpritesFartherThan(view, viewProjection, item.depth, sprites);
    }
    switch (item.kind) {
      case DrawKind::Shapes: DrawShapes(item); break;
      case DrawKind::Skinned: DrawSkinned(item); break;
    }
    ++drawnItems_;
  }
  blend();
  DrawSpritesFartherThan(view, viewProjection, -std::numeric_limits<float>::infinity(), sprites);
}

// A texture camera's target cleared whole; the screen cleared by its first camera, only
// its depth by later ones. True when the colour was cleared.
bool GLRenderer::BindCameraTarget(const CameraView& view) {
  ++counts_.stateChanges;
  const bool clearsColor = view.target || !screenCleared_;
  if (view.target) resources_.TargetOf(*view.target).Bind();
  else screen_->Bind();
  if (!clearsColor) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return false;
  }
  glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.target) screenCleared_ = true;
  return true;
}

void GLRenderer::RecordCamera(const CameraView& view, bool clearsColor) {
  RecordedCamera& camera = record_->cameras.emplace_back();
  const GLTarget& target = view.target ? resources_.TargetOf(*view.target) : *screen_;
  camera.toScreen = !view.target;
  camera.width = target.width;
  camera.height = target.height;
  camera.clearsColor = clearsColor;
  camera.background = view.background;
}

void GLRenderer::DrawCamera(const CameraView& view) {
  const bool clearsColor = BindCameraTarget(view);
  if (record_) RecordCamera(view, clearsColor);
  const Matrix4 viewProjection = view.projection * view.view;
  // The view mirrors z (the world is left-handed, GL's eye space right-handed), which
  // turns counter-clockwise triangles clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // a shape's later material slots draw over its first, at the same depth
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  view_ = &view;
  BuildDrawList(view);
  bound_ = BoundState{};
  UploadDrawList(view, viewProjection);
  DrawItems(view, viewProjection);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// The billboards from `next` on that lie at least `depth` away, in one draw.
void GLRenderer::DrawBillboards(const CameraView& view, const Matrix4& viewProjection, size_t& next, float depth) {
  // Camera right and up in the world, from the rows of the view matrix (undoing the mirror).
  const Vector3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  const Vector3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  std::vector<UiVertex>& vertices = billboardVertices_;
  vertices.clear();
  for (; next < view.billboards.size() && view.billboards[next].viewDepth >= depth; ++next) {
    const Billboard& b = view.billboards[next];
    const Vector3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
    const UiVertex bl{b.center - r - u, {0, 0}, b.color}, tl{b.center - r + u, {0, 1}, b.color},
        tr{b.center + r + u, {1, 1}, b.color}, br{b.center + r - u, {1, 0}, b.color};
    vertices.insert(vertices.end(), {bl, tl, tr, bl, tr, br});
  }
  if (vertices.empty()) return;
  SetCulling(GL_NONE);
  DrawSprites(vertices, 0, 3, viewProjection);
  ResumeSurface();
}

// Particles and labels at least `depth` away that are not drawn yet, farthest first;
// particles between two labels go in one draw.
void GLRenderer::DrawSpritesFartherThan(const CameraView& view, const Matrix4& viewProjection, float depth,
                                        SpriteCursor& at) {
  for (;;) {
    const bool board = at.board < view.billboards.size() && view.billboards[at.board].viewDepth >= depth;
    const bool label = at.label < view.labels.size() && view.labels[at.label].viewDepth >= depth;
    if (!board && !label) return;
    if (label && (!board || view.labels[at.label].viewDepth >= view.billboards[at.board].viewDepth)) {
      DrawLabel(view.labels[at.label++], viewProjection);
    } else {
      DrawBillboards(view, viewProjection, at.board, label ? view.labels[at.label].viewDepth : depth);
    }
  }
}

void GLRenderer::DrawLabel(const LabelDraw& label, const Matrix4& viewProjection) {
  SetCulling(GL_NONE);
  DrawSprites(label.batch.vertices, resources_.FontTexture(label.batch.font), 2, viewProjection);
  ResumeSurface();
}

// After sprites their program and picture are the ones in use.
void GLRenderer::ResumeSurface() {
  bound_.program = nullptr;
  bound_.texture = 0;
}

void GLRenderer::UseSprites(GLuint texture, int mode, const Matrix4& matrix) {
  if (!spriteState_.matrix) {
    sprite_.Use();
    glBindVertexArray(spriteVao_);
    ++counts_.stateChanges;
  }
  if (spriteState_.matrix != &matrix) sprite_.Set("uMatrix", matrix);
  if (spriteState_.mode != mode) sprite_.Set("uMode", mode);
  spriteState_.matrix = &matrix;
  spriteState_.mode = mode;
  if (!texture) texture = resources_.whiteTexture();
  if (texture == spriteState_.texture) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  spriteState_.texture = texture;
  ++counts_.stateChanges;
}

void GLRenderer::UploadSprites(const std::vector<UiVertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  counts_.uploadBytes += static_cast<long>(vertices.size() * sizeof(UiVertex));
}

void GLRenderer::DrawSpriteRange(size_t first, size_t count) {
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
  ++counts_.draws;
  counts_.triangles += static_cast<long>(count / 3);
}

// Sprites in the middle of a camera's shapes: sent and drawn at once, then the shapes'
// program comes back.
void GLRenderer::DrawSprites(const std::vector<UiVertex>& vertices, GLuint texture, int mode, const Matrix4& matrix) {
  if (vertices.empty()) return;
  if (record_ && !record_->cameras.empty())
    record_->cameras.back().sprites.push_back({drawnItems_, vertices, texture, mode});
  spriteState_ = SpriteState{};
  UseSprites(texture, mode, matrix);
  UploadSprites(vertices);
  DrawSpriteRange(0, vertices.size());
  spriteState_ = SpriteState{};
}

// Swaps the colour images of two targets of the same size (their depth buffers stay).
void GLRenderer::SwapColors(GLTarget& a, GLTarget& b) {
  glBindFramebuffer(GL_FRAMEBUFFER, a.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.color, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, a.color, 0);
  std::swap(a.color, b.color);
  counts_.stateChanges += 2;
}

// The window's picture into the scratch image (of the window's size), for a pass to read.
GLuint GLRenderer::CopyOfWindow() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch_.framebuffer);
  glBlitFramebuffer(0, 0, window_.width, window_.height, 0, 0, scratch_.width, scratch_.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  counts_.stateChanges += 2;
  return scratch_.color;
}

void GLRenderer::ApplyPasses(const CameraView& view, const std::vector<std::shared_ptr<Material>>& passes) {
  GLTarget* image = view.target ? &resources_.TargetOf(*view.target) : screen_;
  scratch_.Resize(image->width, image->height, false);  // passes draw with no depth test
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  effect_.Use();
  effect_.Set("uTime", time_);
  glBindVertexArray(emptyVao_);
  counts_.stateChanges += 2;
  for (const auto& material : passes) {
    // Into the scratch image through the material; the two then trade pictures, so the
    // result is the camera's image without copying it back. The window has no picture to
    // trade: it is copied into the scratch image and drawn back through the material.
    const GLuint source = image->color ? image->color : CopyOfWindow();
    (image->color ? scratch_ : *image).Bind();
    const int mode = ShaderIs(*material, "night") ? 1 : ShaderIs(*material, "grey") || ShaderIs(*material, "gray") ? 2 : 0;
    effect_.Set("uColor", material->color());
    effect_.Set("uMode", mode);
    if (record_ && !record_->cameras.empty()) record_->cameras.back().passes.push_back({material->color(), mode});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts_.draws;
    ++counts_.triangles;
    counts_.stateChanges += 2;
    if (image->color) SwapColors(*image, scratch_);
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

// Every batch's triangles are sent in one go, then drawn batch by batch.
void GLRenderer::DrawInterface(const std::vector<UiLayer>& layers, const Matrix4& worldToClip) {
  BindScreen();
  // Screen pixels from the bottom-left to clip space.
  const Matrix4 screen = glm::ortho(0.f, static_cast<float>(width_), 0.f, static_cast<float>(height_), -1.f, 1.f);
  interfaceVertices_.clear();
  for (const UiLayer& layer : layers)
    for (const UiBatch& batch : layer.batches) {
      const size_t first = interfaceVertices_.size();
      interfaceVertices_.insert(interfaceVertices_.end(), batch.vertices.begin(), batch.vertices.end());
      // A picture kept as its alpha alone is drawn as letters are, in its colour.
      if (!batch.font && batch.texture && GLResources::AsCoverage(*batch.texture)) {
        const Vector3 rgb = GLResources::CoverageColour(*batch.texture);
        for (size_t i = first; i < interfaceVertices_.size(); ++i) {
          Color& colour = interfaceVertices_[i].color;
          colour.r *= rgb.x, colour.g *= rgb.y, colour.b *= rgb.z;
        }
      }
    }
  if (interfaceVertices_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  spriteState_ = SpriteState{};
  UploadSprites(interfaceVertices_);
  if (record_) {
    record_->interfaceVertices = interfaceVertices_;
    record_->worldToClip = worldToClip;
  }
  size_t first = 0;
  for (const UiLayer& layer : layers) {
    if (layer.worldSpace) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    ++counts_.stateChanges;
    for (const UiBatch& batch : layer.batches) {
      if (batch.vertices.empty()) continue;
      const GLuint texture = batch.font ? resources_.FontTexture(batch.font) : resources_.TextureOf(batch.texture);
      const bool coverage = batch.font || (texture && GLResources::AsCoverage(*batch.texture));
      const int mode = coverage ? 2 : texture ? 1 : 0;
      UseSprites(texture, mode, layer.worldSpace ? worldToClip : screen);
      DrawSpriteRange(first, batch.vertices.size());
      if (record_) record_->interfaceDraws.push_back({first, batch.vertices.size(), texture, mode, layer.worldSpace});
      first += batch.vertices.size();
    }
  }
  spriteState_ = SpriteState{};
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GLRenderer::EndFrame() {
  BindScreen();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frameReady_ = true;
  lastCounts_ = counts_;
  if (record_) record_->counts = counts_;
  resources_.Collect();
  models_.Collect();
}

std::vector<GLHeldImage> GLRenderer::HeldImages() const {
  std::vector<GLHeldImage> held = resources_.Held();
  for (const GLHeldImage& image : frame_.Held("frame")) held.push_back(image);
  for (const GLHeldImage& image : scratch_.Held("effects' scratch")) held.push_back(image);
  return held;
}

void GLRenderer::DrawOntoWindow(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
}

void GLRenderer::Present(int width, int height) {
  if (!frameReady_ || screen_ == &window_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLRenderer::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!frameReady_ || (screen_ == &frame_ && !frame_.framebuffer)) return false;
  width = screen_->width;
  height = screen_->height;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads bottom row first; pictures are stored from the top.
  rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
  return true;
}

}  // namespace platform
