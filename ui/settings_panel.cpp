/*
 * Builds the settings screen over a given canvas and carries each change of a control through to
 * storage and effect. open() loads the stored settings into the panel's own copy, creates a row
 * for each setting and binds the control's change event to change(). There the edit is made on
 * that copy, which is then clamped, saved and applied, so the copy, the store and the running game
 * stay in step. The Back button leads to Close(), which takes the panel down and then runs the
 * caller's callback.
 */
#include "ui/settings_panel.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/entity.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "player/mobile.h"
#include "ui/interface_texts.h"

namespace gw {
namespace {

namespace w = eng::widgets;

constexpr float kWidth = 980;     // canvas units
constexpr float kRowHeight = 64;  // canvas units
constexpr float kLabelWidth = 440;
constexpr float kValueWidth = 110;

// The format must hold exactly one floating-point conversion, since v reaches snprintf as a
// double. "%.2f" turns 0.5 into "0.50"; a text beyond 31 characters is cut to fit the buffer.
std::string shown(float v, const char* format) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// One row: a label on the left and a control filling the rest.
eng::Entity& row(eng::Runtime& rt, eng::Entity& list, const char* name, const TextPair& text,
                 LocalizationLanguage lang) {
  eng::RectTransform& r = eng::uiElement(rt, name, list);
  r.setSizeDelta({0, kRowHeight});
  eng::Label& l = w::label(rt, r.entity(), "Label", text.in(lang), 30);
  l.setAlignment(eng::HAlign::Left, eng::VAlign::Middle);
  // Anchored to the row's left edge from bottom to top, so the zero height below means the full
  // height of the row while the width stays fixed.
  l.rectTransform().setAnchors({0, 0}, {0, 1});
  l.rectTransform().setPivot({0, 0.5f});
  l.rectTransform().setAnchoredPosition({0, 0});
  l.rectTransform().setSizeDelta({kLabelWidth, 0});
  return r.entity();
}

// A slider row showing its value beside it, as shownAs writes it.
eng::Slider& sliderRow(eng::Runtime& rt, eng::Entity& list, const char* name, const TextPair& text,
                       LocalizationLanguage lang, float min, float max, float value,
                       std::function<std::string(float)> shownAs) {
  eng::Entity& r = row(rt, list, name, text, lang);
  eng::Slider& s = w::slider(rt, r, "Slider");
  eng::rectTransformOf(s).setAnchors({0, 0}, {1, 1});
  eng::rectTransformOf(s).setPivot({0, 0.5f});
  eng::rectTransformOf(s).setAnchoredPosition({kLabelWidth + 16, 0});
  // The anchors span the row, so this size is relative to it. The width is the row's less 440 + 16
  // + 110 + 16 = 582, which leaves 318 units in a row of 900.
  eng::rectTransformOf(s).setSizeDelta({-(kLabelWidth + 16 + kValueWidth + 16), -16});
  s.setRange(min, max);
  // The silent set raises no change event, so the value label takes its first text straight from
  // shownAs(value).
  s.setValueWithoutNotify(value);
  eng::Label& v = w::label(rt, r, "Value", shownAs(value), 28, eng::HAlign::Right);
  v.setAlignment(eng::HAlign::Right, eng::VAlign::Middle);
  v.rectTransform().setAnchors({1, 0}, {1, 1});
  v.rectTransform().setPivot({1, 0.5f});
  v.rectTransform().setAnchoredPosition({0, 0});
  v.rectTransform().setSizeDelta({kValueWidth, 0});
  // The listener outlives this call, so it keeps a Ref that it tests before each use, and its own
  // copy of shownAs.
  eng::Ref<eng::Label> valueLabel = &v;
  s.onValueChanged().add([valueLabel, shownAs](float x) {
    if (valueLabel) valueLabel->setText(shownAs(x));
  });
  return s;
}

eng::Slider& sliderRow(eng::Runtime& rt, eng::Entity& list, const char* name, const TextPair& text,
                       LocalizationLanguage lang, float min, float max, float value, const char* format) {
  // Copied into a string so that the stored lambda does not depend on how long the caller's
  // pointer stays valid.
  const std::string fmt = format;
  return sliderRow(rt, list, name, text, lang, min, max, value, [fmt](float x) { return shown(x, fmt.c_str()); });
}

// How a 3D resolution step reads: "auto", "full" or the share of the screen in per cent.
std::string renderScaleShown(int step, LocalizationLanguage lang) {
  // Steps at or beyond either end read as that end: 0 and below as automatic, 16 and above as
  // full.
  if (step <= 0) return texts::kRenderScaleAuto.in(lang);
  if (step >= kRenderScaleSteps) return texts::kRenderScaleFull.in(lang);
  // Step 1 is 25 % and each further step adds 5: step 8 gives 25 + 5 * 7 = 60 %, step 15 gives 95
  // %.
  return shown(float(25 + 5 * (step - 1)), "%.0f%%");
}

// Does without row(), because the toggle carries its own text and fills the whole row.
eng::Toggle& toggleRow(eng::Runtime& rt, eng::Entity& list, const char* name, const TextPair& text,
                       LocalizationLanguage lang, bool on) {
  eng::RectTransform& r = eng::uiElement(rt, name, list);
  r.setSizeDelta({0, kRowHeight});
  eng::Toggle& t = w::toggle(rt, r.entity(), "Toggle", text.in(lang));
  eng::rectTransformOf(t).stretch();
  t.setIsOnWithoutNotify(on);
  return t;
}

}  // namespace

// The panel component belongs to the entity created here, so the returned reference is good only
// until Close() destroys that entity.
SettingsPanel& SettingsPanel::open(eng::Runtime& rt, eng::Entity& canvas, LocalizationLanguage lang,
                                   std::function<void()> onClose) {
  SettingsPanel* made = nullptr;
  // The lambda captures locals by reference and made is dereferenced right after, so it has to
  // have run by the time construct returns.
  rt.construct([&] {
    // A full-screen shade that also keeps clicks from reaching what lies under the panel.
    eng::RectTransform& shade = eng::uiElement(rt, "Settings", canvas);
    shade.stretch();
    shade.entity().addComponent<eng::Image>().setColor({0, 0, 0, 0.55f});
    shade.entity().setAsLastSibling();
    auto& panel = shade.entity().addComponent<SettingsPanel>();
    // Loaded before the rows are made, because they take their first values from it through s.
    panel.current = GameSettings::load(rt.prefs());
    panel.onClose = std::move(onClose);
    const GameSettings& s = panel.current;

    eng::Image& frame = w::panel(rt, shade.entity(), "Frame");
    frame.rectTransform().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 980});
    eng::Label& title = w::label(rt, frame.entity(), "Title", texts::kSettings.in(lang), 48, eng::HAlign::Center);
    title.rectTransform().place({0.5f, 1}, {0.5f, 1}, {0, -24}, {kWidth - 60, 70});
    eng::RectTransform& list = eng::uiElement(rt, "Rows", frame.entity());
    // The list hangs from the frame's top edge, 40 units in from each side. Its 730 units hold the
    // ten rows: 10 * 64 + 9 * 8 = 712. An eleventh would need 784, so adding a row means making
    // the list taller.
    list.setAnchors({0, 1}, {1, 1});
    list.setPivot({0.5f, 1});
    list.setAnchoredPosition({0, -110});
    list.setSizeDelta({-80, 730});
    auto& layout = list.entity().addComponent<eng::VerticalLayout>();
    layout.spacing = 8;
    eng::Entity& rows = list.entity();

    eng::Ref<SettingsPanel> self = &panel;
    // The pointer to member names the setting, so one lambda serves all the float fields. The
    // inner lambda may capture by reference because change() runs it before returning.
    auto bindSlider = [self](eng::Slider& sl, float GameSettings::*field) {
      sl.onValueChanged().add([self, field](float v) {
        if (self) self->change([&](GameSettings& g) { g.*field = v; });
      });
    };
    auto bindToggle = [self](eng::Toggle& t, bool GameSettings::*field) {
      t.onValueChanged().add([self, field](bool on) {
        if (self) self->change([&](GameSettings& g) { g.*field = on; });
      });
    };
    using G = GameSettings;
    panel.sensitivity = &sliderRow(rt, rows, "Sensitivity", texts::kSensitivity, lang, G::kMinSensitivity,
                                   G::kMaxSensitivity, s.sensitivity, "%.2f");
    bindSlider(*panel.sensitivity, &G::sensitivity);
    // The phone controls own the sensitivity: this slider is theirs while the panel is open.
    if (auto* mobile = rt.findComponent<Mobile>()) mobile->bindSlider(*panel.sensitivity);
    panel.masterVolume = &sliderRow(rt, rows, "Master", texts::kMasterVolume, lang, 0, 1, s.masterVolume, "%.2f");
    bindSlider(*panel.masterVolume, &G::masterVolume);
    panel.effectsVolume = &sliderRow(rt, rows, "Effects", texts::kEffectsVolume, lang, 0, 1, s.effectsVolume, "%.2f");
    bindSlider(*panel.effectsVolume, &G::effectsVolume);
    panel.voiceVolume = &sliderRow(rt, rows, "Voice", texts::kVoiceVolume, lang, 0, 1, s.voiceVolume, "%.2f");
    bindSlider(*panel.voiceVolume, &G::voiceVolume);
    panel.fieldOfView =
        &sliderRow(rt, rows, "FieldOfView", texts::kFieldOfView, lang, G::kMinFov, G::kMaxFov, s.fieldOfView, "%.0f");
    // Set before bindSlider, so an adjustment of the value made here meets no listener that would
    // store it.
    panel.fieldOfView->setWholeNumbers(true);
    bindSlider(*panel.fieldOfView, &G::fieldOfView);
    panel.invertLook = &toggleRow(rt, rows, "InvertLook", texts::kInvertLook, lang, s.invertLook);
    bindToggle(*panel.invertLook, &G::invertLook);
    panel.subtitleSize = &sliderRow(rt, rows, "SubtitleSize", texts::kSubtitleSize, lang, G::kMinSubtitle,
                                    G::kMaxSubtitle, s.subtitleSize, "%.2f");
    bindSlider(*panel.subtitleSize, &G::subtitleSize);
    panel.fullscreen = &toggleRow(rt, rows, "Fullscreen", texts::kFullscreen, lang, s.fullscreen);
    bindToggle(*panel.fullscreen, &G::fullscreen);
    panel.vsync = &toggleRow(rt, rows, "VSync", texts::kVSync, lang, s.vsync);
    bindToggle(*panel.vsync, &G::vsync);
    // The 3D resolution: the stored choice, or what the renderer does when nothing is stored yet.
    const auto& render = rt.system<eng::RenderSystem>();
    const int step = renderScaleStep(render.dynamicResolution(), render.resolutionScale());
    // The slider moves in steps, not in scales: 0 is automatic and 16 full resolution.
    panel.renderScale = &sliderRow(rt, rows, "RenderScale", texts::kRenderScale, lang, 0, kRenderScaleSteps,
                                   float(step), [lang](float x) { return renderScaleShown(int(x), lang); });
    panel.renderScale->setWholeNumbers(true);
    panel.renderScale->onValueChanged().add([self](float v) {
      // Rounded to the nearest step before the lookup; step 7 stands for the scale 0.25 + 6 * 0.05
      // = 0.55.
      if (self) self->change([&](GameSettings& g) { g.renderScale = renderScaleAtStep(int(std::lround(v))); });
    });

    panel.back = &w::button(rt, frame.entity(), "Back", texts::kBack.in(lang));
    eng::rectTransformOf(*panel.back).place({0.5f, 0}, {0.5f, 0}, {0, 30}, {360, 76});
    panel.back->onClick().add([self] {
      if (self) self->Close();
    });
    made = &panel;
  });
  return *made;
}

// Clamping comes before saving and applying, so a sensitivity edited to 3 is stored and used as 2.
// The controls are not written back here: code that calls this directly has to move the slider or
// toggle itself.
void SettingsPanel::change(const std::function<void(GameSettings&)>& edit) {
  edit(current);
  current = current.clamped();
  current.save(prefs());
  applySettings(runtime(), current);
}

// closing_ is set before anything else, so a second call, even one from within the callback,
// returns at once and onClose runs a single time. By then the panel is already inactive.
void SettingsPanel::Close() {
  if (closing_) return;
  closing_ = true;
  entity().setActive(false);
  entity().destroy();
  if (onClose) onClose();
}

}  // namespace gw
