// The scanner and the two pairs of goggles, and the mask of the tools' hit ray.
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/effects/see_through.h"
#include "engine/render/light.h"
#include "player/goggles_audio.h"
#include "player/tool_kit.h"
#include "player/tool_sounds.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_scanner.h"
#include "player/weapon_xray.h"

namespace gw {

using eng::PartShape;

namespace {

const eng::Color kCasing = eng::Color::rgb(48, 52, 56);
const eng::Color kOlive = eng::Color::rgb(62, 72, 44);
const eng::Color kRubber = eng::Color::rgb(26, 26, 28);
const eng::Color kYellow = eng::Color::rgb(220, 180, 40);

// Goggles out of the way in the lower right, and their stop just in front of the eyes.
const eng::Vec3 kGogglesInHand{0.16f, -0.24f, 0.42f};
const eng::Vec3 kGogglesAtEyes{0, -0.01f, 0.05f};
constexpr float kScanReach = 1.6f;  // metres from the eyes to the scan volume's centre

// A pair of goggles: a housing, two lenses of lensColour and a strap.
eng::Entity& goggles(eng::Runtime& rt, eng::Entity& tool, const eng::Color& housing, const eng::Color& lensColour,
                     float tube) {
  eng::Entity& b = addNode(rt, tool, "Binocular", kGogglesInHand);
  toolkit::addPieces(rt, b, "Housing",
                     {{PartShape::Box, {0.15f, 0.05f, 0.05f}, {0, 0, -0.01f}, {}, housing},
                      {PartShape::Cylinder, {0.05f, tube, 0.05f}, {-0.036f, 0, tube / 2}, {90, 0, 0}, housing},
                      {PartShape::Cylinder, {0.05f, tube, 0.05f}, {0.036f, 0, tube / 2}, {90, 0, 0}, housing},
                      {PartShape::Box, {0.17f, 0.018f, 0.01f}, {0, 0, -0.04f}, {}, kRubber}});
  auto lens = toolkit::glowMaterial(lensColour, 1.4f);
  for (int side : {-1, 1})
    toolkit::addPieceWith(rt, b, side < 0 ? "Lens_L" : "Lens_R",
                          {PartShape::Cylinder, {0.04f, 0.006f, 0.04f}, {0.036f * side, 0, tube + 0.002f}, {90, 0, 0}},
                          lens);
  return b;
}

GogglesAudio& gogglesAudio(eng::Runtime& rt, eng::Entity& tool) {
  toolsound::registerToolSounds();
  auto& audio = rt.system<eng::AudioSystem>();
  auto& sound = tool.addComponent<GogglesAudio>();
  sound.aus = &toolkit::toolSource(tool);
  sound.move = audio.clip(toolsound::kGoggles);
  return sound;
}

}  // namespace

uint32_t toolHitMask(eng::Runtime& rt) {
  uint32_t mask = ~0u;
  for (const char* skip : {"Ignore Raycast", "Player", "Tool", "XRay", "Trigger"})
    if (int layer = rt.layers().index(skip); layer >= 0) mask &= ~(1u << layer);
  return mask;
}

WeaponScanner& buildScannerTool(eng::Runtime& rt, const ToolRig& rig) {
  toolsound::registerToolSounds();
  eng::Entity& tool = toolkit::toolEntity(rt, rig, "Scanner");
  eng::Entity& model = addNode(rt, tool, "Model", toolkit::kHandPose);
  // A hand scanner: pistol grip, a yellow-striped body, a read-out and the emitter lens.
  toolkit::addPieces(rt, model, "Body",
                     {{PartShape::Box, {0.04f, 0.11f, 0.05f}, {0, -0.06f, 0}, {-15, 0, 0}, kRubber},
                      {PartShape::Box, {0.07f, 0.065f, 0.17f}, {0, 0.02f, 0.04f}, {}, kCasing},
                      {PartShape::Box, {0.072f, 0.012f, 0.17f}, {0, 0.045f, 0.04f}, {}, kYellow},
                      {PartShape::Cylinder, {0.06f, 0.03f, 0.06f}, {0, 0.02f, 0.135f}, {90, 0, 0}, kCasing}});
  toolkit::addPieceWith(rt, model, "Screen", {PartShape::Box, {0.05f, 0.004f, 0.05f}, {0, 0.056f, -0.01f}, {-20, 0, 0}},
                        toolkit::glowMaterial(eng::Color::rgb(60, 220, 120), 1.5f));
  eng::Entity& beam = addNode(rt, model, "LightBeam", {0, 0.02f, 0.15f});
  toolkit::addPieceWith(rt, beam, "Ray", {PartShape::Cylinder, {0.05f, 3, 0.05f}, {0, 0, 1.5f}, {90, 0, 0}},
                        toolkit::glowMaterial(eng::Color(0.45f, 0.9f, 1, 0.22f), 1.5f));
  auto& spot = beam.addComponent<eng::Light>(eng::LightType::Spot);
  spot.color = eng::Color(0.55f, 0.9f, 1, 1);
  spot.intensity = 2.5f;
  spot.range = 6;
  spot.spotAngle = 25;
  beam.setActive(false);

  eng::Entity& cube = addNode(rt, tool, "ScanCube", {0, 0, kScanReach});
  auto& volume = cube.addComponent<eng::SeeThroughVolume>();
  volume.radius = 0.6f;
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
  toolkit::finish(rt, tool);
  return s;
}

WeaponXray& buildXrayTool(eng::Runtime& rt, const ToolRig& rig) {
  eng::Entity& tool = toolkit::toolEntity(rt, rig, "Xray");
  eng::Entity& b = goggles(rt, tool, kCasing, eng::Color::rgb(110, 170, 255), 0.05f);

  eng::Entity& camEntity = addNode(rt, tool, "XrayCam", eng::Vec3(0));
  auto& cam = camEntity.addComponent<eng::Camera>();
  eng::Camera* main = eng::Camera::main(rt);
  cam.depth = 1;
  cam.clearMode = eng::ClearMode::DepthOnly;
  const int xray = rt.layers().index("XRay");
  cam.cullingMask = xray >= 0 ? 1u << xray : 0u;
  if (main) {
    cam.fieldOfView = main->fieldOfView;
    cam.nearClip = main->nearClip;
    cam.farClip = main->farClip;
  }
  camEntity.setActive(false);

  eng::Entity& lightEntity = addNode(rt, tool, "XrayLight", {0, 0.3f, 0.2f});
  auto& light = lightEntity.addComponent<eng::Light>(eng::LightType::Point);
  light.color = eng::Color(0.6f, 0.8f, 1, 1);
  light.intensity = 2;
  light.range = 8;
  lightEntity.setActive(false);

  auto& x = tool.addComponent<WeaponXray>();
  x.inv = rig.inv;
  x.hud = rig.hud;
  x.getmobile = rig.getmobile;
  x.Binocular = &b;
  x.HandPosition = kGogglesInHand;
  x.HeadPosition = kGogglesAtEyes;
  x.SecondCamera = rig.secondCamera;
  x.XrayCam = &camEntity;
  x.XrayLight = &lightEntity;
  // The insides are drawn by the X-ray camera over the world; the hands are put away.
  uint32_t mask = main ? main->cullingMask : ~0u;
  for (const char* hidden : {"Tool", "XRay"})
    if (int layer = rt.layers().index(hidden); layer >= 0) mask &= ~(1u << layer);
  x.XrayMask = mask;
  x.oldmask = main ? main->cullingMask : ~0u;

  auto& sound = gogglesAudio(rt, tool);
  sound.aus->clip = rt.system<eng::AudioSystem>().clip(toolsound::kXrayHum);
  sound.aus->loop = true;
  sound.loopWhileOn = true;
  eng::Ref<WeaponXray> ref = &x;
  sound.raised = [ref] { return ref && ref->tohead; };
  sound.viewOn = [ref] { return ref && ref->visionactive; };
  toolkit::finish(rt, tool);
  return x;
}

WeaponNightVision& buildNightVisionTool(eng::Runtime& rt, const ToolRig& rig) {
  eng::Entity& tool = toolkit::toolEntity(rt, rig, "NightVision");
  eng::Entity& b = goggles(rt, tool, kOlive, eng::Color::rgb(90, 255, 110), 0.08f);
  // The infrared lamp over the bridge.
  toolkit::addPieceWith(rt, b, "Emitter", {PartShape::Sphere, eng::Vec3(0.018f), {0, 0.035f, 0.02f}},
                        toolkit::glowMaterial(eng::Color::rgb(200, 30, 30), 1));

  eng::Entity& lightEntity = addNode(rt, tool, "TempLight", {0, 0.2f, 0});
  auto& light = lightEntity.addComponent<eng::Light>(eng::LightType::Point);
  light.color = eng::Color(0.8f, 1, 0.85f, 1);
  light.intensity = 1.2f;
  light.range = 30;
  lightEntity.setActive(false);

  auto& nv = tool.addComponent<WeaponNightVision>();
  nv.inv = rig.inv;
  nv.hud = rig.hud;
  nv.Binocular = &b;
  nv.HandPosition = kGogglesInHand;
  nv.HeadPosition = kGogglesAtEyes;
  nv.vision = rig.vision;
  nv.SecondCamera = rig.secondCamera;
  nv.MainLight = rig.mainLight;
  nv.TempLight = &lightEntity;

  auto& sound = gogglesAudio(rt, tool);
  sound.viewStart = rt.system<eng::AudioSystem>().clip(toolsound::kNightVision);
  eng::Ref<WeaponNightVision> ref = &nv;
  sound.raised = [ref] { return ref && ref->tohead; };
  sound.viewOn = [ref] { return ref && ref->visionactive; };
  toolkit::finish(rt, tool);
  return nv;
}

}  // namespace gw
