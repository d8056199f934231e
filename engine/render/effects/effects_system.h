// The effects system: the registry of effect components and their drawing. Before the 3D frame it
// hands the renderer this frame's night-vision pass, see-through spheres and highlights (see
// frame_effects.h), and records off-screen indicators into the 2D layer (under the UI). The fade
// system draws fades over everything, UI included. Headless runs keep the registry and draw nothing;
// collect() shows what a windowed frame would ask for.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/render/frame_effects.h"
#include "engine/render/material.h"

namespace eng {

class NightVision;
class ScreenFade;
class SeeThroughVolume;
class Highlight;
class OffScreenIndicator;
class MeshRenderer;

// Live components of one type, in registration order.
template <class T>
class Registry {
 public:
  void add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.emplace_back(&item);
  }
  void remove(T& item) {
    std::erase_if(items_, [&](const Ref<T>& r) { return !r || r.get() == &item; });
  }
  std::vector<T*> live() const {
    std::vector<T*> out;
    for (const auto& r : items_)
      if (r) out.push_back(r.get());
    return out;
  }

 private:
  std::vector<Ref<T>> items_;
};

class EffectsSystem : public System {
 public:
  static constexpr int kOrder = 800;  // before the renderer reads the settings and draws

  explicit EffectsSystem(Runtime& runtime);
  ~EffectsSystem() override;
  int order() const override { return kOrder; }

  Registry<NightVision>& nightVisions() { return nightVisions_; }
  Registry<ScreenFade>& fades() { return fades_; }
  Registry<SeeThroughVolume>& volumes() { return volumes_; }
  Registry<Highlight>& highlights() { return highlights_; }
  Registry<OffScreenIndicator>& indicators() { return indicators_; }

  // The first night-vision effect that is on, or null.
  NightVision* activeNightVision() const;
  // The opacity see-through volumes give renderer's material i this frame (1: untouched).
  float seeThroughOpacity(const MeshRenderer& renderer, size_t materialIndex) const;

  // This frame's requests of the renderer: the night-vision pass, the volumes' spheres and the
  // highlights as the main camera sees them.
  void collect(FrameEffects& out) const;

  void render() override;

 private:
  Runtime& runtime_;
  Registry<NightVision> nightVisions_;
  Registry<ScreenFade> fades_;
  Registry<SeeThroughVolume> volumes_;
  Registry<Highlight> highlights_;
  Registry<OffScreenIndicator> indicators_;
};

// Draws every screen fade over the finished frame, UI included.
class FadeSystem : public System {
 public:
  static constexpr int kOrder = 1100;  // after the UI

  explicit FadeSystem(Runtime& runtime) : runtime_(runtime) {}
  int order() const override { return kOrder; }
  void render() override;

 private:
  Runtime& runtime_;
};

}  // namespace eng
