#include "checkpoint/shift_templates.h"

#include "checkpoint/lane_props.h"
#include "checkpoint/verdict.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/ui.h"

namespace gw {
namespace {

constexpr float kTagFadeTime = 1;  // seconds for a landed tag to fade away

eng::Label& addLabel(eng::Runtime& rt, const char* name, eng::Entity& parent, eng::Vec2 pos, eng::Vec2 size,
                     float fontSize) {
  eng::RectTransform& rect = eng::uiElement(rt, name, parent);
  rect.place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto& label = rect.entity().addComponent<eng::Label>();
  label.setFontSize(fontSize);
  label.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
  return label;
}

eng::ClipHandle preset(eng::Runtime& rt, const char* name) { return rt.system<eng::AudioSystem>().clip(name); }

// The tag icon: shown at its start, flown to the panel, then faded out by its "Fade" state.
eng::RectTransform& addTag(eng::Runtime& rt, eng::Entity& parent) {
  eng::RectTransform& rect = eng::uiElement(rt, "Tag", parent);
  rect.place({0.5f, 0.5f}, {0.5f, 0.5f}, Verdict::kTagStart, {90, 90});
  eng::Entity& e = rect.entity();
  e.addComponent<eng::Image>().setColor({0.95f, 0.8f, 0.2f, 1});
  auto& group = e.addComponent<eng::CanvasGroup>();
  auto& anim = e.addComponent<eng::Animator>();
  anim.addState("Idle", 1, true);
  anim.addState("Fade", kTagFadeTime).clip.property("alpha", {{0, 1}, {kTagFadeTime, 0}}, false);
  anim.addTransition("Idle", "Fade").when("Fade", true);
  anim.setDefaultState("Idle");
  eng::Ref<eng::CanvasGroup> fading = &group;
  anim.bindProperty("alpha", [fading](float a) {
    if (fading) fading->setAlpha(a);
  });
  e.setActive(false);
  return rect;
}

}  // namespace

eng::Entity* buildVerdictDisplay(eng::Runtime& rt, const VerdictTexts& texts) {
  eng::Entity& root = rt.createEntity("Verdict");
  root.addComponent<eng::RectTransform>().setSizeDelta({1200, 400});
  auto& own = root.addComponent<eng::AudioSource>();
  auto& v = root.addComponent<Verdict>();
  applyTexts(texts, v);
  v.aus = &own;
  v.Verdict_Text = &addLabel(rt, "Word", root, {0, 0}, {1000, 160}, 110);
  eng::Label& info = addLabel(rt, "Info", root, {0, -120}, {1400, 70}, 44);
  v.VerdictInfo = info.entity().getComponent<eng::RectTransform>();
  info.entity().setActive(false);
  v.NumInfo = &addLabel(rt, "Num", root, {0, -200}, {300, 80}, 60);
  v.TagObj = &addTag(rt, root);
  eng::Entity& judged = rt.createEntity("Judgement", &root);
  v.verdictedaus = &judged.addComponent<eng::AudioSource>();
  v.typewriter = preset(rt, "typewriter");
  v.EndClip = preset(rt, "ui_click");
  v.Right = preset(rt, "verdict_right");
  v.Fail = preset(rt, "verdict_wrong");
  return &root;
}

eng::Entity* buildHelicopter(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity("Helicopter");
  root.addComponent<Helicopter>();
  auto& rotor = root.addComponent<eng::AudioSource>();
  rotor.clip = preset(rt, "helicopter");
  rotor.loop = true;
  rotor.playOnStart = true;
  rotor.spatial = {1, 10, 400};
  return &root;
}

void registerShiftTemplates(eng::Runtime& rt, const ShiftTexts& texts) {
  const VerdictTexts verdict = texts.verdict;
  rt.registerTemplate(kVerdictTemplate, [verdict](eng::Runtime& r) { return buildVerdictDisplay(r, verdict); });
  rt.registerTemplate(kHelicopterTemplate, [](eng::Runtime& r) { return buildHelicopter(r); });
}

}  // namespace gw
