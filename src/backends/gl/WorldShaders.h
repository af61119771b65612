#pragma once

namespace backends::shaders {

// The sources leave out their first lines, the version and default precisions: GlProgram puts
// those of the context in front (GLSL 3.30 core, or GLSL ES 3.00 with high precision), so one
// source serves desktop GL and OpenGL ES 3.0. Write them in the language both share.

// The world's vertex stage, shared by the colour pass and the shadow pass: rigid meshes by uModel,
// skinned ones by the weighted sum of up to four of uJoints (joint world matrix x inverse bind).
inline constexpr const char* kWorldVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform bool uSkinned;
uniform mat4 uJoints[64];
uniform vec2 uUvScale;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world;
  vec3 normal;
  if (uSkinned) {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    world = skin * vec4(aPosition, 1.0);
    normal = mat3(skin) * aNormal;
  } else {
    world = uModel * vec4(aPosition, 1.0);
    normal = uNormal * aNormal;
  }
  vNormal = normal;
  vWorld = world.xyz;
  vUv = aUv * uUvScale;
  vColor = aColor;
  vShadow = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Lighting in linear colour: sky/ground ambient, up to four directional lights (the first casts the
// shadow map, sampled with four filtered taps), a Blinn-Phong highlight by roughness, emission, fog
// towards the background colour by distance, and the sRGB curve on the way out.
inline constexpr const char* kWorldFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uTextured;  // false: plain colour, and the texture (white) is not read
uniform sampler2DShadow uShadowMap;
uniform bool uLit;
uniform bool uShadows;
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uRoughness;
uniform vec3 uEmissive;
out vec4 fragColor;

float Shadow(vec3 n, vec3 l) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.002 * (1.0 - max(dot(n, -l), 0.0));
  // Four comparisons, each filtered over 2 x 2 texels by the sampler: a soft edge of about 3 texels.
  float sum = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel * 1.5, p.z - bias));
  return sum * 0.25;
}

void main() {
  vec4 base = uColor * vColor;
  if (uTextured) {
    vec4 tex = texture(uTexture, vUv);
    base *= vec4(pow(tex.rgb, vec3(2.2)), tex.a);
  }
  vec3 color = base.rgb;
  if (uLit) {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 highlight = vec3(0.0);
    float shininess = mix(96.0, 6.0, uRoughness);
    float strength = (1.0 - uRoughness) * 0.6 + 0.04;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l = uLightDirection[i];
      float ndl = max(dot(n, -l), 0.0);
      float lit = (i == 0 && uShadows && ndl > 0.0) ? Shadow(n, l) : 1.0;
      light += uLightColor[i] * ndl * lit;
      vec3 h = normalize(v - l);
      highlight += uLightColor[i] * pow(max(dot(n, h), 0.0), shininess) * strength * lit * step(0.0001, ndl);
    }
    color = base.rgb * light + highlight;
  }
  color += uEmissive;
  float d = length(vWorld - uCameraPosition) * uFogDensity;
  color = mix(color, uFogColor, 1.0 - exp(-d * d));
  fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

inline constexpr const char* kShadowFragment = R"(void main() {}
)";

}  // namespace backends::shaders
