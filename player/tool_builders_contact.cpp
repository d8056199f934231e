// The crowbar, the hammer and the medical injector.
#include "engine/audio/audio_system.h"
#include "player/contact_tools.h"
#include "player/tool_kit.h"
#include "player/tool_sounds.h"

namespace gw {

using toolkit::SwingKey;

namespace {

// An overhead blow: drawn back, brought down through the aim, held, then back to rest.
const std::vector<SwingKey> kBlow = {
    {0, eng::Vec3(0), eng::Vec3(0)},
    {0.1f, {0.02f, 0.1f, -0.06f}, {-55, 0, 12}},
    {0.2f, {-0.08f, -0.04f, 0.16f}, {62, 0, -8}},
    {0.45f, {-0.08f, -0.05f, 0.16f}, {58, 0, -8}},
    {0.75f, eng::Vec3(0), eng::Vec3(0)},
};

// A prod forward with the needle, for the injector.
const std::vector<SwingKey> kJab = {
    {0, eng::Vec3(0), eng::Vec3(0)},
    {0.12f, {0, 0.02f, -0.05f}, {-8, 0, 0}},
    {0.3f, {-0.14f, 0.08f, 0.28f}, {4, -12, 0}},
    {0.55f, {-0.14f, 0.08f, 0.28f}, {4, -12, 0}},
    {1.03f, eng::Vec3(0), eng::Vec3(0)},
};

// Common set-up of a contact tool on its entity.
template <class T>
T& contactTool(eng::Runtime& rt, const ToolRig& rig, eng::Entity& tool, const std::vector<SwingKey>& swing,
               const char* hitSound, std::vector<eng::AnimEvent> events = {}) {
  auto& audio = rt.system<eng::AudioSystem>();
  eng::AudioSource& aus = toolkit::toolSource(tool);
  eng::Entity& model = toolkit::modelOf(rt, tool, "Model");
  eng::Animator& anim = toolkit::swingAnimator(tool, model, swing, std::move(events));
  T& t = tool.addComponent<T>();
  t.inv = rig.inv;
  t.hud = rig.hud;
  t.anim = &anim;
  t.aus = &aus;
  t.whoosh = audio.clips(toolsound::kSwing);
  t.hits = audio.clips(hitSound);
  t.layers = toolHitMask(rt);
  return t;
}

}  // namespace

WeaponCrowbar& attachCrowbar(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig) {
  return contactTool<WeaponCrowbar>(rt, rig, tool, kBlow, toolsound::kCrowbarHit, {{0.13f, "Whoosh"}});
}

WeaponHammer& attachHammer(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig) {
  auto& t = contactTool<WeaponHammer>(rt, rig, tool, kBlow, toolsound::kHammerHit);
  t.getmobile = rig.getmobile;
  return t;
}

WeaponMed& attachMed(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig) {
  auto& t = contactTool<WeaponMed>(rt, rig, tool, kJab, toolsound::kMedInject, {{0.29f, "Hits"}});
  t.Clips = {rt.system<eng::AudioSystem>().clip(toolsound::kMedMiss)};
  t.canshoot = true;  // the injector is ready from the start
  return t;
}

}  // namespace gw
