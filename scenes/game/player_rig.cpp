/*
 * Builds the player as a tree of entities and wires its components to one another. The player's
 * own components come first, then a chain of view entities under the camera holder, with the
 * cameras and the hands side by side at its end, and last the tools under the hands. The builders
 * share one PlayerRig: each stores pointers in it that later steps read, so their order matters.
 * Tools and arms live on a render layer of their own, which the hands camera draws and the main
 * camera leaves out.
 */
#include "scenes/game/player_rig.h"

#include "checkpoint/manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/listener.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "player/tool_models.h"
#include "player/tool_table.h"
#include "scenes/game/tool_display.h"

namespace scenes {
namespace {

using eng::Color;
using eng::trs;
using eng::Vec3;
namespace m = eng::meshes;

constexpr float kCapsuleHeight = 1.8f;  // metres
constexpr float kCapsuleRadius = 0.35f;
constexpr float kHandsLowered = 0.32f;  // metres the hands drop near walls and on ladders
constexpr float kHandsTravel = 0.25f;   // seconds to lower or raise them
constexpr float kZoomFov = 30;          // degrees

eng::Entity& child(eng::Runtime& rt, const char* name, eng::Entity& parent, Vec3 position = Vec3(0)) {
  eng::Entity& e = rt.createEntity(name, &parent);
  e.transform().setLocalPosition(position);
  return e;
}

// Two forearms in jacket sleeves with gloved hands, reaching up from below the view.
eng::MeshPtr armsMesh() {
  // The eight boxes are merged into one mesh, so the arms need a single renderer. Offsets are in
  // metres from the Hands entity, with z forward and x to the right, and angles are in degrees.
  const Color sleeve = Color::rgb(86, 96, 70), cuff = Color::rgb(54, 58, 46), glove = Color::rgb(72, 64, 56);
  eng::MeshBuilder b;
  // Right arm: elbow low and out to the side, hand at the grip of the held tool.
  b.add(*m::box({0.09f, 0.09f, 0.42f}, sleeve), trs({0.235f, -0.34f, 0.23f}, {-28, -12, 0}));
  b.add(*m::box({0.095f, 0.095f, 0.05f}, cuff), trs({0.195f, -0.255f, 0.4f}, {-28, -12, 0}));
  b.add(*m::box({0.075f, 0.085f, 0.1f}, glove), trs({0.18f, -0.225f, 0.46f}, {-20, -12, 0}));
  b.add(*m::box({0.026f, 0.026f, 0.065f}, glove), trs({0.14f, -0.2f, 0.48f}, {-10, -35, 0}));
  // Left arm: steadying from the other side, a little lower.
  b.add(*m::box({0.09f, 0.09f, 0.42f}, sleeve), trs({-0.25f, -0.38f, 0.21f}, {-26, 14, 0}));
  b.add(*m::box({0.095f, 0.095f, 0.05f}, cuff), trs({-0.205f, -0.3f, 0.38f}, {-26, 14, 0}));
  b.add(*m::box({0.075f, 0.085f, 0.1f}, glove), trs({-0.19f, -0.27f, 0.44f}, {-18, 14, 0}));
  return b.build();
}

// The hands' controller: "Hide" lowers them below the view and raises them again.
void handsAnimator(eng::Entity& hands) {
  // Hide is a state to hold, not a pulse: while it is true the hands go down and stay down, and
  // when it turns false they come back. Lower and Raise also lead to each other, so a change of
  // Hide in mid-travel need not wait for the clip to end.
  auto& a = hands.addComponent<eng::Animator>();
  const Vec3 up(0), down(0, -kHandsLowered, -0.05f);
  const Vec3 level(0), tipped(25, 0, 0);
  auto pose = [](eng::AnimState& s, Vec3 fromP, Vec3 toP, Vec3 fromE, Vec3 toE, float t) {
    // The empty track path animates the entity that carries the animator, so position and tilt
    // move the whole Hands entity with the arms and tools below it.
    s.clip.length = t;
    s.clip.track("", eng::ClipChannel::Position, {{0, fromP}, {t, toP}});
    s.clip.track("", eng::ClipChannel::Euler, {{0, fromE}, {t, toE}});
  };
  // The two resting states key the same pose at both ends, so their length of 1 second has no
  // visible effect.
  pose(a.addState("Shown", 1, true), up, up, level, level, 1);
  pose(a.addState("Lower", kHandsTravel), up, down, level, tipped, kHandsTravel);
  pose(a.addState("Lowered", 1, true), down, down, tipped, tipped, 1);
  pose(a.addState("Raise", kHandsTravel), down, up, tipped, level, kHandsTravel);
  a.addTransition("Shown", "Lower").when("Hide", true).fade(0);
  a.addTransition("Raise", "Lower").when("Hide", true).fade(0);
  a.addExit("Lower", "Lowered", 0);
  a.addTransition("Lowered", "Raise").when("Hide", false).fade(0);
  a.addTransition("Lower", "Raise").when("Hide", false).fade(0);
  a.addExit("Raise", "Shown", 0);
  a.setDefaultState("Shown");
}

// One tool entity under the held tools' root: its model, and SetIndexWeapon with the flags of the
// tools that take the inventory's index and disable and enable calls.
eng::Entity& toolEntity(eng::Runtime& rt, eng::Entity& weapons, const gw::ToolModel& model) {
  eng::Entity& tool = child(rt, model.id.c_str(), weapons, model.holdPosition);
  tool.transform().setLocalEulerAngles(model.holdEuler);
  eng::Entity& shape = child(rt, model.modelName.c_str(), tool);
  auto& r = shape.addComponent<eng::MeshRenderer>();
  r.mesh = model.mesh;
  r.materials = model.materials;
  auto& s = tool.addComponent<gw::SetIndexWeapon>();
  // At most one flag is set, picked by the exact id; a tool with another id keeps all three false.
  s.Scaner = model.id == "Scanner";
  s.Hammer = model.id == "Hammer";
  s.Xray = model.id == "Xray";
  // Must follow the creation of the model child. The recursive call in buildHands ran before this
  // tool existed, so it did not reach it; off this layer the tool would be drawn by the main
  // camera and missed by the hands camera.
  tool.setLayerRecursive(kToolLayer);
  tool.setActive(false);  // the inventory shows the one held
  return tool;
}

// Runs after the tools are built, since it walks rig.tools and dereferences each entry without a
// null check.
void markIcons(PlayerRig& rig) {
  for (auto& [id, tool] : rig.tools) tool->addComponent<gw::HeldToolIcon>().inv = rig.inventory;
}

// All three cameras hang from the same bobbing entity and share a 60 degree field of view, so
// their pictures line up.
void buildCameras(eng::Runtime& rt, eng::Entity& bob, PlayerRig& rig) {
  eng::Entity& eyes = child(rt, "Main Camera", bob);
  eyes.setTag(eng::Camera::kMainTag);
  auto& cam = eyes.addComponent<eng::Camera>();
  cam.fieldOfView = 60;
  cam.farClip = 300;
  cam.cullingMask = ~(1u << kToolLayer);
  eyes.addComponent<eng::AudioListener>();
  rig.mainCamera = &cam;

  // Clearing only depth keeps the picture already drawn and lets the hands cover it, so a wall
  // close to the player does not cut into the held tool. The near plane of 0.02 m suits arms that
  // end about half a metre from the eye.
  auto& hands = child(rt, "Hands Camera", bob).addComponent<eng::Camera>();
  hands.fieldOfView = 60;
  hands.nearClip = 0.02f;
  hands.farClip = 3;
  hands.depth = 1;
  hands.clearMode = eng::ClearMode::DepthOnly;
  hands.cullingMask = 1u << kToolLayer;
  rig.handsCamera = &hands;

  eng::Entity& xray = child(rt, "XrayCamera", bob);
  auto& xc = xray.addComponent<eng::Camera>();
  xc.fieldOfView = 60;
  xc.farClip = 300;
  // Sits below the hands camera's depth of 1, which keeps the hands on top of this view. The
  // entity starts inactive, and the controller receives the camera in buildPlayerRig.
  xc.depth = 0.5f;
  rig.xrayCamera = &xc;
  xray.setActive(false);
}

// Needs rig.character and rig.items set and the CharacterController already on the player. Sway,
// bob and the Hide clip each get an entity of their own, nested in that order, so the animator can
// write the position of Hands without overwriting the motion above it.
void buildHands(eng::Runtime& rt, eng::Entity& bob, eng::Entity& player, PlayerRig& rig) {
  eng::Entity& sway = child(rt, "HandsSway", bob);
  auto& hs = sway.addComponent<gw::HandsSmooth>();
  hs.CharakterC = player.getComponent<eng::CharacterController>();
  rig.handsSmooth = &hs;
  eng::Entity& handsBob = child(rt, "HandsBob", sway);
  auto& hb = handsBob.addComponent<gw::WalkBob>();
  hb.height = 0.012f;
  hb.sway = 0.01f;
  hb.roll = 1.2f;
  rig.character->hh = &hb;
  eng::Entity& hands = child(rt, "Hands", handsBob);
  handsAnimator(hands);
  auto arms = eng::makeMaterial({1, 1, 1, 1});
  arms->emission = {0.05f, 0.05f, 0.045f, 1};  // the hands stay readable in the darkest corners
  child(rt, "Arms", hands).addComponent<eng::MeshRenderer>(armsMesh(), arms);
  rig.hands = &hands;
  rig.weapons = &child(rt, "Weapons", hands);
  hands.setLayerRecursive(kToolLayer);
  rig.items->ani = hands.getComponent<eng::Animator>();
  rig.items->Items = {&hands};
}

// The day's tools from the tool table: one entity and one icon per tool, one inventory entry per row.
void buildTools(eng::Runtime& rt, eng::Entity& canvas, PlayerRig& rig) {
  // Needs rig.weapons from buildHands and rig.inventory. The display comes first because the icons
  // are added to it.
  ToolDisplay display = buildToolDisplay(rt, canvas);
  rig.weaponHudRoot = display.root;
  rig.weaponHud = display.hud;
  rig.inventory->hud = display.hud;
  const gw::ToolTableLoad table = gw::loadToolTable(rt.contentDir(), gw::toolIds());
  if (!table.ok()) {
    eng::logError(table.error);
    eng::logError("the tool table was refused; the player has no tools");
  }
  // Entities and icons are made for each known id even when the table was refused, so rig.tools
  // and rig.icons are filled either way; what the player can hold comes from the rows below.
  for (const std::string& id : gw::toolIds()) {
    const gw::ToolModel model = gw::buildToolModel(id);
    rig.tools[id] = &toolEntity(rt, *rig.weapons, model);
    rig.icons[id] = &addToolIcon(rt, display, model, *rig.inventory);
  }
  // The inventory list keeps the order of the table's rows. A row must name an id built in the
  // loop above: operator[] would add a null entry for an unknown one, and markIcons would
  // dereference it.
  for (const gw::ToolRow& row : table.rows) {
    gw::Inventory::WeaponList w;
    w.id = row.tool;
    w.type = row.type;
    w.level = row.level;
    w.unlocked = row.unlocked;
    w.Weapon = rig.tools[row.tool];
    w.CanvasIcon = rig.icons[row.tool];
    rig.inventory->weaponlist.push_back(std::move(w));
  }
  rig.toolIntros = table.intros;
  markIcons(rig);
}

}  // namespace

// The rig is returned by value, but its pointers refer to entities and components created in rt,
// so it is of use only while those exist.
PlayerRig buildPlayerRig(eng::Runtime& rt, eng::Entity& canvas, gw::Manager& manager, Vec3 position, float yaw) {
  PlayerRig rig;
  auto& audio = rt.system<eng::AudioSystem>();
  eng::Entity& player = rt.createEntity("Player");
  player.setTag("Player");
  player.setLayer(kPlayerLayer);
  player.transform().setPosition(position);
  player.transform().setEulerAngles({0, yaw, 0});
  auto& cc = player.addComponent<eng::CharacterController>();
  cc.setHeight(kCapsuleHeight);
  cc.setRadius(kCapsuleRadius);
  // Centred at half the height, 0.9 m, the capsule spans 0 to 1.8 m above the entity's origin;
  // position is therefore the point under the feet.
  cc.setCenter({0, kCapsuleHeight / 2, 0});
  rig.player = &player;
  // These components are added before the view is built, because buildHands and buildTools write
  // into them through the rig.
  rig.items = &player.addComponent<gw::ItemChange>();
  auto& pc = player.addComponent<gw::PlayerController>();
  rig.controller = &pc;
  rig.inventory = &player.addComponent<gw::Inventory>();
  rig.character = &player.addComponent<gw::Character>();
  player.addComponent<gw::CharacterSlopeHandler>();
  auto& steps = player.addComponent<eng::AudioSource>();
  pc.audioSource = &steps;
  pc.Steps = audio.clips("footstep_concrete");
  pc.EnableZoom = true;
  // The look step keeps pulling the main camera back toward its own view, so it settles half way
  // (about 45 degrees) while the right button is held.
  pc.ZoomFOV = kZoomFov;

  // The controller gets this holder, not a camera, so turning it carries the cameras and the hands
  // together.
  eng::Entity& holder = child(rt, "CameraHolder", player, {0, kEyeHeight, 0});
  rig.cameraHolder = &holder;
  pc.Camera = &holder;
  eng::Entity& effects = child(rt, "MovementEffects", holder);
  effects.addComponent<gw::MovementEffects>();
  eng::Entity& bob = child(rt, "CameraBob", effects);
  bob.addComponent<gw::WalkBob>();
  buildCameras(rt, bob, rig);
  pc.XrayCamera = rig.xrayCamera;
  buildHands(rt, bob, player, rig);

  gw::Inventory& inv = *rig.inventory;
  inv.manager = &manager;
  // The tool click has its own source on a child entity, apart from the footstep source on the
  // player.
  auto& select = child(rt, "ToolSound", player).addComponent<eng::AudioSource>();
  inv.aus = &select;
  inv.Clips = {audio.clip("ui_click", 1)};
  buildTools(rt, canvas, rig);

  // Wired last: the hands and the weapons root come from buildHands, and the tool display's root
  // is known only after buildTools.
  gw::Character& ch = *rig.character;
  ch.controller = &pc;
  ch.inv = &inv;
  ch.hs = rig.handsSmooth;
  ch.Weapons = rig.weapons;
  ch.WeaponHud = rig.weaponHudRoot;
  return rig;
}

}  // namespace scenes
