// The UI part of the Sandbox: a panel of every control (a night-vision toggle, a fade button, a see-through slider,
// a list of 30 entries, a fading group, Russian text, a model rendered into a texture) and the world
// effects (a highlighted crate behind a wall, a see-through wall, fire and sparks, a path line on the
// ground, an off-screen marker and a fade in from black).
#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/render/effects/effects.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "scenes/sandbox/demos.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Breathes a group's alpha in and out, in unscaled time so it keeps going while paused.
class Pulse : public eng::Component {
 public:
  // Keeps a plain pointer without owning the group, so the group must live at least as long as
  // this component.
  explicit Pulse(eng::CanvasGroup& group) : group_(&group) {}
  void onUpdate() override {
    // The alpha stays between 0.55 - 0.45 = 0.1 and 0.55 + 0.45 = 1, so the group never vanishes.
    // At 2.2 radians a second one breath takes about 2 * 3.14 / 2.2 = 2.86 seconds.
    group_->setAlpha(0.55f + 0.45f * static_cast<float>(std::sin(time().unscaledTime() * 2.2)));
  }

 private:
  eng::CanvasGroup* group_;
};

// Fades the screen out and, once it is black, back in.
class FadeBounce : public eng::Component {
 public:
  explicit FadeBounce(eng::ScreenFade& fade) : fade_(&fade) {}
  // Starts only the way out; onUpdate watches for black and starts the way back.
  void start() {
    fade_->fadeOut(0.35f);
    bouncing_ = true;
  }
  void onUpdate() override {
    // All three tests matter: the flag limits this to fades begun by start(), leaving the scene's
    // opening fade alone, and the other two wait until the fade has finished at full black.
    // Clearing the flag makes fadeIn run once per bounce instead of on every update.
    if (bouncing_ && !fade_->fading() && fade_->amount() >= 1) {
      fade_->fadeIn(0.5f);
      bouncing_ = false;
    }
  }

 private:
  eng::ScreenFade* fade_;
  bool bouncing_ = false;
};

// The result of the lookup is dereferenced unchecked, so call this only for components whose
// entity has a RectTransform.
eng::RectTransform& rectOf(eng::Component& c) { return *c.entity().getComponent<eng::RectTransform>(); }

// Carries the runtime and the demo's root entity through the builders, so that what prop() makes
// hangs under that one root.
struct World {
  eng::Runtime& rt;
  eng::Entity& root;

  eng::Entity& prop(const char* name, eng::MeshPtr mesh, eng::MaterialPtr material, Vec3 position) {
    eng::Entity& e = rt.createEntity(name, &root);
    e.transform().setPosition(position);
    e.addComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    return e;
  }
};

// A crate hidden behind a wall that shows through it, and a wall that opens around a scan volume.
eng::Highlight& buildHiddenCrate(World& w) {
  auto wallPaint = eng::makeMaterial(Color::rgb(120, 118, 110), eng::textures::grime(64, 0.6f, 21));
  // In both boxes y is half the height, 0.8 for 1.6 and 0.35 for 0.7, so a box centred on its
  // position stands on y = 0. The wall ends at z = -1.4 + 0.125 = -1.275 and the crate begins at
  // -0.6 - 0.35 = -0.95, so they don't touch, and the wall hides the crate from lower z.
  w.prop("Wall", eng::meshes::box({1.8f, 1.6f, 0.25f}), wallPaint, {1.5f, 0.8f, -1.4f});
  eng::Entity& crate = w.prop("Hidden Crate", eng::meshes::box({0.7f, 0.7f, 0.7f}),
                              eng::makeMaterial(Color::rgb(150, 105, 60)), {1.5f, 0.35f, -0.6f});
  auto& highlight = crate.addComponent<eng::Highlight>();
  // Agrees with the slider value and the "100%" caption that buildPanel starts with; change the
  // three together.
  highlight.setSeeThrough(1);

  auto scanWall = eng::makeMaterial(Color::rgb(90, 100, 110));
  // The strength is set on this wall's own material; the first wall's paint is a separate material
  // and is not given it.
  scanWall->setFloat(eng::SeeThroughVolume::kStrengthProperty, 1);
  w.prop("Scanned Wall", eng::meshes::box({1.6f, 1.8f, 0.2f}), scanWall, {-1.6f, 0.9f, -3.6f});
  auto glow = eng::makeMaterial(Color::rgb(220, 40, 30));
  glow->emission = {0.6f, 0.05f, 0.02f, 1};
  eng::Entity& organ = w.prop("Scanned Organ", eng::meshes::sphere(0.35f), glow, {-1.6f, 0.9f, -2.9f});
  auto& volume = organ.addComponent<eng::SeeThroughVolume>();
  // The wall's centre plane is 3.6 - 2.9 = 0.7 from the organ, so a radius of 1 reaches through
  // the wall, whose far side is 0.8 away.
  volume.radius = 1;
  volume.cameraDistance = 12;
  volume.minOpacity = 0.4f;
  return highlight;
}

