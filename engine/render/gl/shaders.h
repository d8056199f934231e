// Shader sources without their #version line (gl_resources.cpp adds the desktop or GLES header).
#pragma once

namespace eng::gl {

constexpr int kMaxLights = 8;

// Lit and unlit surfaces, instanced: model matrix, tint and layer per instance.
inline const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec4 iExtra;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
flat out int vLayer;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation times scale, without a matrix inverse.
  mat3 m = mat3(model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = aColor * iTint;
  vUv = aUv;
  vLayer = int(iExtra.x + 0.5);
  gl_Position = uViewProj * world;
}
)";

inline const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in int vLayer;
out vec4 fragColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec2 uTextureScale;
uniform float uSmoothness;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // rgb colour, a density (0: none)
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position or direction toward the light, w type (0 dir, 1 point, 2 spot)
uniform vec4 uLightColor[8];  // rgb colour times intensity, w range
uniform vec4 uLightSpot[8];   // xyz spot axis, w cosine of the half angle
uniform int uLightMask[8];
void main() {
  vec4 albedo = uBaseColor * vColor * texture(uTexture, vUv * uTextureScale);
  if (uUnlit != 0) {
    fragColor = vec4(albedo.rgb + uEmission, albedo.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  float shininess = mix(4.0, 96.0, uSmoothness);
  for (int i = 0; i < uLightCount; ++i) {
    if (((uLightMask[i] >> vLayer) & 1) == 0) continue;
    vec3 l;
    float att = 1.0;
    if (uLightPos[i].w < 0.5) {
      l = uLightPos[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float r = length(d);
      l = d / max(r, 1e-4);
      float f = clamp(1.0 - (r * r) / (uLightColor[i].w * uLightColor[i].w), 0.0, 1.0);
      att = f * f / (1.0 + 0.2 * r * r);
      if (uLightPos[i].w > 1.5) {
        float c = dot(-l, uLightSpot[i].xyz);
        att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), c);
      }
    }
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    diffuse += uLightColor[i].rgb * ndl * att;
    specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * uSmoothness * att * step(0.0, ndl);
  }
  vec3 color = albedo.rgb * diffuse + specular + uEmission;
  if (uFog.a > 0.0) {
    float f = exp(-(uFog.a * dist) * (uFog.a * dist));
    color = mix(uFog.rgb, color, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

// The night sky: a full-screen triangle at the far plane, drawn where nothing else was.
inline const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uStars;
uniform vec3 uMoon;
uniform vec4 uFog;
float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 color = mix(uHorizon, uZenith, pow(up, 0.5));
  vec3 cell = floor(d * 220.0);
  float h = hash(cell);
  float star = step(0.9975, h) * uStars * smoothstep(0.02, 0.25, d.y) * (0.4 + 0.6 * hash(cell + 7.0));
  color += vec3(star * 0.8, star * 0.85, star);
  if (dot(uMoon, uMoon) > 0.0) {
    float m = dot(d, normalize(uMoon));
    color += vec3(0.75, 0.78, 0.85) * smoothstep(0.9990, 0.9993, m);
    color += vec3(0.05, 0.06, 0.08) * pow(max(m, 0.0), 64.0);
  }
  if (uFog.a > 0.0) color = mix(uFog.rgb, color, smoothstep(-0.02, 0.35, d.y));
  fragColor = vec4(color, 1.0);
}
)";

// The 2D layer: pixel positions, texture coordinates and colours per vertex.
inline const char* k2dVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline const char* k2dFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace eng::gl
