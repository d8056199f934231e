#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

template <class T>
void RenderSystem::addTo(std::vector<T*>& list, T& item) {
  if (item.slot_ >= 0) return;
  item.slot_ = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void RenderSystem::removeFrom(std::vector<T*>& list, T& item) {
  if (item.slot_ < 0) return;
  T* last = list.back();
  list[item.slot_] = last;
  last->slot_ = item.slot_;
  list.pop_back();
  item.slot_ = -1;
}

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime), fonts_(runtime.system<Fonts>()), draw2d_(fonts_) {}

RenderSystem::~RenderSystem() = default;

std::vector<Camera*> RenderSystem::drawOrder() const {
  std::vector<Camera*> order = cameras_;
  // Registration order breaks ties; it changes on removal, so sort by a stable key.
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->registration_ < b->registration_;
  });
  return order;
}

float RenderSystem::fogOpaqueDistance() const {
  const Fog& f = settings_.fog;
  // exp(-(density * d)^2) falls below half a colour step here, so lit surfaces beyond are pure fog.
  return f.enabled && f.density > 0 ? std::sqrt(std::log(512.f)) / f.density : INFINITY;
}

std::vector<MeshRenderer*> RenderSystem::visibleTo(const Camera& camera, int* culled) const {
  std::vector<MeshRenderer*> out;
  const Frustum frustum = camera.frustum();
  const float fogged = fogOpaqueDistance();
  const Vec3 eye = camera.transform().position();
  for (MeshRenderer* r : renderers_) {
    if (!r->mesh || r->mesh->indices.empty() || r->materials.empty() || !camera.drawsLayer(r->entity().layer()))
      continue;
    const Bounds b = r->worldBounds();
    const Vec3 nearest = glm::clamp(eye, b.min, b.max);
    const bool hidden = glm::length(nearest - eye) > fogged && !r->material()->unlit;
    if (!hidden && frustum.intersects(b))
      out.push_back(r);
    else if (culled)
      *culled += static_cast<int>(r->mesh->subMeshCount());
  }
  return out;
}

bool RenderSystem::attachGpu() {
  auto gpu = std::make_unique<GlRenderer>();
  if (!gpu->init()) {
    logError("render: the shaders did not build; nothing will be drawn");
    return false;
  }
  software_ = gpu->softwareRenderer();
  gpu_ = std::move(gpu);
  if (!dynamicChosen_) dynamic_ = software_;
  if (software_) logInfo("render: software rasteriser; dynamic resolution ", dynamic_ ? "on" : "off");
  return true;
}

void RenderSystem::detachGpu() { gpu_.reset(); }

void RenderSystem::setDrawableSize(int width, int height) {
  runtime_.input().setScreenSize({float(width), float(height)});
}

bool RenderSystem::readBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!gpu_) return false;
  const Vec2 size = runtime_.input().screenSize();
  width = static_cast<int>(size.x);
  height = static_cast<int>(size.y);
  return gpu_->readBackBuffer(width, height, rgba);
}

void RenderSystem::imageSize(int w, int h, int& sw, int& sh) const {
  const float scale = frameScale();
  sw = scale < 1 ? std::max(1, int(std::lround(w * scale))) : w;
  sh = scale < 1 ? std::max(1, int(std::lround(h * scale))) : h;
}

RenderTexture* RenderSystem::prepareOffscreen(int w, int h, bool covered, bool keep) {
  // At full size the picture goes straight to the back buffer, highlights too when its depth can be
  // read back there: a full-screen copy saved.
  const bool highlights = frameEffects_.needsOffscreen() && !gpu_->highlightsOnWindow();
  if (frameScale() >= 1 && !highlights && !keep) return nullptr;
  int sw = 0, sh = 0;
  imageSize(w, h, sw, sh);
  if (!offscreen_) {
    offscreen_ = std::make_shared<RenderTexture>(sw, sh);
    // Stretched to the window by nearest pixels, whether copied or drawn shaded.
    offscreen_->setFilter(TextureFilter::Nearest);
  } else if (offscreen_->width() != sw || offscreen_->height() != sh)
    offscreen_->resize(sw, sh);
  if (!covered) gpu_->clearTarget(*offscreen_);
  return offscreen_.get();
}

HeldPictureKey RenderSystem::pictureKey(Vec2 screen) const {
  HeldPictureKey key;
  key.width = static_cast<int>(screen.x);
  key.height = static_cast<int>(screen.y);
  imageSize(key.width, key.height, key.imageWidth, key.imageHeight);
  for (const Camera* c : drawOrder())
    if (!c->targetTexture)
      key.views.push_back(
          {c, c->viewProjection(), c->viewport, c->cullingMask, static_cast<int>(c->clearMode), c->background});
  key.night = frameEffects_.post;
  key.vignette = frameEffects_.vignette;
  key.spheres = frameEffects_.spheres.size();
  key.highlights = frameEffects_.highlights.size();
  return key;
}

