// The scanner and the two pairs of goggles, the tools' hit mask, and attaching every tool by id.
#include "engine/anim/rig_part.h"
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/effects/see_through.h"
#include "engine/render/light.h"
#include "player/contact_tools.h"
#include "player/goggles_audio.h"
#include "player/tool_kit.h"
#include "player/tool_sounds.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_scanner.h"
#include "player/weapon_xray.h"

namespace gw {
namespace {

const eng::Vec3 kAtEyes{0, -0.01f, 0.05f};  // the goggles' stop, in the eyes' space (metres)
constexpr float kScanReach = 4.2f;          // metres from the eyes to the scan volume's centre: just past a
                                            // visitor at the inspection point, so its near side opens

bool bit(eng::Runtime& rt, const char* layer, uint32_t& out) {
  const int i = rt.layers().index(layer);
  if (i >= 0) out = 1u << i;
  return i >= 0;
}

// Where the goggles stop before the eyes, in the tool's space, and their turn there, seen from the
// main camera as the rig stands when it is built.
void eyesPose(eng::Runtime& rt, const eng::Entity& tool, eng::Vec3& position, eng::Quat& rotation) {
  eng::Camera* cam = eng::Camera::main(rt);
  if (!cam) return;
  position = tool.transform().inverseTransformPoint(cam->transform().transformPoint(kAtEyes));
  rotation = glm::inverse(tool.transform().rotation()) * cam->transform().rotation();
}

GogglesAudio& gogglesAudio(eng::Runtime& rt, eng::Entity& tool) {
  auto& sound = tool.addComponent<GogglesAudio>();
  sound.aus = &toolkit::toolSource(tool);
  sound.move = rt.system<eng::AudioSystem>().clip(toolsound::kGoggles);
  return sound;
}

eng::Entity& lightEntity(eng::Runtime& rt, eng::Entity& parent, const char* name, const eng::Vec3& pos,
                         const eng::Color& color, float intensity, float range) {
  eng::Entity& e = rt.createEntity(name, &parent);
  e.transform().setLocalPosition(pos);
  auto& light = e.addComponent<eng::Light>(eng::LightType::Point);
  light.color = color;
  light.intensity = intensity;
  light.range = range;
  e.setActive(false);
  return e;
}

}  // namespace

uint32_t toolHitMask(eng::Runtime& rt) {
  uint32_t mask = ~0u;
  for (const char* skip : {"Ignore Raycast", "Player", "Tool", "XRay", "Trigger"})
    if (uint32_t b = 0; bit(rt, skip, b)) mask &= ~b;
  return mask;
}

WeaponScanner& attachScanner(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig) {
  eng::Entity& model = toolkit::modelOf(rt, tool, "Model");
  // The beam: a faint glowing ray from the emitter with a cold spot light along it.
  eng::Entity& beam = rt.createEntity("LightBeam", &model);
  beam.transform().setLocalPosition({0, 0.02f, 0.15f});
  toolkit::addGlowPiece(rt, beam, "Ray", static_cast<int>(eng::PartShape::Cylinder), {0.05f, 3, 0.05f}, {0, 0, 1.5f},
                        {90, 0, 0}, toolkit::glowMaterial(eng::Color(0.45f, 0.9f, 1, 0.22f), 1.5f));
  auto& spot = beam.addComponent<eng::Light>(eng::LightType::Spot);
  spot.color = eng::Color(0.55f, 0.9f, 1, 1);
  spot.intensity = 2.5f;
  spot.range = 6;
  spot.spotAngle = 25;
  beam.setActive(false);

  // The scan volume, ahead of the eyes, registered with the see-through effect only while scanning.
  eng::Entity& cube = rt.createEntity("ScanCube", &tool);
  if (eng::Camera* cam = eng::Camera::main(rt))
    cube.transform().setPosition(cam->transform().transformPoint({0, 0, kScanReach}));
  auto& volume = cube.addComponent<eng::SeeThroughVolume>();
  volume.radius = 0.8f;
  volume.setEnabled(false);

  auto& aus = toolkit::toolSource(tool);
  aus.clip = rt.system<eng::AudioSystem>().clip(toolsound::kScannerHum);
  aus.loop = true;
  auto& s = tool.addComponent<WeaponScanner>();
  s.inv = rig.inv;
  s.hud = rig.hud;
  s.getmobile = rig.getmobile;
  s.ScanCube = &cube;
  s.scanmode = &volume;
  s.ScanDistance = 6;
  s.LightBeam = &beam;
  s.layers = toolHitMask(rt);
  s.Scan();
  toolkit::finish(tool);
  return s;
}

WeaponXray& attachXray(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig) {
  eng::Entity& b = toolkit::modelOf(rt, tool, "Binocular");
  eng::Camera* main = eng::Camera::main(rt);
  // The X-ray camera draws the survivors' insides over the world, through whatever stands between.
  if (rig.xrayCamera)
    if (auto* cam = rig.xrayCamera->getComponent<eng::Camera>()) {
      cam->clearMode = eng::ClearMode::DepthOnly;
      uint32_t xray = 0;
      cam->cullingMask = bit(rt, "XRay", xray) ? xray : 0u;
      if (main) {
        cam->fieldOfView = main->fieldOfView;
        cam->depth = main->depth + 0.5f;
      }
    }
  auto& x = tool.addComponent<WeaponXray>();
  x.inv = rig.inv;
  x.hud = rig.hud;
  x.getmobile = rig.getmobile;
  x.Binocular = &b;
  x.HandPosition = b.transform().localPosition();
  eyesPose(rt, tool, x.HeadPosition, x.HeadRotation);
  x.SecondCamera = rig.secondCamera;
  x.XrayCam = rig.xrayCamera;
  // A faint cold fill: the insides glow by themselves, the light only lifts the bones off the dark.
  x.XrayLight = &lightEntity(rt, tool, "XrayLight", {0, 0.3f, 0.2f}, eng::Color(0.5f, 0.7f, 1, 1), 0.4f, 6);
  uint32_t mask = main ? main->cullingMask : ~0u;
  for (const char* hidden : {"Tool", "XRay"})
    if (uint32_t h = 0; bit(rt, hidden, h)) mask &= ~h;
  x.XrayMask = mask;
  x.oldmask = main ? main->cullingMask : ~0u;

  auto& sound = gogglesAudio(rt, tool);
  sound.aus->clip = rt.system<eng::AudioSystem>().clip(toolsound::kXrayHum);
  sound.aus->loop = true;
  sound.loopWhileOn = true;
  eng::Ref<WeaponXray> ref = &x;
  sound.raised = [ref] { return ref && ref->tohead; };
  sound.viewOn = [ref] { return ref && ref->visionactive; };
  toolkit::finish(tool);
  return x;
}

WeaponNightVision& attachNightVision(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig) {
  eng::Entity& b = toolkit::modelOf(rt, tool, "Binocular");
  auto& nv = tool.addComponent<WeaponNightVision>();
  nv.inv = rig.inv;
  nv.hud = rig.hud;
  nv.Binocular = &b;
  nv.HandPosition = b.transform().localPosition();
  eyesPose(rt, tool, nv.HeadPosition, nv.HeadRotation);
  nv.vision = rig.vision;
  nv.SecondCamera = rig.secondCamera;
  nv.MainLight = rig.mainLight;
  // The substitute light: dim and wide, enough for the amplifier to draw the yard.
  nv.TempLight = &lightEntity(rt, tool, "TempLight", {0, 0.2f, 0}, eng::Color(0.8f, 1, 0.85f, 1), 1.2f, 30);

  auto& sound = gogglesAudio(rt, tool);
  sound.viewStart = rt.system<eng::AudioSystem>().clip(toolsound::kNightVision);
  eng::Ref<WeaponNightVision> ref = &nv;
  sound.raised = [ref] { return ref && ref->tohead; };
  sound.viewOn = [ref] { return ref && ref->visionactive; };
  toolkit::finish(tool);
  return nv;
}

void attachTools(eng::Runtime& rt, const std::map<std::string, eng::Entity*>& tools, const ToolRig& rig) {
  for (const auto& [id, tool] : tools) {
    if (!tool) continue;
    if (id == "Scanner")
      attachScanner(rt, *tool, rig);
    else if (id == "Xray")
      attachXray(rt, *tool, rig);
    else if (id == "NightVision")
      attachNightVision(rt, *tool, rig);
    else if (id == "Crowbar")
      attachCrowbar(rt, *tool, rig);
    else if (id == "Hammer")
      attachHammer(rt, *tool, rig);
    else if (id == "Med")
      attachMed(rt, *tool, rig);
  }
}

}  // namespace gw
