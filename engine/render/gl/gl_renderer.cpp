#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_screen_passes.h"
#include "engine/render/gl/gl_sky.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sky_openings.h"

namespace eng {

namespace {

struct SurfaceUniforms {
  GLint viewProj, baseColor, emission, texture, textureScale, smoothness, unlit, ambient, cameraPos, fog, lightCount,
      lightPos, lightColor, lightSpot, circleStrength, sphereCount, spheres, sphereShape, vignette, screenSize,
      nightTint, nightLook, nightTime;
  void locate(GLuint p) {
    viewProj = glGetUniformLocation(p, "uViewProj");
    baseColor = glGetUniformLocation(p, "uBaseColor");
    emission = glGetUniformLocation(p, "uEmission");
    texture = glGetUniformLocation(p, "uTexture");
    textureScale = glGetUniformLocation(p, "uTextureScale");
    smoothness = glGetUniformLocation(p, "uSmoothness");
    unlit = glGetUniformLocation(p, "uUnlit");
    ambient = glGetUniformLocation(p, "uAmbient");
    cameraPos = glGetUniformLocation(p, "uCameraPos");
    fog = glGetUniformLocation(p, "uFog");
    lightCount = glGetUniformLocation(p, "uLightCount");
    lightPos = glGetUniformLocation(p, "uLightPos");
    lightColor = glGetUniformLocation(p, "uLightColor");
    lightSpot = glGetUniformLocation(p, "uLightSpot");
    circleStrength = glGetUniformLocation(p, "uCircleStrength");
    sphereCount = glGetUniformLocation(p, "uSphereCount");
    spheres = glGetUniformLocation(p, "uSpheres");
    sphereShape = glGetUniformLocation(p, "uSphereShape");
    vignette = glGetUniformLocation(p, "uVignette");
    screenSize = glGetUniformLocation(p, "uScreenSize");
    nightTint = glGetUniformLocation(p, "uNightTint");
    nightLook = glGetUniformLocation(p, "uNightLook");
    nightTime = glGetUniformLocation(p, "uNightTime");
  }
};

// One sub-mesh of one renderer that a camera sees.
struct Item {
  const Material* material;
  const Mesh* mesh;
  uint32_t subMesh;
  const MeshRenderer* renderer;
  float distance;  // metres from the camera, for transparent sorting
};

bool sameBatch(const Item& a, const Item& b) {
  return a.material == b.material && a.mesh == b.mesh && a.subMesh == b.subMesh;
}

// The bits of `bits` that are set in `of`, packed down in order: light i of the pass becomes light j of
// a batch that has only the lights of `of`.
int packedBits(int bits, int of) {
  int packed = 0;
  for (int i = 0, j = 0; i < gl::kMaxLights; ++i)
    if ((of >> i) & 1) packed |= ((bits >> i) & 1) << j++;
  return packed;
}

// A software rasteriser starts on the binned scene only when it is flushed, and it bins a draw on the
// calling thread (vertex shading, clipping, binning: milliseconds a frame) while its raster threads
// wait. Flushing every so many draws of a pass hands them the first part of the picture while the rest
// is still being submitted; flushing much more often costs more in scene starts than it gains.
constexpr int kDrawsPerFlush = 24;

// Bits of a surface program variant (the #defines of kSurfaceFragment, and of kSurfaceVertex for the
// outputs the variant reads).
constexpr int kVariantOpen = 1, kVariantTextured = 2, kVariantAlphaTest = 4, kVariantNight = 8, kVariants = 16;

std::string variantDefines(int v) {
  std::string d;
  if (v & kVariantOpen) d += "#define SEE_THROUGH\n";
  if (v & kVariantTextured) d += "#define TEXTURED\n";
  if (v & kVariantAlphaTest) d += "#define ALPHA_TEST\n";
  if (v & kVariantNight) d += "#define NIGHT_VISION\n";
  return d;
}

// The night-vision look of one colour at the middle of the screen, without grain (clear colours).
Color nightColor(const Color& c, const PostProcess& look) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  const float lifted = 1 - std::exp(-luma * look.gain / 2);
  const float k = lifted / std::max(luma, 1e-4f), keep = 1 - look.fade;
  const auto channel = [&](float v, float tint) {
    return std::clamp(glm::mix(std::min(v * k, 1.f), tint * lifted * 1.25f, look.tintStrength) * keep, 0.f, 1.f);
  };
  return {channel(c.r, look.tint.r), channel(c.g, look.tint.g), channel(c.b, look.tint.b), 1};
}

}  // namespace

