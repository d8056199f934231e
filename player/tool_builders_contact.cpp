// The crowbar, the hammer and the medical injector.
#include "engine/audio/audio_system.h"
#include "player/contact_tools.h"
#include "player/tool_kit.h"
#include "player/tool_sounds.h"

namespace gw {

using eng::PartShape;
using toolkit::SwingKey;

namespace {

const eng::Color kSteel = eng::Color::rgb(150, 154, 160);
const eng::Color kDarkSteel = eng::Color::rgb(70, 72, 78);
const eng::Color kRedPaint = eng::Color::rgb(170, 30, 26);
const eng::Color kWood = eng::Color::rgb(140, 96, 54);
const eng::Color kRubber = eng::Color::rgb(30, 30, 32);
const eng::Color kWhite = eng::Color::rgb(225, 228, 230);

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
  toolsound::registerToolSounds();
  auto& audio = rt.system<eng::AudioSystem>();
  eng::AudioSource& aus = toolkit::toolSource(tool);
  eng::Animator& anim = toolkit::swingAnimator(tool, swing, std::move(events));
  T& t = tool.addComponent<T>();
  t.inv = rig.inv;
  t.hud = rig.hud;
  t.anim = &anim;
  t.aus = &aus;
  t.whoosh = audio.clips(toolsound::kSwing);
  if (hitSound) t.hits = audio.clips(hitSound);
  t.layers = toolHitMask(rt);
  return t;
}

}  // namespace

WeaponCrowbar& buildCrowbarTool(eng::Runtime& rt, const ToolRig& rig) {
  eng::Entity& tool = toolkit::toolEntity(rt, rig, "Crowbar");
  eng::Entity& model = addNode(rt, tool, "Model", toolkit::kHandPose);
  // A red-painted bar held near its foot, the hooked claw end up and forward.
  toolkit::addPieces(rt, model, "Bar",
                     {{PartShape::Cylinder, {0.022f, 0.5f, 0.022f}, {0, 0.12f, 0.08f}, {35, 0, 0}, kRedPaint},
                      {PartShape::Cylinder, {0.02f, 0.12f, 0.02f}, {0, 0.36f, 0.27f}, {95, 0, 0}, kRedPaint},
                      {PartShape::Box, {0.03f, 0.012f, 0.05f}, {0, 0.355f, 0.345f}, {110, 0, 0}, kSteel},
                      {PartShape::Box, {0.03f, 0.05f, 0.012f}, {0, -0.1f, -0.08f}, {35, 0, 0}, kSteel},
                      {PartShape::Cylinder, {0.03f, 0.12f, 0.03f}, {0, -0.02f, -0.02f}, {35, 0, 0}, kRubber}});
  auto& t = contactTool<WeaponCrowbar>(rt, rig, tool, kBlow, toolsound::kCrowbarHit, {{0.13f, "Whoosh"}});
  toolkit::finish(rt, tool);
  return t;
}

WeaponHammer& buildHammerTool(eng::Runtime& rt, const ToolRig& rig) {
  eng::Entity& tool = toolkit::toolEntity(rt, rig, "Hammer");
  eng::Entity& model = addNode(rt, tool, "Model", toolkit::kHandPose);
  // A sledge with a wooden handle, a steel head and a rubber grip.
  toolkit::addPieces(rt, model, "Hammer",
                     {{PartShape::Cylinder, {0.03f, 0.42f, 0.03f}, {0, 0.1f, 0.05f}, {25, 0, 0}, kWood},
                      {PartShape::Cylinder, {0.036f, 0.12f, 0.036f}, {0, -0.06f, -0.02f}, {25, 0, 0}, kRubber},
                      {PartShape::Box, {0.07f, 0.07f, 0.18f}, {0, 0.3f, 0.14f}, {25, 0, 0}, kDarkSteel},
                      {PartShape::Box, {0.075f, 0.075f, 0.02f}, {0, 0.34f, 0.22f}, {25, 0, 0}, kSteel}});
  auto& t = contactTool<WeaponHammer>(rt, rig, tool, kBlow, toolsound::kHammerHit);
  t.getmobile = rig.getmobile;
  toolkit::finish(rt, tool);
  return t;
}

WeaponMed& buildMedTool(eng::Runtime& rt, const ToolRig& rig) {
  eng::Entity& tool = toolkit::toolEntity(rt, rig, "MedTool");
  eng::Entity& model = addNode(rt, tool, "Model", toolkit::kHandPose);
  // An injector gun: a white barrel with a red cross band, a glowing vial, a steel needle.
  toolkit::addPieces(rt, model, "Injector",
                     {{PartShape::Cylinder, {0.05f, 0.2f, 0.05f}, {0, 0.03f, 0.1f}, {90, 0, 0}, kWhite},
                      {PartShape::Cylinder, {0.053f, 0.04f, 0.053f}, {0, 0.03f, 0.12f}, {90, 0, 0}, kRedPaint},
                      {PartShape::Box, {0.035f, 0.1f, 0.04f}, {0, -0.04f, 0.03f}, {-15, 0, 0}, kRubber},
                      {PartShape::Cylinder, {0.004f, 0.09f, 0.004f}, {0, 0.03f, 0.245f}, {90, 0, 0}, kSteel},
                      {PartShape::Box, {0.03f, 0.004f, 0.008f}, {0, 0.055f, 0.12f}, {}, kWhite}});
  toolkit::addPieceWith(rt, model, "Vial",
                        {PartShape::Cylinder, {0.028f, 0.07f, 0.028f}, {0, 0.07f, 0.06f}, {90, 0, 0}},
                        toolkit::glowMaterial(eng::Color::rgb(90, 230, 120), 1.2f));
  auto& t = contactTool<WeaponMed>(rt, rig, tool, kJab, toolsound::kMedInject, {{0.29f, "Hits"}});
  t.Clips = {rt.system<eng::AudioSystem>().clip(toolsound::kMedMiss)};
  t.canshoot = true;  // the injector is ready from the start
  toolkit::finish(rt, tool);
  return t;
}

}  // namespace gw
