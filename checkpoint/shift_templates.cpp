/*
 * Builds the verdict display and the passing helicopter in code, out of entities, components and
 * generated meshes. registerShiftTemplates stores a builder for each under its template name, and
 * the runtime calls that builder to make an instance. The verdict builder wires labels, tag icon,
 * sounds and texts into the Verdict component, which does the showing; the helicopter builder adds
 * a Rotor component that spins the blades by itself.
 */
#include "checkpoint/shift_templates.h"

#include "checkpoint/lane_props.h"
#include "checkpoint/verdict.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"

namespace gw {
namespace {

constexpr float kTagFadeTime = 1;    // seconds for a landed tag to fade away
// 1440 / 360 is four turns a second.
constexpr float kRotorSpeed = 1440;  // degrees per second

// Turns the main rotor of a passing helicopter.
class Rotor : public eng::Component {
 public:
  // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 1/60 s
  // turns the rotor by 24 degrees.
  void onUpdate() override { transform().rotate({0, kRotorSpeed * time().deltaTime(), 0}); }
};

// Body, tail and skids of an olive transport helicopter, nose along +Z.
eng::MeshPtr helicopterBody() {
  using eng::meshes::box;
  const eng::Color olive{0.24f, 0.27f, 0.17f, 1}, dark{0.1f, 0.1f, 0.1f, 1}, glass{0.2f, 0.3f, 0.35f, 1};
  eng::MeshBuilder b;
  // The capsule is tipped 90 degrees about X so that its length runs along Z, the direction of
  // flight.
  b.add(*eng::meshes::capsule(1.3f, 6.5f, olive), eng::trs({0, 0, 0}, {90, 0, 0}));
  b.add(*eng::meshes::sphere(1.0f, glass), eng::trs({0, 0.35f, 2.6f}, {0, 0, 0}, {1.1f, 0.8f, 0.9f}));
  b.add(*box({0.5f, 0.6f, 6.5f}, olive), eng::trs({0, 0.4f, -5.5f}));
  b.add(*box({0.15f, 1.8f, 1.0f}, olive), eng::trs({0, 1.2f, -8.5f}));
  // One skid and its two struts per side, mirrored by the sign of x. A strut centred at -1.35 and
  // 0.9 tall reaches down to -1.8, the height of the skid.
  for (float side : {-1.f, 1.f}) {
    b.add(*box({0.15f, 0.15f, 4.5f}, dark), eng::trs({side * 1.1f, -1.8f, 0.3f}));
    b.add(*box({0.12f, 0.9f, 0.12f}, dark), eng::trs({side * 1.0f, -1.35f, 1.3f}));
    b.add(*box({0.12f, 0.9f, 0.12f}, dark), eng::trs({side * 1.0f, -1.35f, -0.9f}));
  }
  b.add(*eng::meshes::cylinder(0.25f, 0.6f, dark), eng::trs({0, 1.5f, 0}));
  return b.build();
}

eng::MeshPtr helicopterRotor() {
  const eng::Color blade{0.08f, 0.08f, 0.08f, 1};
  // Two crossed bars make four blades. Both are centred on the origin, so turning the entity spins
  // them about the hub.
  eng::MeshBuilder b;
  b.add(*eng::meshes::box({11, 0.06f, 0.35f}, blade));
  b.add(*eng::meshes::box({0.35f, 0.06f, 11}, blade));
  return b.build();
}

eng::Label& addLabel(eng::Runtime& rt, const char* name, eng::Entity& parent, eng::Vec2 pos, eng::Vec2 size,
                     float fontSize) {
  eng::RectTransform& rect = eng::uiElement(rt, name, parent);
  // Anchor and pivot are both the middle, so pos is the offset from the parent's centre.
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
  // The state length and the last key share one constant, so alpha reaches 0 just as the state
  // ends. Changing only one of them would cut the fade short or leave a pause.
  anim.addState("Fade", kTagFadeTime).clip.property("alpha", {{0, 1}, {kTagFadeTime, 0}}, false);
  anim.addTransition("Idle", "Fade").when("Fade", true);
  anim.setDefaultState("Idle");
  // The callback holds a Ref and tests it, so a late alpha update does nothing once the group is
  // gone.
  eng::Ref<eng::CanvasGroup> fading = &group;
  anim.bindProperty("alpha", [fading](float a) {
    if (fading) fading->setAlpha(a);
  });
  // Hidden as built; it has to be activated before it can be seen.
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
  // Heights and the vertical places follow the texts (Verdict stacks them); widths leave room for
  // the longest line of either language before it wraps.
  v.Verdict_Text = &addLabel(rt, "Word", root, {0, 0}, {1200, 160}, 110);
  eng::Label& info = addLabel(rt, "Info", root, {0, -120}, {1500, 70}, 44);
  v.VerdictInfo = info.entity().getComponent<eng::RectTransform>();
  // Starts hidden, unlike the word and number labels.
  info.entity().setActive(false);
  v.NumInfo = &addLabel(rt, "Num", root, {0, -200}, {300, 80}, 60);
  v.TagObj = &addTag(rt, root);
  // The judgement sound gets a source on its own child entity, apart from the one on the root, so
  // the two can play independently.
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
  root.addComponent<eng::MeshRenderer>(helicopterBody(), std::make_shared<eng::Material>());
  // A child entity of its own lets the rotor spin without turning the body, while still moving
  // along with it.
  eng::Entity& rotor = rt.createEntity("Rotor", &root);
  rotor.transform().setLocalPosition({0, 1.85f, 0});
  rotor.addComponent<eng::MeshRenderer>(helicopterRotor(), std::make_shared<eng::Material>());
  rotor.addComponent<Rotor>();
  eng::Entity& beacon = rt.createEntity("Beacon", &root);
  beacon.transform().setLocalPosition({0, -1.4f, 0});
  auto& red = beacon.addComponent<eng::Light>(eng::LightType::Point);
  red.color = {1, 0.1f, 0.05f, 1};
  red.intensity = 2;
  red.range = 15;
  auto& sound = root.addComponent<eng::AudioSource>();
  sound.clip = preset(rt, "helicopter");
  sound.loop = true;
  sound.playOnStart = true;
  sound.spatial = {1, 10, 400};
  return &root;
}

void registerShiftTemplates(eng::Runtime& rt, const ShiftTexts& texts) {
  // Copied, and captured by value below, because the builder runs after this function has returned
  // and texts may be gone by then.
  const VerdictTexts verdict = texts.verdict;
  rt.registerTemplate(kVerdictTemplate, [verdict](eng::Runtime& r) { return buildVerdictDisplay(r, verdict); });
  rt.registerTemplate(kHelicopterTemplate, [](eng::Runtime& r) { return buildHelicopter(r); });
}

}  // namespace gw