struct GlRenderer::State {
  gl::Liveness alive = std::make_shared<gl::RendererObjects>();
  GLuint surfaces[kVariants] = {};  // surface program variants by their bits
  SurfaceUniforms uniforms[kVariants]{};
  bool failed[kVariants] = {};
  GLuint flat = 0, flatPlain = 0;  // the 2D program, textured and plain colour
  int variant = -1;                // the surface variant in use; su holds its locations
  bool openPhase = false;          // drawing the surfaces after the sky, with the see-through variants
  GlSky sky;
  GlScreenPasses passes;
  bool opening = false;                // see-through spheres are open for the current pass
  const PostProcess* night = nullptr;  // the night-vision look of the current pass, or null
  SurfaceUniforms su{};
  GLint flatScreen = -1, flatTexture = -1, flatPlainScreen = -1;
  GLuint instances = 0, emptyVao = 0, white = 0;
  GLuint flatVao = 0, flatVertices = 0;
  size_t instanceCapacity = 0;  // bytes
  int drawsPerFlush = 0;        // 0: the driver is left to flush on its own
  int drawsSinceFlush = 0;
  std::vector<Item> items, scratch;
  std::vector<Vec4> reach;  // the pass's lights: position and range (w < 0: directional)
  // The pass's lights as the shader takes them; each batch gets only those that reach one of its
  // objects, so the vertex shader's light loop runs no more often than it must.
  Vec4 lightPos[gl::kMaxLights], lightColor[gl::kMaxLights], lightSpot[gl::kMaxLights];
  uint32_t lightLayers[gl::kMaxLights] = {};  // each light's culling mask
  std::vector<int> itemLights;                // per item: the pass's lights that reach it and light its layer
  std::vector<int> batchLights;               // per item that starts a batch: the lights of the batch
  int lightsSet[kVariants] = {};              // the batch lights each program holds; -1: none this pass

  // Bit i set when light i can reach the box and its culling mask takes the layer, so the vertex
  // shader skips the others.
  int lightBits(const Bounds& b, int layer) const {
    int bits = 0;
    for (size_t i = 0; i < reach.size(); ++i) {
      if (layer < 0 || layer >= 32 || ((lightLayers[i] >> layer) & 1) == 0) continue;
      const Vec4& l = reach[i];
      const Vec3 nearest = glm::clamp(Vec3(l), b.min, b.max);
      if (l.w < 0 || glm::dot(nearest - Vec3(l), nearest - Vec3(l)) < l.w * l.w) bits |= 1 << i;
    }
    return bits;
  }
  std::vector<gl::InstanceData> instanceData;
  const Texture* target = nullptr;  // render texture being drawn into