eng::ScreenFade& buildWorldEffects(World& w) {
  // Must come before instantiate, which asks for "Fire" by name.
  eng::registerParticleTemplates(w.rt);
  w.rt.instantiate("Fire", {-1.9f, 0.05f, 0.4f}, eng::Quat{1, 0, 0, 0}, &w.root);
  eng::Entity& sparks = w.rt.createEntity("Spark Source", &w.root);
  // Same x and z as the first wall and 0.05 above its top at 1.6; move the two together.
  sparks.transform().setPosition({1.5f, 1.65f, -1.4f});
  auto& emitter = sparks.addComponent<eng::ParticleEmitter>();
  // The preset replaces the whole settings value, so the changes below have to follow it or they
  // would be lost.
  emitter.settings = eng::particles::sparks();
  emitter.settings.loop = true;
  emitter.settings.duration = 1.3f;
  emitter.settings.sizeStart = 0.12f;

  auto& path = w.rt.createEntity("Route", &w.root).addComponent<eng::PathLine>();
  path.width = 0.3f;
  path.color = {0.3f, 0.85f, 1, 0.55f};
  path.setPoints({{0.2f, 0, -8.5f}, {0.1f, 0, -6}, {-0.9f, 0, -1}, {-0.6f, 0, 4}, {0, 0, 11.5f}});

  eng::Entity& marker = w.rt.createEntity("Off-screen Target", &w.root);
  marker.transform().setPosition({-30, 1, -2});
  marker.addComponent<eng::OffScreenIndicator>();

  auto& fade = w.rt.createEntity("Fade", &w.root).addComponent<eng::ScreenFade>();
  // Black is set first so that the fade in starts from 1; the same fade is then returned for the
  // panel's button to use.
  fade.setAmount(1);
  fade.fadeIn(0.6f);
  return fade;
}

// A figure photographed into a texture on a stage of its own: the panel's model icon.
eng::RenderTexturePtr buildIcon(eng::Runtime& rt) {
  eng::MeshBuilder figure;
  figure.add(*eng::meshes::capsule(0.35f, 1.2f, Color::rgb(90, 160, 110)));
  // The box spans z from -0.4 to -0.2, so it stands 0.05 out of the capsule's 0.35 radius instead
  // of being buried in it.
  figure.add(*eng::meshes::box({0.5f, 0.16f, 0.2f}, Color::rgb(30, 30, 35)), eng::trs({0, 0.35f, -0.3f}));
  eng::IconShot shot{figure.build(), {eng::makeMaterial({1, 1, 1, 1})}};
  // The same 256 by 192 as the picture's rectangle in buildIconPanel, so one texel falls on one
  // canvas unit and the figure isn't stretched.
  shot.width = 256;
  shot.height = 192;
  shot.background = {0.1f, 0.12f, 0.14f, 1};
  shot.eulerAngles = {-10, 0, 0};
  shot.live = true;
  return rt.system<eng::IconStudio>().shoot(shot);
}

// Stacks controls from the top down: each call to row() uses up the next free line, so the order
// of the calls is the order on screen.
struct Panel {
  eng::Runtime& rt;
  eng::Entity& root;
  float y = -24;  // next free line from the top, canvas units

  template <class C>
  C& row(C& c, float height, float width = 500) {
    // Anchored to the top centre, so going down makes y more negative. The title is placed at -24
    // with height 56, and the next row starts at -24 - (56 + 18) = -98.
    rectOf(c).place({0.5f, 1}, {0.5f, 1}, {0, y}, {width, height});
    y -= height + 18;
    return c;
  }
};