void RenderSystem::render() {
  if (!gpu_) return;
  stats_ = {};
  showedHeld_ = false;
  const Vec2 screen = runtime_.input().screenSize();
  // Full-screen shades of the interface become a multiply of the 3D picture; under a black screen
  // only the render textures are drawn.
  const float light = takeScreenShades(screen);
  // A held picture is kept at full brightness and shaded as it is stretched to the window, so a fade
  // over a paused world does not draw the world again every frame. The night-vision look darkens
  // itself instead, so it is held with its shade in.
  const bool shadeInStretch = held_.requested() && !frameEffects_.post.on;
  if (!shadeInStretch) shadeEffects(light);
  // The second black frame of a scene still draws it once, unseen, so its shaders and uploads are
  // ready when the black lifts (the first is left fast: it is the one a cold start waits for); the
  // third draws it once more through the reduced image, whose target a software renderer builds its
  // own shaders for: else the first dim or reduced frame, or the first held one, would wait for them.
  bool dark = light <= 0;
  const int priming = dark && !primed_ ? ++blackFrames_ : 0;
  if (priming == 2 || priming == 3) dark = false;
  if (!dark && priming != 2) primed_ = true;
  // Only a live picture is drawn dim: a held one is kept once and may be shown brighter later (and a
  // black screen draws no 3D at all).
  dimFrame_ = !held_.requested() && ((light > 0 && light <= kDimLight) || priming == 3);
  const std::vector<Camera*> order = drawOrder();
  const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  // A held picture is shown as it was kept (highlights included): one stretch. The key is only worth
  // building while a picture is held (a live frame ignores it).
  HeldPicture::Action held = held_.frame(held_.requested() ? pictureKey(screen) : HeldPictureKey{}, !dark);
  // Nothing is kept under a black screen: the render textures drawn there are never shaded.
  if (shadeInStretch && held == HeldPicture::Action::Live) shadeEffects(light);
  const float stretchLight = shadeInStretch && held != HeldPicture::Action::Live ? light : 1.f;
  if (held == HeldPicture::Action::Show && !offscreen_) held = HeldPicture::Action::Capture;
  const bool show = held == HeldPicture::Action::Show;
  const bool covered = !dark && std::any_of(order.begin(), order.end(), [](const Camera* c) {
    return !c->targetTexture && c->viewport == Rect2D{0, 0, 1, 1} &&
           (c->clearMode == ClearMode::Skybox || c->clearMode == ClearMode::SolidColor);
  });
  RenderTexture* offscreen =
      dark || show ? nullptr : prepareOffscreen(w, h, covered, held == HeldPicture::Action::Capture);
  const float scale = offscreen ? float(offscreen->width()) / float(std::max(w, 1)) : 1.f;
  gpu_->beginFrame(w, h, !covered && !offscreen && !show);
  const int64_t frame = runtime_.time().frameCount();
  for (Camera* camera : order) {
    if ((dark || show) && !camera->targetTexture) continue;
    // A render texture keeps its last picture between the frames its camera skips.
    const bool due = !camera->targetTexture || camera->targetTexture->renderedFrame() == 0 ||
                     frame - camera->targetTexture->renderedFrame() >= camera->frameInterval;
    if (!due) continue;
    gpu_->drawCamera(*camera, visibleTo(*camera, &stats_.culled), lights_, settings_, frameEffects_.spheres, stats_,
                     offscreen, scale, frameEffects_.vignette, screen, &frameEffects_.post);
    if (camera->targetTexture) camera->targetTexture->setRenderedFrame(frame);
    ++stats_.cameras;
  }
  // Highlights go on after the 3D picture, night-vision look included (it is shaded into the
  // surfaces), so they keep their own colours through the goggles.
  const auto& highlights = frameEffects_.highlights;
  if (dark) {
    // nothing of the 3D picture shows
  } else if (show) {
    gpu_->present(*offscreen_, w, h, stretchLight);
    showedHeld_ = true;
  } else if (offscreen) {
    gpu_->drawHighlights(highlights, offscreen, offscreen, offscreen->width(), offscreen->height(), scale, stats_);
    gpu_->present(*offscreen, w, h, stretchLight);
  } else {
    gpu_->drawHighlights(highlights, nullptr, nullptr, w, h, 1, stats_);
  }
  RenderStats flat;
  gpu_->draw2d(draw2d_, static_cast<int>(screen.x), static_cast<int>(screen.y), flat);
  stats_.drawCalls += flat.drawCalls;
  stats_.quads2d = flat.quads2d;
  drawn_ = true;
  for (const Draw2D& layer : overlays_) paintLayer(layer);
  overlays_.clear();
}

float RenderSystem::takeScreenShades(Vec2 screen) {
  // Back from the last layer: each one's shades also darken every layer under it.
  float light = 1;
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) light = it->takeScreenShades(screen, light);
  return draw2d_.takeScreenShades(screen, light);
}

