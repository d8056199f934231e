// Shader sources without their #version line (gl_resources.cpp adds the desktop or GLES header).
#pragma once

namespace eng::gl {

constexpr int kMaxLights = 8;

// Lit and unlit surfaces, instanced: model matrix, tint and the lights that reach it per instance. Lighting is
// computed per vertex (meshes are tessellated where light pools must read), and the fog with it, so that
// the per-pixel work stays a texture fetch: software rasterisers keep their frame rate that way.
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
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec2 uTextureScale;
uniform float uSmoothness;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;            // rgb colour, a density (0: none)
uniform int uLightCount;       // the lights that reach some object of the batch, and only those
uniform vec4 uLightPos[8];    // xyz position or direction toward the light, w type (0 dir, 1 point, 2 spot)
uniform vec4 uLightColor[8];  // rgb colour times intensity, w range
uniform vec4 uLightSpot[8];   // xyz spot axis, w cosine of the half angle
// The fog is folded into the colours here, so no pixel mixes it: with f the clear share,
// mix(fog, albedo * light * texture + add, f) = (f * albedo * light) * texture + (f * add + (1 - f) * fog).
out vec4 vColor;     // albedo times light times the clear share of the fog, alpha
out vec3 vAdd;       // specular and emission, seen through the fog, plus the fog's own colour
// Built with the fragment variant's defines: an output the variant does not read is still
// interpolated for every pixel by the software rasteriser, so each is written only where it is used.
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SEE_THROUGH
out vec3 vWorld;     // metres
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
#ifdef SEE_THROUGH
  vWorld = world.xyz;
#endif
#ifdef TEXTURED
  vUv = aUv * uTextureScale;
#endif
  vec4 albedo = uBaseColor * aColor * iTint;
  vec3 toEye = uCameraPos - world.xyz;
  float dist = length(toEye);
  if (uUnlit != 0) {
    vColor = albedo;
    vAdd = uEmission;
    return;
  }
  float fd = uFog.a * dist;
  float clear = uFog.a > 0.0 ? exp(-fd * fd) : 1.0;
  // Inverse-transpose of a rotation times scale, without a matrix inverse.
  mat3 m = mat3(model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
  vec3 v = toEye / max(dist, 1e-4);
  int reach = int(iExtra.y + 0.5);  // which of the batch's lights reach this object (and light its layer)
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  float shininess = mix(4.0, 64.0, uSmoothness);
  for (int i = 0; i < uLightCount; ++i) {
    if (((reach >> i) & 1) == 0) continue;
    vec3 l = uLightPos[i].xyz;
    float att = 1.0;
    if (uLightPos[i].w > 0.5) {
      vec3 d = uLightPos[i].xyz - world.xyz;
      float r2 = dot(d, d);
      float range2 = uLightColor[i].w * uLightColor[i].w;
      // Whole objects usually fall outside a lamp's range together, so this skip is cheap to take.
      if (r2 >= range2) continue;
      l = d * inversesqrt(max(r2, 1e-8));
      float f = 1.0 - r2 / range2;
      att = f * f / (1.0 + 0.03 * r2);
      if (uLightPos[i].w > 1.5) {
        float c = dot(-l, uLightSpot[i].xyz);
        att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.3), c);
      }
    }
    float ndl = max(dot(n, l), 0.0);
    diffuse += uLightColor[i].rgb * (ndl * att);
    if (uSmoothness > 0.0 && ndl > 0.0) {
      vec3 h = normalize(l + v);
      specular += uLightColor[i].rgb * (pow(max(dot(n, h), 0.0), shininess) * uSmoothness * att);
    }
  }
  vColor = vec4(albedo.rgb * (diffuse * clear), albedo.a);
  vAdd = (specular + uEmission) * clear + uFog.rgb * (1.0 - clear);
}
)";

// The screen vignette (ScreenVignette), shared by the surface and sky fragment shaders: the factor a
// pixel's colour is multiplied by, the picture's brightness included. A pixel lies on the ring of rounded rectangles
// inset by `inset`: the straight edges give the distance to the nearer side; within a corner the ring's arc (centre
// inset + r from both sides, radius r) passes through the pixel where
// (inset + r - ex)^2 + (inset + r - ey)^2 = r^2.
inline const char* kVignetteFunction = R"(
uniform vec4 uVignette;    // x darkness at the edge (0: none), y reach, z corner radius (pixels), w brightness
uniform vec2 uScreenSize;  // pixels of the image the vignette covers
float vignette() {
  // Without branches: the software rasteriser runs both sides of a branch that differs between pixels
  // anyway, and keeps masks for each. Every instruction here is paid on every pixel of the world, so
  // what depends only on uniforms is written apart (one value per draw, not per pixel).
  // The arc's centre u = (ex + ey + sqrt(2r^2 - (ex - ey)^2)) / 2 lies beyond both distances (the
  // pixel is in the corner) exactly when |ex - ey| <= r; elsewhere the root is not needed.
  // No darkness gives the brightness alone, as it should.
  vec2 e = min(gl_FragCoord.xy, uScreenSize - gl_FragCoord.xy);
  float r = uVignette.z;
  float twoR2 = 2.0 * r * r, r2 = r * r, perReach = 1.0 / uVignette.y;
  float shade = max(uVignette.x, 0.0) * uVignette.w;
  float d = e.x - e.y;
  float d2 = d * d;
  float u = 0.5 * (e.x + e.y + sqrt(max(twoR2 - d2, 0.0)));
  float inset = d2 <= r2 ? u - r : min(e.x, e.y);
  float q = inset * perReach;
  float t = q < 0.0 ? 0.0 : max(1.0 - q, 0.0);
  return uVignette.w - shade * (t * t);
}
)";

