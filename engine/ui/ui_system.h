// The UI service: the live canvases, hit testing, the per-frame draw list and the renderer hook.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render.h"

namespace eng {

class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;

struct UiHit {
  Entity* entity = nullptr;  // the topmost graphic's entity, null when nothing was hit
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UiSystem : public System {
 public:
  static constexpr int kOrder = 1000;  // after the 3D renderer, so the canvas lands on top

  explicit UiSystem(Runtime& runtime);
  int order() const override { return kOrder; }

  void addGroup(CanvasGroup& group);
  void removeGroup(CanvasGroup& group);
  // Whether an enabled group anywhere is set not interactable.
  bool anyGroupForbidsInteraction() const;

  void addEventSystem(EventSystem& es);
  void removeEventSystem(EventSystem& es);
  // The first enabled event system; only it processes input.
  EventSystem* eventSystem() const;

  // A sprite shared by everything that asks for the same name in this runtime, made on first use,
  // so identical panels share one texture and draw in one batch.
  std::shared_ptr<const Sprite> sharedSprite(std::string_view name,
                                             const std::function<std::shared_ptr<Sprite>()>& make);

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // Live canvases in drawing order (increasing sort order, then creation order).
  std::vector<Canvas*> canvases() const;

  // The topmost graphic under a screen point that catches hits, honouring groups and masks.
  UiHit raycast(Vec2 screenPixels) const;
  // Everything the canvases draw this frame, back to front.
  UiDrawList buildDrawList() const;

  const TextMetrics& metrics() const { return metrics_ ? *metrics_ : fallback_; }
  // Replaces the font metrics; null selects the stand-in table.
  void setMetrics(std::shared_ptr<const TextMetrics> metrics) { metrics_ = std::move(metrics); }

  // Draws the canvases over the finished 3D frame when the renderer has a GL context.
  void render() override;

 private:
  Runtime& runtime_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<CanvasGroup>> groups_;
  std::vector<Ref<EventSystem>> eventSystems_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
  std::shared_ptr<const TextMetrics> metrics_;
  ApproximateMetrics fallback_;
  UiPainter painter_;
};

}  // namespace eng
