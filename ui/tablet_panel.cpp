/*
 * Builds the tablet's widget tree and hands the parts that TAB drives to its fields as they are
 * created. buildTablet goes from the full-screen root inwards: body, icon grid, information area,
 * camera screen, video panel, verdict buttons. The grid is left empty here, since TAB fills it
 * under Symptom_Root from the entries. The verdict buttons get no click action; they are returned
 * with the root and TAB so that the caller can attach one.
 */
#include "engine/core/entity.h"
#include "engine/render/procedural.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "ui/interface_texts.h"
#include "ui/panels.h"
#include "ui/tab.h"

namespace gw {
namespace {

namespace w = eng::widgets;
using eng::Vec2;

// The verdict colours serve twice: opaque on the button's face and, at alpha 0.35, in the stripes
// that slide over it.
const eng::Color kLiquidate{0.78f, 0.16f, 0.14f, 1};
const eng::Color kLetThrough{0.18f, 0.62f, 0.28f, 1};
const eng::Color kFrame{0.1f, 0.12f, 0.13f, 0.97f};

// Both anchors are the same point, so the element keeps its fixed size and pos is an offset from
// that point of the parent, with y upwards. Callers that measure from a corner set the matching
// pivot afterwards.
eng::RectTransform& place(eng::Runtime& rt, const char* name, eng::Entity& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  r.place(anchor, anchor, pos, size);
  return r;
}

// Stripes sliding under a panel; the RawImage shows a window of a repeating texture.
ScrollingTexture& stripes(eng::Runtime& rt, eng::Entity& parent, eng::Color a, eng::Color b, Vec2 tiles) {
  eng::RectTransform& r = eng::uiElement(rt, "Stripes", parent);
  r.stretch();
  auto& img = r.entity().addComponent<eng::RawImage>();
  eng::TexturePtr tex = eng::textures::stripes(64, a, b, 4);
  // The window in setUvRect spans several tiles and moves with the scroll, so it reaches outside 0
  // to 1; without Repeat the pattern would not continue there.
  tex->setWrap(eng::TextureWrap::Repeat);
  img.setTexture(eng::UiTexture::of(tex));
  // tiles counts repeats across the parent, so it should follow the parent's proportions: {6, 3.3}
  // on the 1800 by 1000 body gives tiles of 300 by about 303 units, nearly square.
  img.setUvRect({Vec2(0), tiles});
  // The stripes cover their whole parent and must not take pointer hits meant for the button
  // beneath them.
  img.setRaycastTarget(false);
  auto& scroll = r.entity().addComponent<ScrollingTexture>();
  scroll.image = &img;
  return scroll;
}

// A verdict button: coloured face, sliding glow, caption.
eng::Button& verdictButton(eng::Runtime& rt, eng::Entity& parent, const char* name, const TextPair& text,
                           LocalizationLanguage lang, eng::Color colour, Vec2 pos, OnButton::ButtonType type,
                           ScrollingTexture*& glow) {
  eng::RectTransform& r = place(rt, name, parent, {0.5f, 0}, pos, {420, 110});
  auto& face = r.entity().addComponent<eng::Image>();
  face.setSprite(eng::sprites::roundedRect(16));
  face.setColor(colour);
  auto& button = r.entity().addComponent<eng::Button>();
  button.setTargetGraphic(&face);
  eng::ColorBlock looks;
  looks.highlighted = {1.2f, 1.2f, 1.2f, 1};
  button.setColors(looks);
  eng::Color light = colour;
  light.a = 0.35f;
  // Handed back through the reference because each verdict button's OnButton is later linked to
  // the glows of both buttons.
  glow = &stripes(rt, r.entity(), light, {0, 0, 0, 0}, {3, 0.8f});
  glow->slowSpeed = {0.08f, 0};
  glow->fastSpeed = {0.9f, 0};
  eng::Label& caption = w::label(rt, r.entity(), "Text", text.in(lang), 40, eng::HAlign::Center);
  caption.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
  caption.rectTransform().stretch();
  auto& forward = r.entity().addComponent<OnButton>();
  forward.button_type = type;
  return button;
}

}  // namespace

// Takes over entries and returns the panel hidden. screen may be null, in which case the tablet's
// screen gets no texture here.
TabletPanel buildTablet(eng::Runtime& rt, eng::Entity& canvas, std::vector<Symptomps> entries,
                        eng::RenderTexturePtr screen, LocalizationLanguage lang) {
  TabletPanel out;
  eng::RectTransform& root = eng::uiElement(rt, "TabMenu", canvas);
  root.stretch();
  root.entity().setTag(kTabTag);
  root.entity().addComponent<eng::Image>().setColor({0.01f, 0.02f, 0.03f, 0.9f});
  out.root = &root.entity();
  auto& tab = root.entity().addComponent<TAB>();
  tab.lang = lang;
  tab.symptom = std::move(entries);
  tab.Texture_CameraPlayer = screen;
  tab.aus = &root.entity().addComponent<eng::AudioSource>();
  // The menu can open over the tablet and pauses the audio system; this source is exempt from that
  // pause.
  tab.aus->ignorePause = true;
  out.tab = &tab;

  // The tablet body with its sliding backdrop.
  eng::RectTransform& body = place(rt, "Tablet", root.entity(), {0.5f, 0.5f}, {0, 0}, {1800, 1000});
  body.entity().addComponent<eng::Image>().setSprite(eng::sprites::roundedRect(28));
  body.entity().getComponent<eng::Image>()->setColor(kFrame);
  tab.mov1 = &stripes(rt, body.entity(), {1, 1, 1, 0.025f}, {0, 0, 0, 0}, {6, 3.3f});
  tab.mov2 = &stripes(rt, body.entity(), {0.96f, 0.58f, 0.14f, 0.03f}, {0, 0, 0, 0}, {2, 1.1f});
  // Only this layer gets its own idle speed; mov1 keeps the default of ScrollingTexture, so the
  // two drift separately.
  tab.mov2->slowSpeed = {-0.03f, 0.01f};

  // The grid of icons on the left.
  eng::RectTransform& grid = place(rt, "Symptom_Root", body.entity(), {0, 1}, {60, -60}, {700, 640});
  grid.setPivot({0, 1});
  auto& layout = grid.entity().addComponent<eng::GridLayout>();
  // Four cells and three gaps fill the grid's width exactly: 4 * 160 + 3 * 20 = 700. Three rows
  // take 520 units and end 580 below the body's top, clear of the information area that starts at
  // 640, so 12 icons fit; change the cell size, the columns or the number of entries with this in
  // mind.
  layout.cellSize = {160, 160};
  layout.spacing = {20, 20};
  layout.columns = 4;
  tab.Symptom_Root = &grid.entity();

  // The information area under the grid.
  eng::RectTransform& info = place(rt, "Info", body.entity(), {0, 0}, {60, 60}, {700, 300});
  info.setPivot({0, 0});
  info.entity().addComponent<eng::Image>().setSprite(eng::sprites::roundedRect(16));
  info.entity().getComponent<eng::Image>()->setColor(w::kStyle.panel);
  eng::RectTransform& pic = place(rt, "Info_Image", info.entity(), {0, 1}, {20, -20}, {150, 150});
  pic.setPivot({0, 1});
  tab.Info_Image = &pic.entity().addComponent<eng::Image>();
  tab.nullsprite = eng::sprites::icon("warning");
  eng::Label& name = w::label(rt, info.entity(), "Info_Name", "", 38);
  // The text column starts at 190, which is the 20 margin, the 150 picture and a 20 gap; its width
  // of 490 leaves the same 20 margin on the right of the 700 wide area.
  name.rectTransform().place({0, 1}, {0, 1}, {190, -20}, {490, 60});
  name.setColor(w::kStyle.accent);
  tab.Info_Name = &name;
  eng::Label& text = w::label(rt, info.entity(), "Info_Description", "", 26);
  text.rectTransform().place({0, 1}, {0, 1}, {190, -86}, {490, 200});
  text.setAlignment(eng::HAlign::Left, eng::VAlign::Top);
  text.setWrap(true);
  tab.Info_Description = &text;

  // The screen with the visitor camera's picture on the right.
  eng::RectTransform& tv = place(rt, "Tv", body.entity(), {1, 1}, {-60, -60}, {960, 540});
  tv.setPivot({1, 1});
  tab.Tv = &tv.entity().addComponent<eng::RawImage>();
  if (screen) tab.Tv->setTexture(eng::UiTexture::of(screen));
  tab.Tv->setRaycastTarget(false);

  // The video panel over the screen: nothing opens it yet, only its close button works.
  eng::RectTransform& video = place(rt, "VideoInfo", tv.entity(), {0.5f, 0.5f}, {0, 0}, {960, 540});
  video.entity().addComponent<eng::Image>().setColor({0, 0, 0, 0.85f});
  eng::Button& closeVideo = w::button(rt, video.entity(), "CancelVideo", texts::kCloseVideo.in(lang));
  eng::rectTransformOf(closeVideo).place({1, 1}, {1, 1}, {-16, -16}, {200, 64});
  closeVideo.entity().addComponent<OnButton>().button_type = OnButton::ButtonType::CancelVideo;
  // The click handler keeps a Ref and tests it, so it does not rely on TAB still existing when the
  // click comes.
  eng::Ref<TAB> self = &tab;
  closeVideo.onClick().add([self] {
    if (self) self->CloseVideo();
  });
  video.entity().setActive(false);
  tab.VideoInfo = &video.entity();
  eng::Label& loading = w::label(rt, tv.entity(), "LoadIcon", texts::kLoading.in(lang), 34, eng::HAlign::Center);
  loading.rectTransform().stretch();
  loading.entity().setActive(false);
  tab.LoadIcon = &loading.entity();

  // The verdict buttons under the screen.
  ScrollingTexture* redGlow = nullptr;
  ScrollingTexture* greenGlow = nullptr;
  out.liquidate = &verdictButton(rt, body.entity(), "Licvid", texts::kLiquidate, lang, kLiquidate, {160, 140},
                                 OnButton::ButtonType::Licvid, redGlow);
  out.letThrough = &verdictButton(rt, body.entity(), "Skip", texts::kLetThrough, lang, kLetThrough, {640, 140},
                                  OnButton::ButtonType::Skip, greenGlow);
  // Both glows exist only once both buttons are built, hence this second pass. Every verdict
  // OnButton knows both glows and tells its own role by button_type.
  for (eng::Button* b : {out.liquidate, out.letThrough}) {
    auto* forward = b->entity().getComponent<OnButton>();
    forward->scroll_lickv = redGlow;
    forward->scroll_save = greenGlow;
  }
  root.entity().setActive(false);
  return out;
}

}  // namespace gw
