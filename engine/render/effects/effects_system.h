// The effects system: the registry of effect components and their drawing. Before the 3D frame it
// raises the ambient light for night vision and swaps see-through materials in; it records night
// vision, highlight outlines and off-screen indicators into the 2D layer (under the UI); at the end of
// the frame it puts the scene's own settings and materials back. The fade system draws fades over
// everything, UI included. Headless runs keep the registry and draw nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"

namespace eng {

class NightVision;
class ScreenFade;
class SeeThroughVolume;
class Highlight;
class OffScreenIndicator;
class MeshRenderer;
class RenderSystem;
class Draw2D;
class Texture;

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

  void render() override;
  void endFrame() override;

 private:
  void applySeeThrough(RenderSystem& rs);
  void drawNightVision(const NightVision& nv, Draw2D& layer, Vec2 screen);
  MaterialPtr seeThroughMaterial(const MaterialPtr& source, float opacity);

  Runtime& runtime_;
  Registry<NightVision> nightVisions_;
  Registry<ScreenFade> fades_;
  Registry<SeeThroughVolume> volumes_;
  Registry<Highlight> highlights_;
  Registry<OffScreenIndicator> indicators_;

  struct Swapped {
    Ref<MeshRenderer> renderer;
    std::vector<MaterialPtr> materials;  // the renderer's own, put back at the end of the frame
  };
  std::vector<Swapped> swapped_;
  std::unordered_map<const Material*, std::pair<std::weak_ptr<Material>, MaterialPtr>> clones_;
  bool ambientRaised_ = false;
  Color ambient_;
  std::shared_ptr<Texture> grain_, vignette_;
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
