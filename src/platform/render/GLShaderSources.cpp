#include "platform/render/GLShaderSources.h"

namespace platform::shaders {

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;  // skinned models: four joints and their weights
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
uniform float uInflate;
uniform int uJointCount;  // 0: the mesh stands as modelled
uniform mat4 uJoints[32];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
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
  vWorld = world.xyz;
  vNormal = normal;
  vUv = aUv * uUvScale;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uFlipV;  // a camera's image has its first row at the bottom, a picture's at the top
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // w: 0 sun, 1 spot
uniform vec4 uLightDirection[8];  // w: cosine of half the cone
uniform vec4 uLightColor[8];      // rgb times intensity, w: range
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  if (uHasTexture == 1) base *= texture(uTexture, uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv);
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient;
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 colour = uLightColor[i].rgb;
      if (uLightPosition[i].w < 0.5) {
        light += colour * max(dot(n, -uLightDirection[i].xyz), 0.0);
      } else {
        vec3 toPoint = vWorld - uLightPosition[i].xyz;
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
  rgb += uEmission;
  if (uFog == 1) {
    float f = clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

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

const char* const kEffectVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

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
