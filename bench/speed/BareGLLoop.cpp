/*
 * Replays one recorded frame with direct GL calls into its own screen target. The constructor
 * builds the programs and shared buffers, Load takes the record and sizes what depends on it, and
 * Frame draws the cameras in recorded order and then the interface on top. Targets and surface
 * tables share the index of their camera. The surface program is the resting state during a
 * camera's item walk, so the sprite and skinned helpers switch back to it before they return. A GL
 * context must be current throughout, destruction included, and Load comes before Frame.
 */
#include "BareGLLoop.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GLLayouts.h"
#include "platform/render/GLShaderSources.h"

namespace bench {

using namespace platform;

BareGLLoop::BareGLLoop() {
  // The chain stops at the first program that fails, and the GL names below then keep their zero
  // value.
  if (!surface_.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, error_) ||
      !sprite_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error_) ||
      !effect_.Build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error_) ||
      !skinned_.Build("skinned", shaders::kSkinnedVertex, shaders::kSurfaceFragment, error_))
    return;
  // Skinned meshes share the surface fragment shader, so both programs take the same blocks and
  // sampler. A sampler's unit is stored in the program, so setting it once here lasts for later
  // draws.
  for (GLProgram* program : {&surface_, &skinned_}) {
    program->BindBlock("Frame", kFrameBlockBinding);
    program->BindBlock("Surfaces", kSurfaceBlockBinding);
    program->Use();
    program->Set("uTexture", 0);
  }
  sprite_.Use();
  sprite_.Set("uTexture", 0);
  effect_.Use();
  effect_.Set("uSource", 0);

  glGenBuffers(1, &frameBlock_);
  glGenBuffers(1, &surfaceBlocks_);
  glGenBuffers(1, &instances_);
  glGenBuffers(1, &spriteVbo_);
  glGenVertexArrays(1, &spriteVao_);
  glGenVertexArrays(1, &emptyVao_);
  // The array object records the vertex layout together with the buffer bound at that moment, so
  // both binds must come before the layout call.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  DescribeUiVertices();
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps. This texture has one level and would count as
  // incomplete without the change.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

}

void BareGLLoop::Load(FrameRecord frame) {
  frame_ = std::move(frame);
  screen_.Resize(frame_.width, frame_.height);
  // The old targets are released before assign overwrites their handles.
  for (GLTarget& target : targets_) target.Release();
  // Cameras that draw to the screen get a slot too, left unsized, so that index i means the same
  // camera in the three lists.
  targets_.assign(frame_.cameras.size(), GLTarget{});
  surfaceTables_.assign(frame_.cameras.size(), SurfaceTables{});
  for (size_t i = 0; i < frame_.cameras.size(); ++i) {
    const RecordedCamera& camera = frame_.cameras[i];
    if (!camera.toScreen) targets_[i].Resize(camera.width, camera.height);
    surfaceTables_[i].Lay(camera.list.surfaces);
  }
}

BareGLLoop::~BareGLLoop() {
  screen_.Release();
  scratch_.Release();
  for (GLTarget& target : targets_) target.Release();
  const GLuint buffers[] = {frameBlock_, surfaceBlocks_, instances_, spriteVbo_};
  for (const GLuint buffer : buffers)
    if (buffer) glDeleteBuffers(1, &buffer);
  if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (white_) glDeleteTextures(1, &white_);
}

// Leaves blending and depth as the caller set them but turns culling off, which a caller that
// tracks the cull mode must take into account.
void BareGLLoop::DrawSprites(const RecordedSprites& sprites, const Matrix4& matrix) {
  glDisable(GL_CULL_FACE);
  sprite_.Use();
  sprite_.Set("uMatrix", matrix);
  sprite_.Set("uMode", sprites.mode);
  glBindTexture(GL_TEXTURE_2D, sprites.texture ? sprites.texture : white_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  // Fresh storage on each upload lets draws already queued keep the vertices they were given,
  // although the buffer is shared.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.vertices.size() * sizeof(UiVertex)),
               sprites.vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprites.vertices.size()));
  surface_.Use();
}

// A bent mesh as the game draws it: its placement and joints as uniforms, one draw. Its
// vertex layout is the skinning shader's and is left as it is.
void BareGLLoop::DrawSkinned(const RecordedCamera& camera, const DrawItem& item) {
  skinned_.Use();
  const InstanceData& placed = camera.list.instances[item.instance];
  skinned_.Set("uModel", placed.model);
  // The normal matrix sits in the xyz of three four-component columns. The spare w of the first
  // carries the inflation and that of the second the surface row.
  skinned_.Set("uNormalMatrix", glm::mat3(Vector3(placed.normal[0]), Vector3(placed.normal[1]), Vector3(placed.normal[2])));
  skinned_.Set("uInflate", placed.normal[0].w);
  skinned_.Set("uSurfaceRow", placed.normal[1].w);
  GLsizei joints = 0;
  // A joint range that runs past the record is dropped whole. With firstJoint 10, jointCount 5 and
  // 12 recorded joints, 15 exceeds 12 and the count stays 0; with 40 recorded, 5 are sent, subject
  // to the shader's limit.
  if (item.firstJoint + item.jointCount <= camera.joints.size())
    joints = std::min<GLsizei>(static_cast<GLsizei>(item.jointCount), shaders::kMaxJoints);
  if (joints > 0) glUniformMatrix4fv(skinned_.Location("uJoints"), joints, GL_FALSE, &camera.joints[item.firstJoint][0][0]);
  skinned_.Set("uJointCount", static_cast<int>(joints));
  glBindVertexArray(item.vao);
  glDrawElements(GL_TRIANGLES, item.count, item.indexType, nullptr);
  surface_.Use();
}

