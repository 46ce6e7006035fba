#include "platform/render/GLRenderer.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/camera/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/physics/Terrain.h"
#include "platform/render/GLShaderSources.h"

namespace platform {
namespace {

bool ShaderIs(const Material& material, const char* word) {
  std::string name = material.shader();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find(word) != std::string::npos;
}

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
      !effect_.Build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error))
    return false;
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  return true;
}

GLRenderer::~GLRenderer() {
  frame_.Release();
  scratch_.Release();
  if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
}

void GLRenderer::BeginFrame(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  frame_.Resize(width_, height_);
  screenCleared_ = false;
  time_ += 1.f / 60.f;
  frame_.Bind();
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::SetLights(const CameraView& view) {
  Vector4 positions[shaders::kMaxLights], directions[shaders::kMaxLights], colors[shaders::kMaxLights];
  int count = 0;
  for (const LightData& light : view.lights) {
    if (count == shaders::kMaxLights) break;
    const Vector3 direction = Normalized(light.direction);
    positions[count] = Vector4(light.position, light.directional ? 0.f : 1.f);
    directions[count] = Vector4(direction, light.cosHalfAngle);
    colors[count] = Vector4(light.color.r * light.intensity, light.color.g * light.intensity,
                            light.color.b * light.intensity, light.range);
    ++count;
  }
  if (count > 0) {
    glUniform4fv(surface_.Location("uLightPosition"), count, &positions[0].x);
    glUniform4fv(surface_.Location("uLightDirection"), count, &directions[0].x);
    glUniform4fv(surface_.Location("uLightColor"), count, &colors[0].x);
  }
  surface_.Set("uLightCount", count);
  surface_.Set("uAmbient", Vector3(view.ambient.r, view.ambient.g, view.ambient.b));
  surface_.Set("uEye", view.eye);
  surface_.Set("uFog", view.fog.enabled ? 1 : 0);
  surface_.Set("uFogColor", view.fog.color);
  surface_.Set("uFogRange", Vector2(view.fog.start, view.fog.end));
}

void GLRenderer::SetCulling(GLenum face) {
  if (face == state_.cullFace) return;
  if (face == GL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    if (state_.cullFace == GL_NONE) glEnable(GL_CULL_FACE);
    glCullFace(face);
  }
  state_.cullFace = face;
}

void GLRenderer::SetModel(const Matrix4& model, const glm::mat3& normalMatrix) {
  surface_.Set("uModel", model);
  surface_.Set("uNormalMatrix", normalMatrix);
}

void GLRenderer::SetSurface(const Vector2& uvScale, float inflate) {
  if (uvScale != state_.uvScale) surface_.Set("uUvScale", uvScale), state_.uvScale = uvScale;
  if (inflate != state_.inflate) surface_.Set("uInflate", inflate), state_.inflate = inflate;
}

void GLRenderer::BindTexture(GLuint texture) {
  if (!texture) texture = resources_.whiteTexture();
  if (texture == state_.texture) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  state_.texture = texture;
}

void GLRenderer::BindMaterial(const Material* material) {
  // Shapes sharing a material come one after another: its settings are made once.
  if (state_.materialKnown && material == state_.material) return;
  const Color color = material ? material->color() : Color::White();
  const Color emission = material ? material->emissionColor() : Color::Black();
  surface_.Set("uColor", color);
  surface_.Set("uEmission", Vector3(emission.r, emission.g, emission.b));
  surface_.Set("uLit", material && ShaderIs(*material, "unlit") ? 0 : 1);
  GLuint texture = 0;
  if (material && material->renderTexture()) texture = resources_.TargetOf(*material->renderTexture()).color;
  else if (material) texture = resources_.TextureOf(material->mainTexture());
  BindTexture(texture);
  surface_.Set("uHasTexture", texture ? 1 : 0);
  surface_.Set("uFlipV", material && material->renderTexture() ? 1 : 0);
  state_.material = material;
  state_.materialKnown = true;
}

void GLRenderer::DrawMesh(const MeshDraw& draw) {
  if (draw.modelPrimitive) {
    DrawModelMesh(draw, 0.f);
    return;
  }
  SetJoints(draw);
  Vector3 scale;
  const GLMesh& mesh = resources_.Primitive(draw.primitive, draw.size, scale);
  const Matrix4 model = glm::scale(draw.model, scale);
  const bool flat = draw.primitive == PrimitiveType::Plane || draw.primitive == PrimitiveType::Quad;
  SetCulling(flat ? GL_NONE : GL_BACK);
  SetModel(model, glm::inverseTranspose(glm::mat3(model)));
  SetSurface(Vector2(1.f), 0.f);
  BindMaterial(draw.material);
  mesh.Draw();
}

// The inverted hull: back faces pushed out along the normals by the outline's width in
// pixels at the object's distance, in the flat outline colour.
void GLRenderer::DrawOutline(const MeshDraw& draw, const CameraView& view) {
  const float inflate = draw.outlineWidth * view.MetresPerPixel(draw.viewDepth);
  surface_.Set("uColor", draw.outlineColor);
  surface_.Set("uEmission", Vector3(0.f));
  surface_.Set("uLit", 0);
  surface_.Set("uHasTexture", 0);
  surface_.Set("uFog", 0);
  state_.materialKnown = false;
  if (draw.modelPrimitive) {
    SetCulling(GL_FRONT);
    DrawModelMesh(draw, inflate);
  } else {
    SetJoints(draw);
    Vector3 scale;
    const GLMesh& mesh = resources_.Primitive(draw.primitive, draw.size, scale);
    const Matrix4 model = glm::scale(draw.model, scale);
    SetCulling(GL_FRONT);
    SetModel(model, glm::inverseTranspose(glm::mat3(model)));
    SetSurface(Vector2(1.f), inflate);
    mesh.Draw();
  }
  surface_.Set("uFog", view.fog.enabled ? 1 : 0);
}

void GLRenderer::DrawTerrain(const TerrainDraw& draw, const Frustum& frustum) {
  const GLTerrain& terrain = resources_.TerrainMesh(*draw.terrain);
  SetCulling(GL_NONE);
  SetModel(glm::translate(Matrix4(1.f), draw.origin), glm::mat3(1.f));
  SetSurface(Vector2(1.f / std::max(draw.tileSize.x, 1e-3f), 1.f / std::max(draw.tileSize.y, 1e-3f)), 0.f);
  const GLuint texture = resources_.TextureOf(draw.texture);
  surface_.Set("uColor", texture ? Color::White() : Color(0.45f, 0.55f, 0.35f, 1.f));  // plain grass without a layer
  surface_.Set("uEmission", Vector3(0.f));
  surface_.Set("uLit", 1);
  BindTexture(texture);
  surface_.Set("uHasTexture", texture ? 1 : 0);
  surface_.Set("uFlipV", 0);
  state_.materialKnown = false;
  // The pieces in view, neighbours in the index buffer joined into one draw.
  GLsizei first = 0, count = 0;
  for (const GLTerrain::Piece& piece : terrain.pieces) {
    if (!frustum.SeesBox(piece.min + draw.origin, piece.max + draw.origin)) continue;
    if (count > 0 && first + count == piece.first) {
      count += piece.count;
      continue;
    }
    terrain.mesh.DrawRange(first, count);
    first = piece.first;
    count = piece.count;
  }
  terrain.mesh.DrawRange(first, count);
}

// Opaque shapes grouped by material and shape, so settings change as seldom as they can;
// a shape's later material slots still follow its first (they layer over it).
const std::vector<uint32_t>& GLRenderer::OpaqueOrder(const std::vector<MeshDraw>& draws) {
  order_.resize(draws.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(), [&draws](uint32_t a, uint32_t b) {
    const MeshDraw &x = draws[a], &y = draws[b];
    if (x.slot != y.slot) return x.slot < y.slot;
    if (x.material != y.material) return std::less<const Material*>()(x.material, y.material);
    return x.primitive < y.primitive;
  });
  return order_;
}

void GLRenderer::DrawCamera(const CameraView& view) {
  if (view.target) {
    GLTarget& target = resources_.TargetOf(*view.target);
    target.Bind();
    glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    frame_.Bind();
    if (!screenCleared_) {
      glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      screenCleared_ = true;
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
  }
  const Matrix4 viewProjection = view.projection * view.view;
  // The view mirrors z (the world is left-handed, GL's eye space right-handed), which
  // turns counter-clockwise triangles clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // a shape's later material slots draw over its first, at the same depth
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  surface_.Use();
  state_ = SurfaceState{};
  view_ = &view;
  jointsOn_ = true;  // unknown after another camera: the first shape sets it
  surface_.Set("uTexture", 0);
  surface_.Set("uViewProjection", viewProjection);
  SetLights(view);
  for (const TerrainDraw& terrain : view.terrains) DrawTerrain(terrain, view.frustum);
  for (const uint32_t i : OpaqueOrder(view.opaque)) {
    const MeshDraw& draw = view.opaque[i];
    if (draw.outlined) DrawOutline(draw, view);
    DrawMesh(draw);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Particles and labels go in among the see-through shapes by distance: a scope's mask,
  // drawn last and nearest, covers what lies behind it.
  SpriteCursor sprites;
  for (const MeshDraw& draw : view.transparent) {
    DrawSpritesFartherThan(view, viewProjection, draw.viewDepth, sprites);
    if (draw.outlined) DrawOutline(draw, view);
    DrawMesh(draw);
  }
  DrawSpritesFartherThan(view, viewProjection, -std::numeric_limits<float>::infinity(), sprites);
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

// Back to the shapes' program after sprites, whose picture is now the one bound.
void GLRenderer::ResumeSurface() {
  surface_.Use();
  state_.texture = 0;
  state_.materialKnown = false;
}

void GLRenderer::DrawSprites(const std::vector<UiVertex>& vertices, GLuint texture, int mode, const Matrix4& matrix) {
  if (vertices.empty()) return;
  sprite_.Use();
  sprite_.Set("uMatrix", matrix);
  sprite_.Set("uMode", mode);
  sprite_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : resources_.whiteTexture());
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

void GLRenderer::ApplyPasses(const CameraView& view, const std::vector<std::shared_ptr<Material>>& passes) {
  GLTarget* image = view.target ? &resources_.TargetOf(*view.target) : &frame_;
  scratch_.Resize(image->width, image->height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  effect_.Use();
  effect_.Set("uSource", 0);
  effect_.Set("uTime", time_);
  glBindVertexArray(emptyVao_);
  for (const auto& material : passes) {
    // Into the scratch image through the material, then straight back.
    scratch_.Bind();
    effect_.Set("uColor", material->color());
    effect_.Set("uMode", ShaderIs(*material, "night") ? 1 : ShaderIs(*material, "grey") || ShaderIs(*material, "gray") ? 2 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image->color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, image->framebuffer);
    glBlitFramebuffer(0, 0, image->width, image->height, 0, 0, image->width, image->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

void GLRenderer::DrawInterface(const std::vector<UiLayer>& layers, const Matrix4& worldToClip) {
  frame_.Bind();
  // Screen pixels from the bottom-left to clip space.
  const Matrix4 screen = glm::ortho(0.f, static_cast<float>(width_), 0.f, static_cast<float>(height_), -1.f, 1.f);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  for (const UiLayer& layer : layers) {
    if (layer.worldSpace) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    for (const UiBatch& batch : layer.batches) {
      const GLuint texture = batch.font ? resources_.FontTexture(batch.font) : resources_.TextureOf(batch.texture);
      const int mode = batch.font ? 2 : texture ? 1 : 0;
      DrawSprites(batch.vertices, texture, mode, layer.worldSpace ? worldToClip : screen);
    }
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GLRenderer::EndFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frameReady_ = true;
  resources_.Collect();
  models_.Collect();
}

void GLRenderer::Present(int width, int height) {
  if (!frameReady_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLRenderer::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!frameReady_ || !frame_.framebuffer) return false;
  width = frame_.width;
  height = frame_.height;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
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
