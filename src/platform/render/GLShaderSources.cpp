/*
 * Holds the GLSL text of three programs' worth of stages: lit surfaces, sprites and full-screen
 * effects. Either surface vertex stage, instanced or skinned, hands on the same three outputs
 * (world position with u, normal with v, material row), so both pair with the one surface fragment
 * stage and their declarations must change together. The surface texts are joined from the shared
 * blocks and a body at start-up, while the others are plain literals.
 */
#include "platform/render/GLShaderSources.h"

#include <string>

namespace platform::shaders {

// The blocks both stages of the surface program read, word for word the same in each (a
// phone's linker insists). Floats only: the stages' default precisions differ for ints.
// Frame: one per camera. Surfaces: the camera's materials, a row each. A draw picks its
// row through the vertices rather than by binding its block alone: a software rasteriser
// keeps a copy of the fragment stage's settings for every draw that changes them, so one
// table per camera keeps a frame's stored settings down to its pictures and programs.
namespace {
// Under std140 each vec4 takes 16 bytes with no padding, so Frame is 512 bytes and a Surface row
// 64; the buffers filled on the C++ side must keep this order and these sizes. The row count is
// spliced in from kSurfaceTableRows, but the light arrays' 8 is written out and has to follow
// kMaxLights by hand.
const std::string kSurfaceBlocks = R"(
layout(std140) uniform Frame {
  mat4 uViewProjection;
  vec4 uEye;
  vec4 uAmbient;
  vec4 uFogColor;
  vec4 uFogLights;  // fog start, fog end, fog on, light count
  vec4 uLightPosition[8];   // w: 0 sun, 1 spot
  vec4 uLightDirection[8];  // w: cosine of half the cone
  vec4 uLightColor[8];      // rgb times intensity, w: range
};
struct Surface {
  vec4 color;
  vec4 emission;  // w: lit
  vec4 flags;     // has texture, flip v, fogged, texture holds alpha alone
  vec4 uvScale;   // xy
};
layout(std140) uniform Surfaces {
  Surface uSurfaces[)" + std::to_string(kSurfaceTableRows) + R"(];
};
)";

const std::string gSurfaceVertex = kSurfaceBlocks + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the model matrix's columns, then the normal matrix's; the first normal
// column's w is how far an outline pushes the surface out along its normals, the second's
// the row of the instance's material.
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aNormal0;
layout(location = 8) in vec4 aNormal1;
layout(location = 9) in vec4 aNormal2;
out vec4 vWorldU;   // the world position, and the picture's u
out vec4 vNormalV;  // the normal, and the picture's v
flat out int vSurfaceRow;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 normalMatrix = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz);
  vec3 normal = normalize(normalMatrix * aNormal);
  vec4 world = model * vec4(aPosition, 1.0);
  world.xyz += normal * aNormal0.w;
  vSurfaceRow = int(aNormal1.w + 0.5);
  vec2 uv = aUv * uSurfaces[vSurfaceRow].uvScale.xy;
  vWorldU = vec4(world.xyz, uv.x);
  vNormalV = vec4(normal, uv.y);
  gl_Position = uViewProjection * world;
}
)";