void BareGLLoop::DrawCamera(const RecordedCamera& camera, GLTarget& target, const SurfaceTables& surfaces) {
  target.Bind();
  glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.f);
  // Depth is cleared even when colour is kept, so a camera can draw over an earlier one's picture
  // without being hidden by its depth.
  glClear(camera.clearsColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  surface_.Use();
  glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &camera.frame, GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frameBlock_);
  glBindBuffer(GL_UNIFORM_BUFFER, surfaceBlocks_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(surfaces.bytes().size()), surfaces.bytes().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(camera.list.instances.size() * sizeof(InstanceData)),
               camera.list.instances.data(), GL_STREAM_DRAW);
  const Matrix4& viewProjection = camera.frame.viewProjection;
  size_t sprite = 0;
  bool blending = false;
  // A one-way switch for the rest of the walk. See-through draws are still tested against depth
  // but stop writing it, so they do not hide one another.
  auto blend = [&] {
    if (blending) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    blending = true;
  };
  // Mirrors the GL cull state set above, so that GL is called just when the mode changes.
  GLenum cull = GL_NONE;
  for (size_t k = 0; k < camera.list.items.size(); ++k) {
    const DrawItem& item = camera.list.items[k];
    if (item.phase == DrawPhase::SeeThrough) blend();
    // Needs the sprites in ascending beforeItem order. With values 2, 2 and 5 and four items, two
    // batches go before item 2 and the third waits for the loop after the items.
    for (; sprite < camera.sprites.size() && camera.sprites[sprite].beforeItem == k; ++sprite) {
      DrawSprites(camera.sprites[sprite], viewProjection);
      cull = GL_NONE;
    }
    if (item.cull != cull) {
      if (item.cull == GL_NONE) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE), glCullFace(item.cull);
      cull = item.cull;
    }
    surfaces.Bind(surfaceBlocks_, SurfaceTable(item.surface));
    glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture : white_);
    if (item.kind == DrawKind::Skinned) {
      DrawSkinned(camera, item);
      continue;
    }
    glBindVertexArray(item.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // The instanced draw takes no starting instance, so the attribute pointers are shifted
    // instead. For instance 3, column 4 starts at 3 * sizeof(InstanceData) + 4 * sizeof(Vector4).
    const uintptr_t start = static_cast<uintptr_t>(item.instance) * sizeof(InstanceData);
    for (GLuint column = 0; column < 7; ++column) {
      glEnableVertexAttribArray(3 + column);
      glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<const void*>(start + column * sizeof(Vector4)));
      // Advances the column once per instance rather than once per vertex.
      glVertexAttribDivisor(3 + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, item.count, item.indexType, IndexOffset(item.indexType, item.first),
                            static_cast<GLsizei>(item.instances));
  }
  blend();
  for (; sprite < camera.sprites.size(); ++sprite) DrawSprites(camera.sprites[sprite], viewProjection);
  glBindVertexArray(0);
  // glClear obeys the depth mask, so writes must be back on before the next camera clears its
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  if (camera.passes.empty()) return;
  scratch_.Resize(target.width, target.height, false);  // as the renderer's: passes need no depth
  glDisable(GL_DEPTH_TEST);
  effect_.Use();
  // The three vertices use no attributes, but a core profile still needs an array object bound to
  // draw.
  glBindVertexArray(emptyVao_);
  // A pass cannot read the texture it writes, so the two colour textures trade places instead of
  // being copied. If target holds A and scratch B, the first pass reads A and writes B, and target
  // then owns B; the next reads B and writes A. The latest result is in target after an odd or
  // even number of passes.
  for (const RecordedPass& pass : camera.passes) {
    scratch_.Bind();
    effect_.Set("uColor", pass.color);
    effect_.Set("uMode", pass.mode);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratch_.color, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, scratch_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    // The handles must follow the attachments, because the next pass and later users find the
    // texture through them.
    std::swap(target.color, scratch_.color);
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

void BareGLLoop::DrawInterface() {
  screen_.Bind();
  if (frame_.interfaceVertices.empty()) return;
  // Maps pixels to clip space with the origin at the bottom left: at width 800, x = 0 gives -1,
  // 400 gives 0 and 800 gives 1.
  const Matrix4 screen =
      glm::ortho(0.f, static_cast<float>(frame_.width), 0.f, static_cast<float>(frame_.height), -1.f, 1.f);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque screen stays opaque. Source alpha 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  sprite_.Use();
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.interfaceVertices.size() * sizeof(UiVertex)),
               frame_.interfaceVertices.data(), GL_STREAM_DRAW);
  for (const RecordedInterfaceDraw& draw : frame_.interfaceDraws) {
    // World-space pieces are tested against the depth that the cameras left in the screen target.
    if (draw.worldSpace) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    sprite_.Set("uMatrix", draw.worldSpace ? frame_.worldToClip : screen);
    sprite_.Set("uMode", draw.mode);
    glBindTexture(GL_TEXTURE_2D, draw.texture ? draw.texture : white_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void BareGLLoop::Frame() {
  // The samplers were set to unit 0, so the texture binds below must land there.
  glActiveTexture(GL_TEXTURE0);
  bool screenCleared = false;
  for (size_t i = 0; i < frame_.cameras.size(); ++i) {
    const RecordedCamera& camera = frame_.cameras[i];
    DrawCamera(camera, camera.toScreen ? screen_ : targets_[i], surfaceTables_[i]);
    screenCleared = screenCleared || camera.toScreen;
  }
  // Without a camera on the screen, the previous call's interface would still be there under the
  // new one.
  if (!screenCleared) {
    screen_.Bind();
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  DrawInterface();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bench