// Night vision (PostProcess), shared by the surface and sky fragment shaders, which pass each pixel's
// finished colour through it when built with NIGHT_VISION (the vignette function comes first: it
// declares uScreenSize). Brightness amplified through a soft shoulder so lamps do not burn out, shown
// in the tint, with animated grain, darkened corners and a fade to black. Written for the software
// rasteriser, which pays for every instruction on every pixel: the shoulder is taken once, on the
// brightness (the colour keeps its hue by scaling), and the grain is an integer hash, not a sine.
inline const char* kNightVisionFunction = R"(
uniform vec4 uNightTint;  // rgb tint, a share of the image replaced by the tinted brightness
uniform vec4 uNightLook;  // x gain, y grain, z vignette, w fade
uniform float uNightTime; // seconds
float nightNoise(uvec2 p, uint frame) {
  uint h = p.x * 1973u + p.y * 9277u + frame * 26699u;
  h = (h ^ (h >> 13u)) * 1274126177u;
  h ^= h >> 16u;
  return float(h & 65535u) * (1.0 / 65535.0);
}
vec3 nightVision(vec3 c) {
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  float lifted = 1.0 - exp2(luma * (-0.7213475 * uNightLook.x));  // 1 - e^(-luma * gain / 2)
  vec3 amplified = min(c * (lifted / max(luma, 1e-4)), vec3(1.0));
  vec3 color = mix(amplified, uNightTint.rgb * (lifted * 1.25), uNightTint.a);
  // A new noise field every 1/30 s, hashed from whole pixels so it stays sharp.
  float n = nightNoise(uvec2(gl_FragCoord.xy), uint(uNightTime * 30.0)) - 0.5;
  color += uNightTint.rgb * n * uNightLook.y;
  vec2 d = (gl_FragCoord.xy / uScreenSize - 0.5) * 2.0 * vec2(uScreenSize.x / uScreenSize.y, 1.0);
  d /= length(vec2(uScreenSize.x / uScreenSize.y, 1.0));
  float edge = smoothstep(0.2025, 1.0, dot(d, d));  // squared: no root per pixel
  color *= (1.0 - uNightLook.z * edge) * (1.0 - uNightLook.w);
  return clamp(color, 0.0, 1.0);
}
)";

// Built in variants (gl_renderer.cpp picks one per batch), because the software rasteriser pays for
// every instruction on every pixel even when a uniform would skip it:
// - TEXTURED samples the material's texture; untextured surfaces leave the fetch out.
// - ALPHA_TEST drops pixels by the texture's alpha against an ordered dither instead of blending, so
//   cut-out surfaces (wire mesh) draw with the opaque ones; near, where the alpha is 0 or 1, the
//   edges stay crisp, and far, where the mipmaps average the holes, the dither keeps the coverage.
// - NIGHT_VISION passes the finished colour through the night-vision look (screen cameras only).
// - SEE_THROUGH, for camera passes that have open spheres: spheres open a surface of strength
//   uCircleStrength where it lies in front of a sphere's centre and inside the circle the sphere shows
//   the camera, fading out over the soft rim.
inline const char* kSurfaceFragment = R"(
in vec4 vColor;
in vec3 vAdd;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SEE_THROUGH
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform float uCircleStrength;  // 0: never opened
uniform int uSphereCount;
uniform vec4 uSpheres[8];       // xyz centre, w radius
uniform vec2 uSphereShape[8];   // x lowest opacity, y soft share of the radius
float seeThrough() {
  vec3 ray = vWorld - uCameraPos;
  float reach = length(ray);
  vec3 dir = ray / max(reach, 1e-4);
  float strength = min(uCircleStrength, 1.0);
  float alpha = 1.0;
  for (int i = 0; i < uSphereCount; ++i) {
    vec3 toCentre = uSpheres[i].xyz - uCameraPos;
    float along = dot(toCentre, dir);
    if (reach >= along) continue;
    float off = length(toCentre - dir * along);
    float r = uSpheres[i].w;
    float rim = smoothstep(r * (1.0 - uSphereShape[i].y), r, off);
    float open = mix(1.0, uSphereShape[i].x, strength);
    alpha = min(alpha, mix(open, 1.0, rim));
  }
  return alpha;
}
#endif
void main() {
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
#else
  vec4 t = vec4(1.0);
#endif
#ifdef ALPHA_TEST
  const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                     3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
  if (t.a * vColor.a <= (kBayer[cell.y * 4 + cell.x] + 0.5) / 16.0) discard;
  t.a = 1.0;
#endif
  vec3 color = vColor.rgb * t.rgb + vAdd;
  float opened = 1.0;
#ifdef SEE_THROUGH
  if (uCircleStrength > 0.0) opened = seeThrough();
#endif
  // The fog is already in vColor and vAdd. The vignette is a multiply, so applying it to every
  // layer equals applying it to the result.
  vec3 shaded = color * vignette();
#ifdef NIGHT_VISION
  shaded = nightVision(shaded);
#endif
#ifdef ALPHA_TEST
  fragColor = vec4(shaded, opened);
#else
  fragColor = vec4(shaded, vColor.a * t.a * opened);
#endif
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
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUv);
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace eng::gl