// Interpolation shortens normals, so they are normalised again, and turned round on back faces so
// both sides take light. A spot's edge is soft over the first fifth between its cone's cosine and
// 1: with 0.8 stored, light rises from 0 at 0.8 to full at 0.84. Its fade is squared, so half the
// range leaves a quarter. Emission is added after the lights, which leaves it undimmed by them but
// still fogged. Fog from 10 to 50 is half strength at 30, and its start and end must differ.
const std::string gSurfaceFragment = kSurfaceBlocks + R"(
in vec4 vWorldU;
in vec4 vNormalV;
flat in int vSurfaceRow;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  Surface surface = uSurfaces[vSurfaceRow];
  vec3 world = vWorldU.xyz;
  vec2 uv = vec2(vWorldU.w, vNormalV.w);
  vec4 base = surface.color;
  // A camera's image has its first row at the bottom, a picture's at the top.
  if (surface.flags.x > 0.5) {
    vec4 texel = texture(uTexture, surface.flags.y > 0.5 ? vec2(uv.x, 1.0 - uv.y) : uv);
    // A picture of one colour keeps its alpha alone; its colour is the surface's.
    base *= surface.flags.w > 0.5 ? vec4(1.0, 1.0, 1.0, texel.r) : texel;
  }
  vec3 rgb = base.rgb;
  if (surface.emission.w > 0.5) {
    vec3 n = normalize(vNormalV.xyz);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient.rgb;
    int lightCount = int(uFogLights.w);
    for (int i = 0; i < 8; ++i) {
      if (i >= lightCount) break;
      vec3 colour = uLightColor[i].rgb;
      if (uLightPosition[i].w < 0.5) {
        light += colour * max(dot(n, -uLightDirection[i].xyz), 0.0);
      } else {
        vec3 toPoint = world - uLightPosition[i].xyz;
        float distance = length(toPoint);
        vec3 along = toPoint / max(distance, 1e-4);
        float cone = smoothstep(uLightDirection[i].w, mix(uLightDirection[i].w, 1.0, 0.2),
                                dot(along, uLightDirection[i].xyz));
        float fade = clamp(1.0 - distance / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
        light += colour * cone * fade * fade * max(dot(n, -along), 0.0);
      }
    }
    rgb *= light;
  }
  rgb += surface.emission.rgb;
  if (uFogLights.z > 0.5 && surface.flags.z > 0.5) {
    float f = clamp((length(world - uEye.xyz) - uFogLights.x) / (uFogLights.y - uFogLights.x), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// The joint matrices leave a vertex in the mesh's own space, so uModel still places it afterwards,
// skinned or not. Joint numbers past the last one are clamped to it, which keeps reads within the
// matrices set for this draw; with a count of 0 the clamp would give -1, hence the test before any
// lookup. Weights are used as they come, without dividing by their sum.
const std::string gSkinnedVertex = kSurfaceBlocks + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform float uInflate;    // an outline's push along the normals, in world units
uniform float uSurfaceRow;  // the material's row in the surface table
uniform int uJointCount;
uniform mat4 uJoints[32];
out vec4 vWorldU;   // the world position, and the picture's u
out vec4 vNormalV;  // the normal, and the picture's v
flat out int vSurfaceRow;
mat4 Joint(uint index) { return uJoints[min(int(index), uJointCount - 1)]; }
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normalIn = aNormal;
  if (uJointCount > 0) {
    mat4 skin = aWeights.x * Joint(aJoints.x) + aWeights.y * Joint(aJoints.y) +
                aWeights.z * Joint(aJoints.z) + aWeights.w * Joint(aJoints.w);
    position = skin * position;
    normalIn = mat3(skin) * aNormal;
  }
  vec3 normal = normalize(uNormalMatrix * normalIn);
  vec4 world = uModel * position;
  world.xyz += normal * uInflate;
  vSurfaceRow = int(uSurfaceRow + 0.5);
  vec2 uv = aUv * uSurfaces[vSurfaceRow].uvScale.xy;
  vWorldU = vec4(world.xyz, uv.x);
  vNormalV = vec4(normal, uv.y);
  gl_Position = uViewProjection * world;
}
)";

}  // namespace

// Defined after the texts they point into (one file: in that order).
const char* const kSurfaceVertex = gSurfaceVertex.c_str();
// These pointers lead into the strings' own buffers, valid until the program ends. They are filled
// in at run time, so another file's static initialiser could still find them null.
const char* const kSurfaceFragment = gSurfaceFragment.c_str();
const char* const kSkinnedVertex = gSkinnedVertex.c_str();

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The soft dot expects uv from 0 to 1 across its quad: full alpha up to half way from centre to
// edge, half alpha at three quarters, none at the edge. Fragments left with no alpha are
// discarded, so they write no depth either.
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0 flat, 1 picture, 2 font alpha, 3 soft dot
out vec4 fragColor;
void main() {
  vec4 colour = vColor;
  if (uMode == 1) colour *= texture(uTexture, vUv);
  else if (uMode == 2) colour.a *= texture(uTexture, vUv).r;
  else if (uMode == 3) colour.a *= 1.0 - smoothstep(0.5, 1.0, length(vUv * 2.0 - 1.0));
  if (colour.a <= 0.0) discard;
  fragColor = colour;
}
)";

// Needs no vertex buffer: drawing three vertices gives corners (0,0), (2,0) and (0,2), a triangle
// from -1 to 3 in clip space. It covers the whole screen, with uv running 0 to 1 over the visible
// part.
const char* const kEffectVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The lift takes a luminance of 0.1 to 0.325 and 0.5 to about 0.81, while 1 stays 1. The vignette
// is 1 around the centre, 0.75 at the middle of each side and 0.3 in the corners. uTime only moves
// the grain, so it matters in night vision alone.
const char* const kEffectFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uColor;
uniform int uMode;  // 0 tinted copy, 1 night vision, 2 grey
uniform float uTime;
out vec4 fragColor;
void main() {
  vec4 source = texture(uSource, vUv);
  float luminance = dot(source.rgb, vec3(0.299, 0.587, 0.114));
  vec3 rgb = source.rgb * uColor.rgb;
  if (uMode == 1) {
    float grain = fract(sin(dot(vUv * 731.0 + uTime, vec2(12.9898, 78.233))) * 43758.5453);
    float scan = 0.92 + 0.08 * sin(vUv.y * 900.0);
    // Dark values are lifted a lot and bright ones a little, so the picture brightens
    // without clipping: a lit soldier still stands out from a lit wall, even by day.
    float lifted = luminance * 1.3 / (luminance + 0.3);
    float boosted = lifted * scan * (0.9 + 0.1 * grain);
    vec2 centred = vUv * 2.0 - 1.0;
    float vignette = clamp(1.2 - dot(centred, centred) * 0.45, 0.0, 1.0);
    rgb = boosted * vignette * vec3(0.35, 1.0, 0.35) * uColor.rgb;
  } else if (uMode == 2) {
    rgb = vec3(luminance) * uColor.rgb;
  }
  fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace platform::shaders
