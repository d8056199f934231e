// The UI service: the live canvases, hit testing, the per-frame draw list and the renderer hook.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"

namespace eng {

class Canvas;
class Graphic;

// Draws a frame's UI over the 3D view; installed by the renderer in windowed runs.
class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  virtual void drawUi(const UiDrawList& list) = 0;
};

struct UiHit {
  Entity* entity = nullptr;  // the topmost graphic's entity, null when nothing was hit
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UiSystem : public System {
 public:
  static constexpr int kOrder = 1000;  // after the 3D renderer, so the canvas lands on top

  explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}
  int order() const override { return kOrder; }

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // Live canvases in drawing order (increasing sort order, then creation order).
  std::vector<Canvas*> canvases() const;

  // The topmost graphic under a screen point that catches hits, honouring groups and masks.
  UiHit raycast(Vec2 screenPixels) const;
  // Everything the canvases draw this frame, back to front.
  UiDrawList buildDrawList() const;

  const TextMetrics& metrics() const { return metrics_ ? *metrics_ : fallback_; }
  // Font metrics from the renderer; null restores the stand-in table.
  void setMetrics(std::shared_ptr<const TextMetrics> metrics) { metrics_ = std::move(metrics); }
  void setRenderer(UiRenderer* renderer) { renderer_ = renderer; }
  UiRenderer* renderer() const { return renderer_; }

  void render() override;

 private:
  Runtime& runtime_;
  std::vector<Ref<Canvas>> canvases_;
  std::shared_ptr<const TextMetrics> metrics_;
  ApproximateMetrics fallback_;
  UiRenderer* renderer_ = nullptr;
};

}  // namespace eng