void buildPanel(eng::Runtime& rt, eng::Entity& canvas, eng::NightVision& goggles, eng::Highlight& crate,
                eng::ScreenFade& fade) {
  namespace w = eng::widgets;
  eng::Image& frame = w::panel(rt, canvas, "Demo Panel");
  // The default row width of 500 leaves 30 on each side. The eight rows below take 778 plus gaps
  // of 18 and end at -928, so 72 of the 1000 units remain at the bottom; a taller row has to fit
  // into that.
  rectOf(frame).place({1, 1}, {1, 1}, {-36, -36}, {560, 1000});
  Panel p{rt, frame.entity()};

  auto& title = p.row(w::label(rt, p.root, "Title", "ENGINE UI", 46, eng::HAlign::Center), 56);
  title.setFont(eng::Fonts::kTypewriter);
  title.setColor(w::kStyle.accent);
  p.row(w::label(rt, p.root, "Russian", "Страж ворот: проверка интерфейса", 28, eng::HAlign::Center), 40);

  eng::Toggle& toggle = p.row(w::toggle(rt, p.root, "Night Vision Toggle", "Night vision / Ночное видение"), 56);
  // Relies on the toggle having a child named "Text" that carries a Label.
  toggle.entity().find("Text")->getComponent<eng::Label>()->setFontSize(26);
  // This and the callbacks below capture components by reference, so those components must outlive
  // the controls.
  toggle.onValueChanged().add([&goggles](bool on) { goggles.setOn(on); });

  eng::Button& fadeButton = p.row(w::button(rt, p.root, "Fade Button", "Fade to black / Затемнение"), 72);
  // The bounce sits on the button's own entity, where its onUpdate can finish what the click
  // starts.
  auto& bounce = fadeButton.entity().addComponent<FadeBounce>(fade);
  fadeButton.onClick().add([&bounce] { bounce.start(); });

  eng::Label& sliderText = p.row(w::label(rt, p.root, "See-through Caption", "See-through: 100%", 26), 34);
  eng::Slider& slider = p.row(w::slider(rt, p.root, "See-through Slider"), 40, 460);
  slider.setValueWithoutNotify(1);
  slider.onValueChanged().add([&crate, &sliderText](float v) {
    crate.setSeeThrough(v);
    // Rounds instead of cutting off: 0.456 shows as 46%, where a plain cast would give 45%.
    sliderText.setText("See-through: " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  });

  eng::ScrollRect& list = p.row(w::scrollList(rt, p.root, "Entries"), 390, 500);
  // Thirty entries of 56 are at least 1680 units tall against a 390 unit view, so the list has
  // something to scroll.
  for (int i = 1; i <= 30; ++i) {
    eng::Button& item = w::button(rt, w::listContent(list), "Entry " + std::to_string(i),
                                  "Entry " + std::to_string(i) + " / Запись " + std::to_string(i));
    rectOf(item).setSizeDelta({0, 56});
  }

  eng::Image& group = p.row(w::panel(rt, p.root, "Fading Group", w::kStyle.control), 90);
  // The group has to exist before Pulse, which takes a reference to it.
  auto& fader = group.entity().addComponent<eng::CanvasGroup>();
  group.entity().addComponent<Pulse>(fader);
  w::label(rt, group.entity(), "Text", "A fading group / Мерцающая группа", 28, eng::HAlign::Center)
      .rectTransform()
      .stretch();
}

void buildIconPanel(eng::Runtime& rt, eng::Entity& canvas, eng::RenderTexturePtr picture) {
  namespace w = eng::widgets;
  eng::Image& frame = w::panel(rt, canvas, "Icon Panel");
  rectOf(frame).place({0, 1}, {0, 1}, {36, -36}, {300, 290});
  eng::RectTransform& shot = rt.createEntity("Model Picture", &frame.entity()).addComponent<eng::RectTransform>();
  // The picture ends 16 + 192 = 208 below the top of the 290 unit frame; the caption, 66 tall and
  // 10 above the bottom, begins at 214, which leaves 6 between them.
  shot.place({0.5f, 1}, {0.5f, 1}, {0, -16}, {256, 192});
  shot.entity().addComponent<eng::RawImage>().setTexture(eng::UiTexture::of(std::move(picture)));
  auto& caption = w::label(rt, frame.entity(), "Caption", "Render texture\nТекстура камеры", 24, eng::HAlign::Center);
  caption.rectTransform().place({0.5f, 0}, {0.5f, 0}, {0, 10}, {280, 66});
}

}  // namespace

// Builds the world objects first because the panel's callbacks need the crate's highlight, the
// fade and the goggles. The canvas and the event system are created without the demo's root as
// parent.
void buildUiDemo(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity("UI Demo");
  World world{rt, root};
  eng::Highlight& crate = buildHiddenCrate(world);
  eng::ScreenFade& fade = buildWorldEffects(world);
  eng::RenderTexturePtr picture = buildIcon(rt);
  auto& goggles = rt.createEntity("Night Vision", &root).addComponent<eng::NightVision>();

  eng::Entity& canvas = rt.createEntity("Canvas");
  canvas.addComponent<eng::Canvas>();
  rt.createEntity("EventSystem").addComponent<eng::EventSystem>();
  buildPanel(rt, canvas, goggles, crate, fade);
  buildIconPanel(rt, canvas, std::move(picture));
}

}  // namespace scenes
