#include "engine/ui/ui_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/entity.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

namespace {

bool maskedOut(const Entity& e, Vec2 canvasPoint) {
  const RectMask* mask = e.getComponent<RectMask>();
  if (!mask || !mask->enabled()) return false;
  const RectTransform* rt = e.getComponent<RectTransform>();
  return rt && !rt->canvasRect().contains(canvasPoint);
}

Graphic* hitTree(const Entity& e, Vec2 p) {
  if (!e.activeInHierarchy()) return nullptr;
  if (const CanvasGroup* g = e.getComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts()) return nullptr;
  if (maskedOut(e, p)) return nullptr;
  // Later siblings draw on top, and children over their parent, so they are tested first.
  const auto& kids = e.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Graphic* hit = hitTree(**it, p)) return hit;
  Graphic* g = e.getComponent<Graphic>();
  return g && g->isActiveAndEnabled() && g->raycastTarget() && g->hitTest(p) ? g : nullptr;
}

struct DrawContext {
  float ppu;  // pixels per canvas unit
  float alpha;
  std::optional<Rect> clip;  // pixels
};

void drawTree(const Entity& e, DrawContext ctx, UiDrawList& out) {
  if (!e.activeInHierarchy()) return;
  if (const CanvasGroup* g = e.getComponent<CanvasGroup>(); g && g->enabled()) ctx.alpha *= g->alpha();
  if (ctx.alpha <= 0) return;
  const RectTransform* rt = e.getComponent<RectTransform>();
  if (!rt) return;
  const UiMapping toPixels{Vec2(0), Vec2(ctx.ppu)};
  const Rect pixels = toPixels.apply(rt->canvasRect());
  if (const RectMask* m = e.getComponent<RectMask>(); m && m->enabled())
    ctx.clip = ctx.clip ? ctx.clip->intersect(pixels) : pixels;
  if (const Graphic* g = e.getComponent<Graphic>(); g && g->isActiveAndEnabled()) {
    const size_t first = out.cmds.size();
    g->draw(out, pixels, ctx.ppu, ctx.alpha);
    if (ctx.clip)
      for (size_t i = first; i < out.cmds.size(); ++i) {
        out.cmds[i].clipped = true;
        out.cmds[i].clip = *ctx.clip;
      }
  }
  for (const Entity* c : e.children()) drawTree(*c, ctx, out);
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  Fonts& fonts = runtime.system<Fonts>();
  if (fonts.get()) metrics_ = std::make_shared<FontMetrics>(fonts);
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const auto& c : canvases_)
    if (c && c->isActiveAndEnabled()) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return out;
}

UiHit UiSystem::raycast(Vec2 screen) const {
  const auto list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Graphic* g = hitTree((*it)->entity(), (*it)->screenToCanvas(screen))) return {&g->entity(), g, *it};
  return {};
}

UiDrawList UiSystem::buildDrawList() const {
  UiDrawList out;
  out.screen = runtime_.input().screenSize();
  for (Canvas* c : canvases()) drawTree(c->entity(), {c->scaleFactor(), 1.f, std::nullopt}, out);
  return out;
}

void UiSystem::render() {
  RenderSystem* rs = runtime_.findSystem<RenderSystem>();
  if (!rs || !rs->hasGpu()) return;
  Draw2D layer(rs->fonts());
  painter_.paint(buildDrawList(), layer);
  rs->drawOverlay(layer);
}

}  // namespace eng
