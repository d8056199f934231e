/*
 * Draws the sky as one indexed mesh of directions in which dome, cap, stars and moon share a
 * buffer, the w of each vertex telling the vertex shader how to colour it. init must succeed
 * before draw, because it creates the buffers that the mesh upload fills. draw rebuilds the mesh
 * when the moon's direction changes, picks the plain or night program, sets its uniforms and
 * issues a single draw call.
 */
#include "engine/render/gl/gl_sky.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/random_stream.h"

namespace eng {

namespace {

constexpr int kStars = 900;

// Per vertex: direction (xyz) and kind (w: 0 dome, otherwise a star's or the moon's brightness).
const char* kVertex = R"(
layout(location = 0) in vec4 aDirection;
uniform mat4 uViewRotProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uStars;
uniform vec4 uFog;
out vec3 vColor;
void main() {
  vec3 d = normalize(aDirection.xyz);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 color;
  if (aDirection.w <= 0.0) {
    color = mix(uHorizon, uZenith, sqrt(up));
  } else if (aDirection.w > 1.5) {
    color = vec3(0.75, 0.78, 0.85);  // the moon
  } else {
    color = vec3(0.8, 0.85, 1.0) * aDirection.w * uStars * smoothstep(0.02, 0.3, d.y);
  }
  if (uFog.a > 0.0) color = mix(uFog.rgb, color, smoothstep(-0.02, 0.35, d.y));
  vColor = color;
  vec4 p = uViewRotProj * vec4(d, 0.0);
  gl_Position = p.xyww;  // on the far plane
}
)";

const char* kFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
  vec3 c = vColor * vignette();
#ifdef NIGHT_VISION
  c = nightVision(c);
#endif
  fragColor = vec4(c, 1.0);
}
)";

