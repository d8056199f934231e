#include "engine/render/effects/effects_system.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/effects/offscreen_indicator.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/effects/see_through.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {

constexpr int kNoiseSize = 128;  // pixels per side of the grain tile

uint32_t hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  return x ^ (x >> 16);
}

std::shared_ptr<Texture> grainTexture() {
  auto t = std::make_shared<Texture>(kNoiseSize, kNoiseSize);
  for (int y = 0; y < kNoiseSize; ++y)
    for (int x = 0; x < kNoiseSize; ++x) {
      const float v = static_cast<float>(hash(static_cast<uint32_t>(y * kNoiseSize + x)) & 0xFF) / 255.f;
      t->setPixel(x, y, {v, v, v, std::abs(v - 0.5f) * 2});
    }
  t->setFilter(TextureFilter::Nearest);
  t->markChanged();
  return t;
}

// Black, transparent in the middle and darkening toward the edges.
std::shared_ptr<Texture> vignetteTexture() {
  constexpr int kSize = 128;
  auto t = std::make_shared<Texture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float r = glm::length((Vec2(x + 0.5f, y + 0.5f) / float(kSize) - Vec2(0.5f)) * 2.f) / std::sqrt(2.f);
      const float a = std::clamp((r - 0.25f) / 0.7f, 0.f, 1.f);
      t->setPixel(x, y, {0, 0, 0, a * a * (3 - 2 * a)});
    }
  t->setWrap(TextureWrap::Clamp);
  t->markChanged();
  return t;
}

}  // namespace

EffectsSystem::EffectsSystem(Runtime& runtime) : runtime_(runtime) {}
EffectsSystem::~EffectsSystem() = default;

NightVision* EffectsSystem::activeNightVision() const {
  for (NightVision* nv : nightVisions_.live())
    if (nv->on()) return nv;
  return nullptr;
}

float EffectsSystem::seeThroughOpacity(const MeshRenderer& renderer, size_t i) const {
  const Camera* cam = Camera::main(runtime_);
  return cam ? eng::seeThroughOpacity(renderer, i, cam->transform().position(), volumes_.live()) : 1.f;
}

MaterialPtr EffectsSystem::seeThroughMaterial(const MaterialPtr& source, float opacity) {
  auto& [weak, clone] = clones_[source.get()];
  if (weak.expired() || !clone) {
    weak = source;
    clone = std::make_shared<Material>();
  }
  // Copied every frame so changes to the scene's material show through.
  *clone = *source;
  clone->setTransparent(source->baseColor.a * opacity);
  return clone;
}

void EffectsSystem::applySeeThrough(RenderSystem& rs) {
  const auto volumes = volumes_.live();
  const Camera* cam = Camera::main(runtime_);
  if (volumes.empty() || !cam) return;
  const Vec3 eye = cam->transform().position();
  for (MeshRenderer* r : rs.renderers()) {
    std::vector<MaterialPtr> own;
    for (size_t i = 0; i < r->materials.size(); ++i) {
      const float opacity = eng::seeThroughOpacity(*r, i, eye, volumes);
      if (opacity >= 1) continue;
      if (own.empty()) own = r->materials;
      r->materials[i] = seeThroughMaterial(own[i], opacity);
    }
    if (!own.empty()) swapped_.push_back({r, std::move(own)});
  }
}

void EffectsSystem::drawNightVision(const NightVision& nv, Draw2D& layer, Vec2 screen) {
  if (!grain_) grain_ = grainTexture();
  if (!vignette_) vignette_ = vignetteTexture();
  const Rect2D full{0, 0, screen.x, screen.y};
  Color wash = nv.tint;
  wash.a = nv.tintStrength;
  layer.rect(full, wash);
  // The grain tile jumps to a new offset every frame so the noise crawls.
  const auto frame = static_cast<uint32_t>(runtime_.time().frameCount());
  const Vec2 offset{(hash(frame) & 0xFF) / 255.f, (hash(frame + 7919) & 0xFF) / 255.f};
  layer.image(full, grain_, {nv.tint.r, nv.tint.g, nv.tint.b, nv.grain},
              {offset.x, offset.y, screen.x / kNoiseSize, screen.y / kNoiseSize});
  layer.image(full, vignette_, {1, 1, 1, nv.vignette});
}

void EffectsSystem::render() {
  RenderSystem* rs = runtime_.findSystem<RenderSystem>();
  if (!rs || !rs->hasGpu()) return;
  NightVision* nv = activeNightVision();
  if (nv) {
    // Amplified light: the scene's ambient is raised for this frame only.
    ambient_ = rs->settings().ambient;
    ambientRaised_ = true;
    Color& a = rs->settings().ambient;
    a = {a.r * nv->gain, a.g * nv->gain, a.b * nv->gain, a.a};
  }
  applySeeThrough(*rs);
  Draw2D& layer = rs->draw2d();
  if (nv) drawNightVision(*nv, layer, runtime_.input().screenSize());
  if (const Camera* cam = Camera::main(runtime_)) {
    for (Highlight* h : highlights_.live())
      if (h->isActiveAndEnabled()) h->draw(*cam, layer);
    for (OffScreenIndicator* i : indicators_.live())
      if (i->isActiveAndEnabled()) i->draw(*cam, layer);
  }
}

void EffectsSystem::endFrame() {
  for (auto& s : swapped_)
    if (s.renderer) s.renderer->materials = std::move(s.materials);
  swapped_.clear();
  std::erase_if(clones_, [](const auto& c) { return c.second.first.expired(); });
  if (ambientRaised_)
    if (RenderSystem* rs = runtime_.findSystem<RenderSystem>()) rs->settings().ambient = ambient_;
  ambientRaised_ = false;
}

void FadeSystem::render() {
  RenderSystem* rs = runtime_.findSystem<RenderSystem>();
  EffectsSystem* effects = runtime_.findSystem<EffectsSystem>();
  if (!rs || !rs->hasGpu() || !effects) return;
  const Vec2 screen = runtime_.input().screenSize();
  Draw2D layer(rs->fonts());
  for (ScreenFade* f : effects->fades().live())
    if (f->isActiveAndEnabled() && f->amount() > 0) layer.rect({0, 0, screen.x, screen.y}, {f->color.r, f->color.g, f->color.b, f->color.a * f->amount()});
  if (!layer.quads().empty()) rs->drawOverlay(layer);
}

}  // namespace eng