void RenderSystem::shadeEffects(float light) {
  if (light >= 1) return;
  // The night-vision look is not linear: its own fade darkens what it shows instead of the brightness.
  if (frameEffects_.post.on)
    frameEffects_.post.fade = 1 - (1 - frameEffects_.post.fade) * light;
  else
    frameEffects_.vignette.brightness = light;
  // Highlights go on after the 3D picture: their colours are shaded as the blend would shade them.
  for (HighlightPass& pass : frameEffects_.highlights) {
    pass.outline.r *= light, pass.outline.g *= light, pass.outline.b *= light;
    pass.fill.r *= light, pass.fill.g *= light, pass.fill.b *= light;
  }
}

void RenderSystem::drawOverlay(Draw2D layer) {
  if (!gpu_) return;
  if (!drawn_) {
    overlays_.push_back(std::move(layer));
    return;
  }
  paintLayer(layer);
}

void RenderSystem::paintLayer(const Draw2D& layer) {
  const Vec2 screen = runtime_.input().screenSize();
  RenderStats overlay;
  gpu_->draw2d(layer, static_cast<int>(screen.x), static_cast<int>(screen.y), overlay);
  stats_.drawCalls += overlay.drawCalls;
  stats_.quads2d += overlay.quads2d;
}

void RenderSystem::setResolutionScale(float scale) { resolutionScale_ = std::clamp(scale, 0.25f, 1.f); }

void RenderSystem::setDynamicResolution(bool on) {
  dynamic_ = on;
  dynamicChosen_ = true;
  smoothed_ = 0;
  settle_ = 0;
}

void RenderSystem::setFrameBudget(float seconds, float lowestScale) {
  budget_ = std::max(seconds, 1e-3f);
  lowestScale_ = std::clamp(lowestScale, 0.25f, 1.f);
}

void RenderSystem::frameWorked(float seconds) {
  // A held picture costs next to nothing, and one under a deep shade was drawn at its own scale: the
  // scale stays where the plain live frames left it.
  if (!dynamic_ || seconds <= 0 || held_.requested() || dimFrame_) return;
  // A short average: one slow frame (a texture upload) should not cost detail. A hitch (a scene
  // load, a shader built, a stall) counts as two budgets at most: taken whole, one 300 ms frame
  // would throw the scale to the floor, and it would take seconds of frames to climb back.
  seconds = std::min(seconds, budget_ * 2);
  smoothed_ = smoothed_ <= 0 ? seconds : smoothed_ + (seconds - smoothed_) * 0.15f;
  if (settle_ > 0) {
    --settle_;
    return;
  }
  constexpr float kStep = 0.05f;  // scale changes come in these steps, so the image size settles
  float scale = resolutionScale_;
  // The paced frame has no slack: an average near the budget already means late frames, so the
  // scale falls once the average passes 97 % of it and aims at 88 %.
  if (smoothed_ > budget_ * 0.97f && scale > lowestScale_) {
    // Pixels cost with the square of the scale.
    const float wanted = scale * std::sqrt(budget_ * 0.88f / smoothed_);
    scale = std::max(std::floor(wanted / kStep) * kStep, lowestScale_);
    if (scale >= resolutionScale_) scale = std::max(resolutionScale_ - kStep, lowestScale_);
    settle_ = 8;  // a lasting rise in cost (a popup, a crowd) is followed within a few steps
  } else if (smoothed_ < budget_ * 0.75f && scale < 1) {
    scale = std::min(scale + kStep, 1.f);
    settle_ = 45;  // rising is cautious: a step too far costs a dropped frame
  } else {
    return;
  }
  // The average carries over as the cost expected at the new scale, so the first frame drawn at it
  // (which reallocates the reduced image) does not stand for the whole average.
  smoothed_ *= (scale * scale) / (resolutionScale_ * resolutionScale_);
  resolutionScale_ = scale;
}

void RenderSystem::finishPicture() {
  if (gpu_ && software_ && drawn_) gpu_->finish();
}

void RenderSystem::endFrame() {
  draw2d_.clear();
  overlays_.clear();
  drawn_ = false;
  frameEffects_.clear();
}

void RenderSystem::sceneUnloaded() {
  settings_ = {};
  held_.request(false);  // the next scene's world is its own
  primed_ = false;
  blackFrames_ = 0;
}

void RenderSystem::add(Camera& c) {
  if (c.slot_ < 0) c.registration_ = ++registrations_;
  addTo(cameras_, c);
}
void RenderSystem::remove(Camera& c) { removeFrom(cameras_, c); }
void RenderSystem::add(Light& l) { addTo(lights_, l); }
void RenderSystem::remove(Light& l) { removeFrom(lights_, l); }
void RenderSystem::add(MeshRenderer& r) { addTo(renderers_, r); }
void RenderSystem::remove(MeshRenderer& r) { removeFrom(renderers_, r); }

}  // namespace eng