void addQuad(std::vector<Vec4>& v, std::vector<uint32_t>& idx, const Vec3& dir, float size, float kind) {
  const Vec3 d = glm::normalize(dir);
  const Vec3 side = glm::normalize(glm::cross(std::abs(d.y) > 0.99f ? kRight : kUp, d)) * size;
  const Vec3 up = glm::cross(d, side);
  const auto base = static_cast<uint32_t>(v.size());
  for (const Vec3& c : {d - side - up, d + side - up, d + side + up, d - side + up}) v.push_back(Vec4(c, kind));
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Needs the GL context still current; names left at 0 are ignored by the deletes.
GlSky::~GlSky() {
  for (const Program& p : programs_) glDeleteProgram(p.id);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

bool GlSky::Program::build(bool night) {
  // Set before compiling, so a failed night program is neither retried nor logged again on later
  // frames.
  tried = true;
  const std::string fragment =
      std::string(night ? "#define NIGHT_VISION\n" : "") + gl::kVignetteFunction + gl::kNightVisionFunction + kFragment;
  id = gl::buildProgram(night ? "sky night vision" : "sky", kVertex, fragment.c_str());
  if (!id) return false;
  viewRotProj = glGetUniformLocation(id, "uViewRotProj");
  zenith = glGetUniformLocation(id, "uZenith");
  horizon = glGetUniformLocation(id, "uHorizon");
  stars = glGetUniformLocation(id, "uStars");
  fog = glGetUniformLocation(id, "uFog");
  vignette = glGetUniformLocation(id, "uVignette");
  screenSize = glGetUniformLocation(id, "uScreenSize");
  nightTint = glGetUniformLocation(id, "uNightTint");
  nightLook = glGetUniformLocation(id, "uNightLook");
  nightTime = glGetUniformLocation(id, "uNightTime");
  return true;
}

bool GlSky::init() {
  // The night-vision program is built when the goggles first go on.
  if (!programs_[0].build(false)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  return true;
}

void GlSky::build(const Vec3& moon) {
  std::vector<Vec4> v;
  std::vector<uint32_t> idx;
  // Dome: rings from below the horizon to the zenith, so the gradient bends smoothly.
  constexpr int kSegments = 24, kRings = 10;
  for (int j = 0; j <= kRings; ++j)
    for (int i = 0; i <= kSegments; ++i) {
      // Latitude runs from -0.3 rad to the zenith; each ring has 25 vertices, the last repeating
      // the first to close the seam.
      const float lat = -0.3f + (1.5708f + 0.3f) * j / kRings, lon = 6.28318f * i / kSegments;
      v.push_back({std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon), 0});
    }
  for (int j = 0; j < kRings; ++j)
    for (int i = 0; i < kSegments; ++i) {
      // a and b are the same column on neighbouring rings: j = 1, i = 2 gives 27 and 52.
      const uint32_t a = j * (kSegments + 1) + i, b = a + kSegments + 1;
      idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  // Down-facing cap, so low cameras never see past the dome's edge.
  const auto cap = static_cast<uint32_t>(v.size());
  v.push_back({0, -1, 0, 0});
  // Fans over the lowest ring, whose vertices are indices 0 to 24.
  for (int i = 0; i < kSegments; ++i) idx.insert(idx.end(), {cap, uint32_t(i + 1), uint32_t(i)});
  // The seed is fixed, so a rebuild for a new moon direction leaves the stars where they were.
  RandomStream random(7);
  for (int s = 0; s < kStars; ++s) {
    const Vec3 d{random.range(-1, 1), random.range(0.05f, 1), random.range(-1, 1)};
    // Brightness must stay above 0 and at most 1.5, or the shader would take the star for dome or
    // moon.
    addQuad(v, idx, d, 0.0018f * glm::length(d) * random.range(0.7f, 1.6f), random.range(0.25f, 1));
  }
  // A zero vector means no moon, and could not be normalized.
  if (glm::dot(moon, moon) > 0) addQuad(v, idx, moon, 0.025f, 2);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vec4)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
  // The vertex array records this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = GLsizei(idx.size());
  builtMoon_ = moon;
}

void GlSky::draw(const Camera& camera, const RenderSettings& settings, const ScreenVignette& vignette, Vec2 screenSize,
                 const PostProcess* night) {
  const NightSky& n = settings.sky;
  // builtMoon_ starts at an impossible direction, so the first draw builds the mesh.
  if (n.moonDirection != builtMoon_) build(n.moonDirection);
  if (night && !programs_[1].tried && !programs_[1].build(true))
    logError("render: the night-vision sky did not build; drawn plain");
  // Without a night program, its id is 0 and the plain one is used.
  if (!programs_[1].id) night = nullptr;
  const Program& p = programs_[night ? 1 : 0];
  glUseProgram(p.id);
  if (night) {
    glUniform4f(p.nightTint, night->tint.r, night->tint.g, night->tint.b, night->tintStrength);
    glUniform4f(p.nightLook, night->gain, night->grain, night->vignette, night->fade);
    glUniform1f(p.nightTime, night->time);
  }
  // Rotation only: the sky is infinitely far away.
  const Mat4 view = Mat4(Mat3(camera.viewMatrix()));
  const Mat4 m = camera.projectionMatrix() * view;
  glUniformMatrix4fv(p.viewRotProj, 1, GL_FALSE, glm::value_ptr(m));
  glUniform3f(p.zenith, n.zenith.r, n.zenith.g, n.zenith.b);
  glUniform3f(p.horizon, n.horizon.r, n.horizon.g, n.horizon.b);
  glUniform1f(p.stars, n.stars);
  const Fog& f = settings.fog;
  // The sky tests only whether this is above 0; the density's size does not alter its haze.
  glUniform4f(p.fog, f.color.r, f.color.g, f.color.b, f.enabled ? f.density : 0.f);
  // The shader divides by reach, hence the floor of 1.
  glUniform4f(p.vignette, vignette.darkness, std::max(vignette.reach, 1.f), vignette.cornerRadius, vignette.brightness);
  glUniform2f(p.screenSize, screenSize.x, screenSize.y);
  // The vertex shader puts the sky at depth 1, which GL_LESS would reject against a buffer cleared
  // to 1. Equal depths also let stars and moon, later in the index order, paint over the dome.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  // Depth state is put back here, but culling and blending stay off for whatever draws next.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
