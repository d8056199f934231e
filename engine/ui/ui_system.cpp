/*
 * Keeps the registered canvases, groups and event systems, and answers hit tests and draws by
 * walking each canvas's entity tree. Both walks start from the canvas rectangle and derive each
 * child's place from its parent's. Drawing goes parent first and canvases in sort order, while hit
 * testing runs in the reverse order, so what is drawn last is hit first. Registrations are weak in
 * effect: entries whose object is gone are skipped when read and swept out on the next removal.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/entity.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng {

namespace {

// A rectangle's place during a walk down the tree, known from its parent's.
struct Placed {
  Rect rect;      // own space
  UiMapping map;  // own space to canvas
  Rect canvasRect() const { return map.apply(rect); }
};

Placed rootPlace(const Canvas& c) { return {{Vec2(0), c.size()}, {}}; }

// Needs the parent's finished place, so the walks must go from the root downwards.
Placed placeIn(const RectTransform& r, const Placed& parent) {
  return {r.rectWithin(parent.rect), r.mappingWithin(parent.map, parent.rect)};
}

bool masks(const RectTransform& r) { return r.mask() && r.mask()->enabled(); }

// Returns the topmost graphic under p (canvas units) in this subtree, or null. An inactive entity,
// or an enabled group that does not block raycasts, hides its whole subtree; a mask does so only
// for points outside its box.
Graphic* hitTree(const RectTransform& rt, const Placed& here, Vec2 p) {
  const Entity& e = rt.entity();
  if (!e.activeInHierarchy()) return nullptr;
  if (const CanvasGroup* g = rt.group(); g && g->enabled() && !g->blocksRaycasts()) return nullptr;
  const Rect box = here.canvasRect();
  if (masks(rt) && !box.contains(p)) return nullptr;
  // Later siblings draw on top, and children over their parent, so they are tested first.
  const auto& kids = e.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (const RectTransform* r = (*it)->getComponent<RectTransform>())
      if (Graphic* hit = hitTree(*r, placeIn(*r, here), p)) return hit;
  Graphic* g = rt.graphic();
  // Hit tests ignore a turn: a turned graphic answers over its upright rectangle (round buttons that
  // spin keep the same area).
  return g && g->isActiveAndEnabled() && g->raycastTarget() && g->hitTest(p, here.map.upright(here.rect)) ? g : nullptr;
}

// Turns the quads from first on about the pivot (pixels).
void turnQuads(UiDrawList& out, size_t first, Vec2 pivot, float angle) {
  // Only the commands that one graphic just appended are touched, so quads of its parent and
  // siblings keep their own angles. Text commands are passed over.
  for (size_t i = first; i < out.cmds.size(); ++i) {
    UiDrawCmd& cmd = out.cmds[i];
    if (cmd.kind != UiDrawKind::Quad) continue;
    const Rect& r = cmd.rect;
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (int k = 0; k < 4; ++k) cmd.corners[k] = pivot + UiMapping::turn(corners[k] - pivot, angle);
    cmd.turned = true;
  }
}

// Handed down by value: a group's fade or a mask's clip reaches the descendants but never leaks to
// siblings.
struct DrawContext {
  float ppu;  // pixels per canvas unit
  float alpha;
  std::optional<Rect> clip;  // pixels
};

void drawTree(const RectTransform& rt, const Placed& here, DrawContext ctx, UiDrawList& out) {
  const Entity& e = rt.entity();
  if (!e.activeInHierarchy()) return;
  // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
  if (const CanvasGroup* g = rt.group(); g && g->enabled()) ctx.alpha *= g->alpha();
  // A fully faded subtree adds no commands, since no descendant can raise the alpha above zero
  // again.
  if (ctx.alpha <= 0) return;
  const UiMapping toPixels{Vec2(0), Vec2(ctx.ppu)};
  const Rect pixels = toPixels.apply(here.canvasRect());  // bounds, for clips and culling
  const Rect upright = toPixels.apply(here.map.upright(here.rect));
  // Nested masks intersect, so a child can only narrow the clip. This comes before the graphic is
  // drawn, so a mask also clips the graphic on its own entity.
  if (masks(rt)) ctx.clip = ctx.clip ? ctx.clip->intersect(pixels) : pixels;
  // Graphics wholly outside the clip (list entries scrolled away) are left out.
  const Graphic* g = rt.graphic();
  // Only this graphic is skipped, not its children, which may lie outside their parent's rectangle
  // and still be visible.
  if (g && g->isActiveAndEnabled() && (!ctx.clip || ctx.clip->overlaps(pixels))) {
    // Marks where this graphic's commands begin, so the turn and the clip below apply to them
    // alone.
    const size_t first = out.cmds.size();
    // A scaled rectangle scales what it draws too (text size, sliced borders), not only its box.
    g->draw(out, upright, ctx.ppu * here.map.scale.y, ctx.alpha);
    if (here.map.angle != 0) turnQuads(out, first, here.map.offset * ctx.ppu, here.map.angle);
    if (ctx.clip)
      for (size_t i = first; i < out.cmds.size(); ++i) {
        out.cmds[i].clipped = true;
        out.cmds[i].clip = *ctx.clip;
      }
  }
  for (const Entity* c : e.children())
    if (const RectTransform* r = c->getComponent<RectTransform>()) drawTree(*r, placeIn(*r, here), ctx, out);
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  Fonts& fonts = runtime.system<Fonts>();
  // Without a font metrics_ stays null, and metrics() answers from the approximate table.
  if (fonts.get()) metrics_ = std::make_shared<FontMetrics>(fonts);
}

void UiSystem::addGroup(CanvasGroup& group) {
  // A second registration of the same group is ignored.
  if (std::find(groups_.begin(), groups_.end(), &group) == groups_.end()) groups_.emplace_back(&group);
}

void UiSystem::removeGroup(CanvasGroup& group) {
  std::erase_if(groups_, [&](const Ref<CanvasGroup>& g) { return !g || g.get() == &group; });
}

bool UiSystem::anyGroupForbidsInteraction() const {
  // Looks at all groups in the runtime, wherever they sit, so it is a quick global test and not an
  // answer for one control.
  return std::any_of(groups_.begin(), groups_.end(),
                     [](const Ref<CanvasGroup>& g) { return g && g->enabled() && !g->interactable(); });
}

void UiSystem::addEventSystem(EventSystem& es) {
  if (std::find(eventSystems_.begin(), eventSystems_.end(), &es) == eventSystems_.end())
    eventSystems_.emplace_back(&es);
}

void UiSystem::removeEventSystem(EventSystem& es) {
  std::erase_if(eventSystems_, [&](const Ref<EventSystem>& e) { return !e || e.get() == &es; });
}

// Entries are appended, so the earliest registered one that is still live wins; null when there is
// none.
EventSystem* UiSystem::eventSystem() const {
  for (const auto& e : eventSystems_)
    if (e) return e.get();
  return nullptr;
}

std::shared_ptr<const Sprite> UiSystem::sharedSprite(std::string_view name,
                                                     const std::function<std::shared_ptr<Sprite>()>& make) {
  auto it = sprites_.find(name);
  // make runs only when the name is absent; later calls with another make get the first sprite.
  // The map holds it strongly, so it lives as long as this system and its cached texture does not
  // expire.
  if (it == sprites_.end()) it = sprites_.emplace(std::string(name), make()).first;
  return it->second;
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
  // The sort must be stable: canvases with equal sort order keep the order they were registered
  // in, and raycast relies on the same order reversed.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return out;
}

// The screen point is converted separately for each canvas, as each has its own scale. The first
// hit from the top canvas down ends the search.
UiHit UiSystem::raycast(Vec2 screen) const {
  const auto list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Graphic* g = hitTree((*it)->rectTransform(), rootPlace(**it), (*it)->screenToCanvas(screen)))
      return {&g->entity(), g, *it};
  return {};
}

UiDrawList UiSystem::buildDrawList() const {
  UiDrawList out;
  out.screen = runtime_.input().screenSize();
  // Every canvas starts with full alpha and no clip.
  for (Canvas* c : canvases()) drawTree(c->rectTransform(), rootPlace(*c), {c->scaleFactor(), 1.f, std::nullopt}, out);
  return out;
}

void UiSystem::render() {
  RenderSystem* rs = runtime_.findSystem<RenderSystem>();
  // Headless runs stop here, before any list is built.
  if (!rs || !rs->hasGpu()) return;
  Draw2D layer(rs->fonts());
  painter_.paint(buildDrawList(), layer);
  rs->drawOverlay(std::move(layer));
}

}  // namespace eng
