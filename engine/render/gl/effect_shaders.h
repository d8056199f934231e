// Shader sources of the full-screen passes, without their #version line (as in shaders.h).
#pragma once

namespace eng::gl {

// One triangle that covers the screen; vUv runs 0..1 over it.
inline const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Highlight mask: the silhouette of the highlighted meshes in red; green where the scene's depth shows
// it (the same transform order as the surface shader, so the depths agree).
inline const char* kMaskVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
}
)";

inline const char* kMaskFragment = R"(
out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = uColor; }
)";

// Highlight composite: the fill over the silhouette, and the outline on pixels outside it that lie
// within uWidth pixels of its visible part (of any part, as far as the see-through intensity goes).
inline const char* kOutlineFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uMask;
uniform vec2 uTexel;       // one mask pixel in uv
uniform float uWidth;      // outline width, mask pixels
uniform vec4 uOutline;
uniform vec4 uFill;
uniform float uThrough;    // 0..1 see-through intensity
void main() {
  float inside = texture(uMask, vUv).r;
  vec2 near = vec2(0.0);
  if (uOutline.a > 0.0 && inside < 1.0) {
    // Eight directions at the full and at half the width reach every pixel of a ring that wide.
    const vec2 kDirs[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                                  vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
    for (int i = 0; i < 8; ++i) {
      vec2 step = kDirs[i] * uTexel * uWidth;
      near = max(near, texture(uMask, vUv + step).rg);
      near = max(near, texture(uMask, vUv + step * 0.5).rg);
    }
  }
  float edge = max(near.g, near.r * uThrough);
  vec4 ring = vec4(uOutline.rgb, uOutline.a * edge * (1.0 - inside));
  vec4 fill = vec4(uFill.rgb, uFill.a * inside);
  float a = ring.a + fill.a * (1.0 - ring.a);
  fragColor = vec4(a > 0.0 ? (ring.rgb * ring.a + fill.rgb * fill.a * (1.0 - ring.a)) / a : vec3(0.0), a);
}
)";

}  // namespace eng::gl