  void bindTexture(const Texture* t) {
    glActiveTexture(GL_TEXTURE0);
    if (!t || t == target)
      glBindTexture(GL_TEXTURE_2D, white);
    else
      glBindTexture(GL_TEXTURE_2D, gl::textureObjects(*t, alive).texture);
  }
  // Opaque surfaces that spheres can open are blended but still write depth, drawn after the rest.
  bool opens(const Material& m) const { return opening && m.getFloat(kCircleStrengthProperty) > 0; }
  // The variant the material asks for in the current phase of the pass.
  int wantedVariant(const Material& m) const {
    const bool textured = m.texture != nullptr && m.texture.get() != target;
    return (openPhase && opening ? kVariantOpen : 0) | (textured ? kVariantTextured : 0) |
           (textured && m.alphaTest ? kVariantAlphaTest : 0) | (night ? kVariantNight : 0);
  }
  // A variant that did not build falls back to the textured plain one, which always has.
  int variantFor(const Material& m) const {
    const int v = wantedVariant(m);
    return surfaces[v] ? v : kVariantTextured;
  }
  bool buildVariant(int v) {
    if (surfaces[v] || failed[v]) return surfaces[v] != 0;
    failed[v] = true;  // until it builds: a broken variant is tried and reported once
    const std::string fragment =
        variantDefines(v) + gl::kVignetteFunction + gl::kNightVisionFunction + gl::kSurfaceFragment;
    const std::string vertex = variantDefines(v) + gl::kSurfaceVertex;
    surfaces[v] = gl::buildProgram("surface " + std::to_string(v), vertex.c_str(), fragment.c_str());
    if (!surfaces[v]) return false;
    failed[v] = false;
    uniforms[v].locate(surfaces[v]);
    glUseProgram(surfaces[v]);
    glUniform1i(uniforms[v].texture, 0);
    return true;
  }
  // Switches to the variant's program; true when it changed (the material must be set again).
  bool useVariant(int v) {
    if (v == variant) return false;
    variant = v;
    su = uniforms[v];
    glUseProgram(surfaces[v]);
    return true;
  }
  void setMaterial(const Material& m) {
    const float strength = opening ? m.getFloat(kCircleStrengthProperty) : 0.f;
    glUniform1f(su.circleStrength, strength);
    glUniform4f(su.baseColor, m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a);
    glUniform3f(su.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform2f(su.textureScale, m.textureScale.x, m.textureScale.y);
    glUniform1f(su.smoothness, m.smoothness);
    glUniform1i(su.unlit, m.unlit ? 1 : 0);
    bindTexture(m.texture.get());
    if (m.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    if (m.transparent && !m.alphaTest) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
    } else {
      if (strength > 0)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
  // Items [first, result) are drawn as one call.
  size_t batchEnd(size_t first, size_t end) const {
    size_t last = first + 1;
    if (!items[first].material->transparent)
      while (last < end && sameBatch(items[last], items[first])) ++last;
    return last;
  }
  void setSpheres(const Vec3& eye, const std::vector<SeeThroughSphere>& spheres);
  void rankLights(const Camera& camera, const std::vector<Light*>& lights);
  void setLights(const Camera& camera, const RenderSettings& settings);
  void planBatchLights(size_t begin, size_t end);
  void setBatchLights(int lights);
  void collect(const Camera& camera, const std::vector<MeshRenderer*>& renderers, RenderStats& stats);
  void orderBatchesNearFirst();
  void fillInstances();
  void uploadInstances();
  void drawItems(size_t begin, size_t end, RenderStats& stats);
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
  for (GLuint p : s_->surfaces) glDeleteProgram(p);
  glDeleteProgram(s_->flat);
  glDeleteProgram(s_->flatPlain);
  glDeleteBuffers(1, &s_->instances);
  glDeleteBuffers(1, &s_->flatVertices);
  glDeleteVertexArrays(1, &s_->emptyVao);
  glDeleteVertexArrays(1, &s_->flatVao);
  glDeleteTextures(1, &s_->white);
  s_->alive->release();
}

bool GlRenderer::init() {
  State& s = *s_;
  // The two common variants prove the shaders build; the rest are built when a pass first needs them,
  // since every program costs the software renderer milliseconds of a cold start.
  if (!s.buildVariant(0) || !s.buildVariant(kVariantTextured)) return false;
  const std::string textured2d = std::string("#define TEXTURED\n") + gl::k2dFragment;
  s.flat = gl::buildProgram("2d", gl::k2dVertex, textured2d.c_str());
  s.flatPlain = gl::buildProgram("2d plain", gl::k2dVertex, gl::k2dFragment);
  if (!s.flat || !s.flatPlain || !s.sky.init() || !s.passes.init(s.alive)) return false;
  s.flatScreen = glGetUniformLocation(s.flat, "uScreen");
  s.flatTexture = glGetUniformLocation(s.flat, "uTexture");
  s.flatPlainScreen = glGetUniformLocation(s.flatPlain, "uScreen");
  glGenBuffers(1, &s.instances);
  glGenVertexArrays(1, &s.emptyVao);
  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &s.flatVao);
  glGenBuffers(1, &s.flatVertices);
  glBindVertexArray(s.flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.flatVertices);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(4 * sizeof(float)));
  glBindVertexArray(0);
  glUseProgram(s.flat);
  glUniform1i(s.flatTexture, 0);
  glUseProgram(0);
  s.drawsPerFlush = softwareRenderer() ? kDrawsPerFlush : 0;
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::softwareRenderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string renderer(name);
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(soft) != std::string::npos) return true;
  return false;
}

void GlRenderer::beginFrame(int width, int height, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::State::setSpheres(const Vec3& eye, const std::vector<SeeThroughSphere>& spheres) {
  Vec4 centre[kMaxSeeThroughSpheres];
  Vec2 shape[kMaxSeeThroughSpheres];
  int n = 0;
  for (const SeeThroughSphere& sp : spheres) {
    if (n == kMaxSeeThroughSpheres) break;
    if (glm::length(sp.centre - eye) > sp.cameraDistance) continue;
    centre[n] = Vec4(sp.centre, sp.radius);
    shape[n++] = Vec2(sp.minOpacity, std::clamp(sp.softness, kMinSoftness, 1.f));
  }
  opening = n > 0;
  glUniform1i(su.sphereCount, n);
  if (n) {
    glUniform4fv(su.spheres, n, glm::value_ptr(centre[0]));
    glUniform2fv(su.sphereShape, n, glm::value_ptr(shape[0]));
  }
}

void GlRenderer::State::rankLights(const Camera& camera, const std::vector<Light*>& lights) {
  // The lights nearest the camera's view win; directional lights always count as nearest.
  const Vec3 eye = camera.transform().position();
  std::vector<std::pair<float, const Light*>> ranked;
  for (const Light* l : lights) {
    if (l->intensity <= 0) continue;
    const float d = l->type == LightType::Directional ? -1e9f : glm::length(l->transform().position() - eye) - l->range;
    if (d > camera.farClip) continue;
    ranked.push_back({d, l});
  }
  const size_t n = std::min<size_t>(ranked.size(), gl::kMaxLights);
  reach.clear();
  std::partial_sort(ranked.begin(), ranked.begin() + n, ranked.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < n; ++i) {
    const Light& l = *ranked[i].second;
    const Transform& t = l.transform();
    reach.push_back(l.type == LightType::Directional ? Vec4(0, 0, 0, -1) : Vec4(t.position(), l.range));
    const float type = l.type == LightType::Directional ? 0.f : l.type == LightType::Point ? 1.f : 2.f;
    lightPos[i] = l.type == LightType::Directional ? Vec4(-t.forward(), type) : Vec4(t.position(), type);
    lightColor[i] = Vec4(Vec3(l.color.r, l.color.g, l.color.b) * l.intensity, std::max(l.range, 0.01f));
    lightSpot[i] = Vec4(t.forward(), std::cos(glm::radians(l.spotAngle * 0.5f)));
    lightLayers[i] = l.cullingMask;
  }
}

void GlRenderer::State::setLights(const Camera& camera, const RenderSettings& settings) {
  const Color& a = settings.ambient;
  glUniform3f(su.ambient, a.r, a.g, a.b);
  glUniform3fv(su.cameraPos, 1, glm::value_ptr(camera.transform().position()));
  const Fog& f = settings.fog;
  glUniform4f(su.fog, f.color.r, f.color.g, f.color.b, f.enabled ? f.density : 0.f);
}

void GlRenderer::State::planBatchLights(size_t begin, size_t end) {
  for (size_t first = begin; first < end;) {
    const size_t last = batchEnd(first, end);
    int lights = 0;
    for (size_t k = first; k < last; ++k) lights |= itemLights[k];
    batchLights[first] = lights;
    for (size_t k = first; k < last; ++k) instanceData[k].extra[1] = float(packedBits(itemLights[k], lights));
    first = last;
  }
}

void GlRenderer::State::setBatchLights(int lights) {
  Vec4 pos[gl::kMaxLights], color[gl::kMaxLights], spot[gl::kMaxLights];
  int n = 0;
  for (int i = 0; i < int(reach.size()); ++i)
    if ((lights >> i) & 1) pos[n] = lightPos[i], color[n] = lightColor[i], spot[n++] = lightSpot[i];
  glUniform1i(su.lightCount, n);
  if (n) {
    glUniform4fv(su.lightPos, n, glm::value_ptr(pos[0]));
    glUniform4fv(su.lightColor, n, glm::value_ptr(color[0]));
    glUniform4fv(su.lightSpot, n, glm::value_ptr(spot[0]));
  }
  lightsSet[variant] = lights;
}

void GlRenderer::State::collect(const Camera& camera, const std::vector<MeshRenderer*>& renderers, RenderStats& stats) {
  items.clear();
  const Vec3 eye = camera.transform().position();
  for (const MeshRenderer* r : renderers) {
    const Bounds b = r->worldBounds();
    const size_t subs = r->mesh->subMeshCount();
    const float distance = glm::length(b.center() - eye);
    for (size_t i = 0; i < subs; ++i)
      items.push_back({r->materialFor(i), r->mesh.get(), static_cast<uint32_t>(i), r, distance});
  }
  // Queue first; opaque by material and mesh so equal pairs become one instanced call; transparent
  // far to near.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.material->transparent != b.material->transparent) return b.material->transparent;
    if (a.material->transparent) return a.distance > b.distance;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    return a.distance < b.distance;
  });
  orderBatchesNearFirst();
  if (opening) {
    const auto firstTransparent =
        std::find_if(items.begin(), items.end(), [](const Item& i) { return i.material->transparent; });
    std::stable_partition(items.begin(), firstTransparent, [&](const Item& i) { return !opens(*i.material); });
  }
  fillInstances();
}

void GlRenderer::State::fillInstances() {
  instanceData.resize(items.size());
  itemLights.resize(items.size());
  batchLights.assign(items.size(), 0);
  for (size_t i = 0; i < items.size(); ++i) {
    const MeshRenderer& r = *items[i].renderer;
    gl::InstanceData& d = instanceData[i];
    std::copy_n(glm::value_ptr(r.transform().localToWorld()), 16, d.model);
    d.tint[0] = r.tint.r, d.tint[1] = r.tint.g, d.tint[2] = r.tint.b, d.tint[3] = r.tint.a;
    itemLights[i] = lightBits(r.worldBounds(), r.entity().layer());
    d.extra[1] = 0;  // the item's lights among its batch's, set once the batches are known
    d.extra[0] = d.extra[2] = d.extra[3] = 0;
  }
}

void GlRenderer::State::orderBatchesNearFirst() {
  // Opaque batches nearest first within their queue, so hidden pixels fail the depth test early.
  struct Run {
    size_t begin, end;
    int queue;
    float distance;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < items.size() && !items[i].material->transparent;) {
    size_t j = i + 1;
    while (j < items.size() && sameBatch(items[i], items[j])) ++j;
    runs.push_back({i, j, items[i].material->renderQueue, items[i].distance});
    i = j;
  }
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
  });
  scratch.clear();
  for (const Run& r : runs) scratch.insert(scratch.end(), items.begin() + r.begin, items.begin() + r.end);
  std::copy(scratch.begin(), scratch.end(), items.begin());
}

void GlRenderer::State::uploadInstances() {
  const size_t bytes = instanceData.size() * sizeof(gl::InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphans the last pass's
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData.data());
}

void GlRenderer::State::drawItems(size_t begin, size_t end, RenderStats& stats) {
  variant = -1;
  const Material* bound = nullptr;
  for (size_t first = begin; first < end;) {
    const Item& it = items[first];
    const size_t last = batchEnd(first, end);
    if (useVariant(variantFor(*it.material))) bound = nullptr;
    if (it.material != bound) setMaterial(*(bound = it.material));
    if (lightsSet[variant] != batchLights[first]) setBatchLights(batchLights[first]);
    const gl::MeshObjects& mo = gl::meshObjects(*it.mesh, alive, instances);
    glBindVertexArray(mo.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    gl::setInstanceOffset(first * sizeof(gl::InstanceData));
    const SubMesh sm = it.mesh->subMesh(it.subMesh);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                            (void*)(size_t(sm.firstIndex) * sizeof(uint32_t)), GLsizei(last - first));
    ++stats.drawCalls;
    if (drawsPerFlush > 0 && ++drawsSinceFlush >= drawsPerFlush) {
      glFlush();
      drawsSinceFlush = 0;
    }
    stats.instances += static_cast<int>(last - first);
    stats.triangles += static_cast<int>(sm.indexCount / 3 * (last - first));
    first = last;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::bindTarget(const Texture* target) {
  if (target)
    glBindFramebuffer(GL_FRAMEBUFFER, gl::textureObjects(*target, s_->alive).framebuffer);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::clearTarget(const RenderTexture& target) {
  bindTarget(&target);
  glViewport(0, 0, target.width(), target.height());
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::present(const RenderTexture& scaled, int width, int height, float light) {
  if (light < 1) {
    // Shaded: one textured quad through the 2D shader, its colour the multiply (on a software renderer
    // as cheap as the copy), over the image's nearest pixels as the copy takes them.
    State& s = *s_;
    const float W = float(width), H = float(height), l = light;
    const float v[] = {0, 0, 0, 0, l, l, l, 1, W, 0, 1, 0, l, l, l, 1, W, H, 1, 1, l, l, l, 1,
                       0, 0, 0, 0, l, l, l, 1, W, H, 1, 1, l, l, l, 1, 0, H, 0, 1, l, l, l, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(s.flat);
    glUniform2f(s.flatScreen, W, H);
    s.bindTexture(&scaled);
    glBindVertexArray(s.flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.flatVertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl::textureObjects(scaled, s_->alive).framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // Nearest pixels: a filtered stretch costs as much as the smaller image saves on a software renderer.
  glBlitFramebuffer(0, 0, scaled.width(), scaled.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::drawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers,
                            const std::vector<Light*>& lights, const RenderSettings& settings,
                            const std::vector<SeeThroughSphere>& spheres, RenderStats& stats,
                            const RenderTexture* screen, float scale, const ScreenVignette& vignette, Vec2 screenSize,
                            const PostProcess* night) {
  State& s = *s_;
  s.target = camera.targetTexture.get();
  s.night = s.target || !night || !night->on ? nullptr : night;
  // Render textures (monitors, icons) show their picture unvignetted.
  const ScreenVignette look = s.target ? ScreenVignette{}
                                       : ScreenVignette{vignette.darkness, vignette.reach * scale,
                                                        vignette.cornerRadius * scale, vignette.brightness};
  const Vec2 lookSize = screenSize * scale;
  if (s.target) scale = 1;
  bindTarget(s.target ? s.target : screen);
  const Rect2D full = camera.pixelRect();
  const Rect2D r{full.x * scale, full.y * scale, full.width * scale, full.height * scale};
  const GLint x = GLint(std::lround(r.x)), y = GLint(std::lround(r.y));
  const GLsizei w = GLsizei(std::lround(r.width)), h = GLsizei(std::lround(r.height));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Front faces have cross(b - a, c - a) along the outward normal in the engine's left-handed space,
  // which the Z flip of the view matrix turns clockwise on screen.
  glFrontFace(GL_CW);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // From inside a room the sky shows only through its openings: drawn only within their screen bounds.
  const bool skybox = camera.clearMode == ClearMode::Skybox;
  const Rect2D viewPixels{float(x), float(y), float(w), float(h)};
  const Rect2D skyPixels = skybox ? skyRect(camera.viewMatrix(), camera.projectionMatrix(),
                                            camera.transform().position(), settings.skyRooms, viewPixels)
                                  : Rect2D{};
  const bool wholeSky = skyPixels == viewPixels;
  // Below the horizon the sky is one colour (the fog's, or the horizon's without fog): what a room's
  // walls leave of the picture outside the sky's rectangle is cleared to it.
  const Color low = settings.fog.enabled ? settings.fog.color : settings.sky.horizon;
  const Color clear = skybox ? low : camera.background;
  const Color bg = s.night ? nightColor(clear, *s.night) : clear;
  glClearColor(bg.r * look.brightness, bg.g * look.brightness, bg.b * look.brightness, 1);
  // The sky dome covers every direction, so a sky camera seeing all of it only needs its depth cleared.
  if (camera.clearMode == ClearMode::SolidColor || (skybox && !wholeSky))
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  else if (camera.clearMode != ClearMode::Nothing)
    glClear(GL_DEPTH_BUFFER_BIT);

  const Vec3 eye = camera.transform().position();
  const bool open = std::any_of(spheres.begin(), spheres.end(), [&](const SeeThroughSphere& sp) {
    return glm::length(sp.centre - eye) <= sp.cameraDistance;
  });
  s.opening = open;
  s.drawsSinceFlush = 0;
  // Ranked before the objects are collected: which lights reach each object is told from this pass's.
  s.rankLights(camera, lights);
  s.collect(camera, renderers, stats);
  // Opaque first, then the sky behind them, then opaque surfaces the spheres open (blended over both),
  // then transparent surfaces.
  const auto firstTransparent =
      std::find_if(s.items.begin(), s.items.end(), [](const Item& i) { return i.material->transparent; });
  const size_t solidCount =
      size_t(std::find_if(s.items.begin(), firstTransparent, [&](const Item& i) { return s.opens(*i.material); }) -
             s.items.begin());
  // Surfaces the spheres cannot open draw with the plain variants, the rest with the see-through ones:
  // set up each variant this pass uses.
  bool used[kVariants] = {};
  for (size_t i = 0; i < s.items.size(); ++i) {
    s.openPhase = i >= solidCount;
    const int v = s.wantedVariant(*s.items[i].material);
    if (!used[v] && !s.failed[v] && !s.buildVariant(v))
      logError("render: surface variant ", v, " did not build; drawn plainer");
    used[v] = true;
    used[s.variantFor(*s.items[i].material)] = true;
  }
  for (int v = 0; v < kVariants; ++v) {
    if (!used[v] || !s.surfaces[v]) continue;
    s.su = s.uniforms[v];
    glUseProgram(s.surfaces[v]);
    glUniformMatrix4fv(s.su.viewProj, 1, GL_FALSE, glm::value_ptr(camera.viewProjection()));
    s.setLights(camera, settings);
    s.lightsSet[v] = -1;
    s.setSpheres(eye, spheres);
    glUniform4f(s.su.vignette, look.darkness, std::max(look.reach, 1.f), look.cornerRadius, look.brightness);
    glUniform2f(s.su.screenSize, lookSize.x, lookSize.y);
    if (s.night) {
      const PostProcess& n = *s.night;
      glUniform4f(s.su.nightTint, n.tint.r, n.tint.g, n.tint.b, n.tintStrength);
      glUniform4f(s.su.nightLook, n.gain, n.grain, n.vignette, n.fade);
      glUniform1f(s.su.nightTime, n.time);
    }
  }
  s.openPhase = false;
  s.planBatchLights(0, solidCount);
  s.planBatchLights(solidCount, s.items.size());
  s.uploadInstances();
  s.drawItems(0, solidCount, stats);
  if (skybox && skyPixels.width > 0 && skyPixels.height > 0) {
    glScissor(GLint(skyPixels.x), GLint(skyPixels.y), GLsizei(skyPixels.width), GLsizei(skyPixels.height));
    s.sky.draw(camera, settings, look, lookSize, s.night);
    glScissor(x, y, w, h);
  }
  s.openPhase = true;
  s.drawItems(solidCount, s.items.size(), stats);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.target = nullptr;
  s.night = nullptr;
}

void GlRenderer::drawHighlights(const std::vector<HighlightPass>& passes, const RenderTexture* screen,
                                const RenderTexture* depth, int width, int height, float scale, RenderStats& stats) {
  s_->passes.highlights(passes, screen, depth, width, height, scale, stats);
}

bool GlRenderer::highlightsOnWindow() const { return s_->passes.windowDepthUsable(); }

void GlRenderer::draw2d(const Draw2D& layer, int width, int height, RenderStats& stats) {
  State& s = *s_;
  const auto& quads = layer.quads();
  stats.quads2d = static_cast<int>(quads.size());
  if (quads.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(s.flatPlain);
  glUniform2f(s.flatPlainScreen, float(width), float(height));
  glUseProgram(s.flat);
  glUniform2f(s.flatScreen, float(width), float(height));
  std::vector<float> v;
  v.reserve(quads.size() * 6 * 8);
  for (const Quad2D& q : quads)
    for (int k : {0, 1, 2, 0, 2, 3}) {
      // Invisible quads (faded-out overlays) collapse to a point: no pixels, batches unchanged.
      const int c = q.color.a > 0 ? k : 0;
      v.insert(v.end(),
               {q.corners[c].x, q.corners[c].y, q.uvs[c].x, q.uvs[c].y, q.color.r, q.color.g, q.color.b, q.color.a});
    }
  glBindVertexArray(s.flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.flatVertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  for (size_t first = 0; first < quads.size();) {
    size_t last = first + 1;
    while (last < quads.size() && quads[last].texture == quads[first].texture && quads[last].clip == quads[first].clip)
      ++last;
    if (quads[first].clip >= 0) {
      const Rect2D& c = layer.clips()[quads[first].clip];
      glEnable(GL_SCISSOR_TEST);
      glScissor(GLint(std::floor(c.x)), GLint(std::floor(c.y)), GLsizei(std::ceil(c.width)),
                GLsizei(std::ceil(c.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Plain colour quads (panels, fades, the vignette) skip the texture fetch.
    glUseProgram(quads[first].texture ? s.flat : s.flatPlain);
    s.bindTexture(quads[first].texture.get());
    glDrawArrays(GL_TRIANGLES, GLint(first * 6), GLsizei((last - first) * 6));
    ++stats.drawCalls;
    first = last;
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::finish() { glFinish(); }

bool GlRenderer::readBackBuffer(int width, int height, std::vector<uint8_t>& rgba) const {
  if (width <= 0 || height <= 0) return false;
  rgba.resize(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace eng
