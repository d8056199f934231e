/*
 * Turns the loaded world layout into the parts of the checkpoint that move or react: gates,
 * sliding doors, trigger zones, guided way points and yard props. buildWorld is the entry; it
 * loads the layout before creating anything, so a refused layout leaves no half-built world. The
 * builders share one SetKit and one Looks, hang meshes, colliders and behaviour components on
 * entities, and pass what the story needs to manager and intro. Order counts: the sliding doors
 * exist before manager's doors are looked up by name, and GoToWork before it is given its guide.
 * What the intro or a prop reveals later starts inactive.
 */
#include "scenes/game/set_world.h"

#include <cmath>

#include "checkpoint/manager.h"
#include "engine/anim/humanoid.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/render/effects/offscreen_indicator.h"
#include "engine/render/effects/path_line.h"
#include "engine/render/render.h"
#include "intro/intro.h"
#include "scenes/game/hud.h"
#include "scenes/game/set_kit.h"
#include "scenes/game/set_props.h"
#include "scenes/game/world_layout.h"
#include "world/ambient_props.h"
#include "world/doors.h"
#include "world/trigger_player.h"
#include "world/trigger_zone.h"

namespace scenes {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kBar = 0.07f;  // metres, the thickness of a gate leaf's tubes

// Materials shared by the props of one buildWorld call. The props hold them by shared pointer, so
// the struct may be a local there. Changing one at run time would change every prop that uses it,
// which is why the glowing parts make materials of their own.
struct Looks {
  eng::MaterialPtr steel = eng::makeMaterial(Color::rgb(70, 92, 74), eng::textures::grime(64, 0.6f, 9));
  eng::MaterialPtr shutter = eng::makeMaterial(
      Color::rgb(118, 112, 96), eng::textures::stripes(64, Color::rgb(150, 144, 124), Color::rgb(96, 92, 80), 12));
  eng::MaterialPtr wood = eng::makeMaterial(Color::rgb(110, 78, 46), eng::textures::grime(64, 0.4f, 4));
  eng::MaterialPtr sack = eng::makeMaterial(Color::rgb(160, 138, 96), eng::textures::grime(64, 0.6f, 13));
  eng::MaterialPtr red = eng::makeMaterial(Color::rgb(190, 30, 26));
  eng::MaterialPtr white = eng::makeMaterial(Color::rgb(225, 222, 210));
};

// Adds a new source to e on each call and returns it, so the caller can store its address or
// adjust it. The clip may be null, as for the fireworks, which get a list of clips instead.
eng::AudioSource& sound(eng::Entity& e, const eng::ClipHandle& clip, float volume = 0.8f) {
  auto& s = e.addComponent<eng::AudioSource>();
  s.clip = clip;
  s.volume = volume;
  s.spatial = {1, 2, 30};
  return s;
}

// A welded tube frame with a diagonal brace, reaching along +x from the hinge.
eng::MeshPtr leafMesh(float length, float height) {
  eng::MeshBuilder b;
  const auto tube = [&](Vec3 size, Vec3 at, Vec3 euler = Vec3(0)) {
    b.add(*eng::meshes::box(size), eng::trs(at, euler));
  };
  tube({length, kBar, kBar}, {length / 2, height - kBar / 2, 0});
  tube({length, kBar, kBar}, {length / 2, 0.15f, 0});
  tube({kBar, height, kBar}, {kBar / 2, height / 2, 0});
  tube({kBar, height, kBar}, {length - kBar / 2, height / 2, 0});
  tube({kBar, height * 0.8f, kBar}, {length / 2, height / 2, 0});
  // The brace runs from the lower tube at the hinge, 0.15 m up, to the top of the far end. With
  // length 2 and height 2.15 it rises 2 over 2: about 2.83 m long, tilted 45 degrees, centred at
  // (1, 1.15).
  const float diag = std::hypot(length, height - 0.15f);
  tube({diag, kBar, kBar}, {length / 2, (height + 0.15f) / 2, 0},
       {0, 0, glm::degrees(std::atan2(height - 0.15f, length))});
  return b.build();
}

// Yaw that turns local +x toward d on the ground.
float yawToward(Vec3 d) { return glm::degrees(std::atan2(-d.z, d.x)); }

// The two leaves of a gate; the second opens mirrored, so both swing to the same side.
std::array<eng::Entity*, 2> buildLeaves(SetKit& kit, const Looks& looks, const HingedGate& g,
                                        const eng::ClipHandle& creak) {
  std::array<eng::Entity*, 2> leaves{};
  const Vec3 hinges[2] = {g.hingeA, g.hingeB};
  // Each leaf covers half the span less 5 cm, so the two never touch when shut: hinges 4 m apart
  // give leaves of 1.95 m and a 10 cm gap in the middle.
  const float length = glm::distance(g.hingeA, g.hingeB) / 2 - 0.05f;
  for (int i = 0; i < 2; ++i) {
    const Vec3 toOther = hinges[1 - i] - hinges[i];
    // The pivot stands on the hinge with its +x toward the other hinge, so turning it alone swings
    // the leaf. The collider and door script sit on the pivot too, which keeps the collision with
    // the mesh.
    eng::Entity& pivot = kit.point((g.name + (i ? " Leaf B" : " Leaf A")).c_str(), hinges[i], yawToward(toOther));
    kit.prop("Leaf", leafMesh(length, g.height), looks.steel, Vec3(0), Vec3(0), &pivot);
    kit.prop("Hinge Post", eng::meshes::cylinder(0.08f, g.height + 0.3f), looks.steel, {0, (g.height + 0.3f) / 2, 0},
             Vec3(0), &pivot);
    auto& box = pivot.addComponent<eng::BoxCollider>();
    box.setSize({length, g.height, 0.1f});
    box.setCenter({length / 2, g.height / 2, 0});
    auto& door = pivot.addComponent<gw::SC_DoorScript>();
    // Leaf B starts half a turn away from leaf A, so it needs the opposite sign to reach the same
    // side: a swing of 90 gives A +90 and B -90.
    door.doorOpenAngle = i ? -g.swing : g.swing;
    door.aus = &sound(pivot, creak);
    leaves[i] = &pivot;
  }
  return leaves;
}

// Makes an invisible trigger box and returns its TriggerZone through out. It is not linked to any
// door yet: the caller must set Gate or Slide and fill Gates. Where the project has no "Trigger"
// layer the entity keeps its default one.
void zone(SetKit& kit, const char* name, const ZoneBox& box, gw::TriggerZone*& out) {
  eng::Entity& e = kit.point(name, box.pos);
  if (int layer = kit.rt.layers().index("Trigger"); layer >= 0) e.setLayer(layer);
  auto& c = e.addComponent<eng::BoxCollider>();
  c.setTrigger(true);
  c.setSize(box.size);
  out = &e.addComponent<gw::TriggerZone>();
}

// A gate may have several zones, for instance one on each side; each of them is given both leaves.
void buildGates(SetKit& kit, const Looks& looks, const WorldLayout& l, const eng::ClipHandle& creak) {
  for (const HingedGate& g : l.gates) {
    const auto leaves = buildLeaves(kit, looks, g, creak);
    for (const ZoneBox& z : g.zones) {
      gw::TriggerZone* t = nullptr;
      zone(kit, (g.name + " Zone").c_str(), z, t);
      t->Gate = true;
      t->Gates = {leaves[0], leaves[1]};
    }
  }
}

// Sliding doors block the player while shut; their blocker stays out of the navmesh, so the survivors'
// way to the safe zone and the pen still runs through them.
std::map<std::string, gw::SC_SlidingDoor*> buildSlidingDoors(SetKit& kit, const Looks& looks, const WorldLayout& l,
                                                             const eng::ClipHandle& rumble) {
  // Keyed by the layout's name, by which buildWorld finds the doors of day 2. Two doors of one
  // name would both be built, but only the later one could be found.
  std::map<std::string, gw::SC_SlidingDoor*> doors;
  for (const SlidingDoorPlace& d : l.slidingDoors) {
    eng::Entity& body = kit.prop(d.name.c_str(), eng::meshes::box(d.size), looks.shutter, d.pos);
    gw::addSlidingDoorBlocker(body, d.size);
    auto& door = body.addComponent<gw::SC_SlidingDoor>();
    door.doorBody = &body;
    // The layout's axis is converted as it stands, so its numbers must match those of
    // OpenDirection.
    door.direction = static_cast<gw::SC_SlidingDoor::OpenDirection>(d.axis);
    door.openDistance = d.distance;
    door.aus = &sound(body, rumble);
    if (d.liquidation) {
      auto lamp = eng::makeMaterial(Color::rgb(255, 40, 30));
      lamp->emission = {2.2f, 0.1f, 0.05f, 1};
      lamp->unlit = true;
      // Placed in world coordinates and not under the door body, so the lamp stays where it is
      // while the door slides. It hangs 0.35 m above the top edge: for a door 3 m high, 1.85 m
      // above its centre.
      eng::Entity& sign = kit.prop("Liquidation Sign", eng::meshes::sphere(0.16f, {}, 10, 6), lamp,
                                   d.pos + Vec3(0, d.size.y / 2 + 0.35f, 0.1f));
      eng::addLight(kit.rt, sign, "Sign Light", {eng::LightType::Point, Color::rgb(255, 40, 30), 2.2f, 7},
                    sign.transform().position(), sign.transform().position() - Vec3(0, 1, 0));
      sign.setActive(false);
      door.LickvEnabler = true;
      door.LickvObj = &sign;
      door.LickvOpenBelowX = d.openBelowX;
    }
    if (d.hasZone) {
      gw::TriggerZone* t = nullptr;
      zone(kit, (d.name + " Zone").c_str(), d.zone, t);
      t->Slide = true;
      t->Gates = {&body};
    }
    doors[d.name] = &door;
  }
  return doors;
}

// A glowing arrow on the ground pointing along yaw; hidden until the intro shows it.
eng::Entity& navArrow(SetKit& kit, Vec3 at, float yaw) {
  auto glow = eng::makeMaterial(Color::rgb(80, 220, 255));
  glow->emission = {0.2f, 1.1f, 1.4f, 1};
  glow->unlit = true;
  eng::MeshBuilder b;
  // The arrow points along local +z. The shaft runs from z -0.65 to 0.25; each head bar is turned
  // 40 degrees inward, so its front end comes to about x 0, z 0.53, where the two meet as the tip.
  b.add(*eng::meshes::box({0.25f, 0.02f, 0.9f}), eng::trs({0, 0, -0.2f}));
  for (float side : {-1.f, 1.f})
    b.add(*eng::meshes::box({0.22f, 0.02f, 0.6f}), eng::trs({side * 0.18f, 0, 0.3f}, {0, -side * 40, 0}));
  eng::Entity& e = kit.prop("NavArrow", b.build(), glow, at, {0, yaw, 0});
  e.setActive(false);
  return e;
}

eng::Entity& runningFigure(SetKit& kit, const WorldLayout& l) {
  eng::Entity& man = eng::buildHumanoid(kit.rt, &kit.root, "RunMan");
  man.transform().setPosition(l.runManPos);
  man.transform().setEulerAngles({0, l.runManYaw, 0});
  if (auto* a = man.getComponent<eng::Animator>()) {
    a->setBool("Walk", true);
    a->setSpeed(2.2f);  // a run rather than a walk
  }
  man.addComponent<gw::RunMan>();
  man.setActive(false);
  return man;
}

// The pole is fixed and has its own collider. Everything else hangs on one entity with the
// Scarecrow component, so turning that moves arms, coat, head and hat together around the pole.
void scarecrow(SetKit& kit, const Looks& looks, Vec3 at) {
  kit.solid("Scarecrow Pole", eng::meshes::cylinder(0.06f, 2.4f), looks.wood, at + Vec3(0, 1.2f, 0),
            {0.15f, 2.4f, 0.15f});
  eng::Entity& turn = kit.point("Scarecrow", at);
  kit.prop("Arms", eng::meshes::box({1.8f, 0.08f, 0.08f}), looks.wood, {0, 1.75f, 0}, Vec3(0), &turn);
  kit.prop("Coat", eng::meshes::box({0.6f, 0.8f, 0.3f}), looks.sack, {0, 1.45f, 0}, Vec3(0), &turn);
  kit.prop("Head", eng::meshes::sphere(0.22f, {}, 10, 7), looks.sack, {0, 2.2f, 0}, Vec3(0), &turn);
  kit.prop("Hat", eng::meshes::cone(0.3f, 0.35f, {}, 10), looks.wood, {0, 2.5f, 0}, Vec3(0), &turn);
  turn.addComponent<gw::Scarecrow>();
}

void targets(SetKit& kit, const Looks& looks, const WorldLayout& l) {
  for (const Vec3& at : l.targets) {
    // The post ends at the disc's lower edge, 0.35 m below its centre. A target at y 14 gets a
    // post 2 m long centred at 12.65, from 11.65 to 13.65. Heights must be above 12, or the post
    // has no length.
    kit.solid("Target Post", eng::meshes::box({0.1f, at.y - 12, 0.1f}), looks.wood,
              {at.x, (at.y + 12) / 2 - 0.35f, at.z}, {0.1f, at.y - 12, 0.1f});
    eng::Entity& disc = kit.point("Target", at, 90);  // facing the yard (+x)
    // The cylinders are tipped 90 degrees so their flat sides face along the disc's z. Ring and
    // bar are each slightly thicker than the layer before (0.04, 0.05, 0.06), so they show on both
    // sides without flickering against it.
    kit.prop("Face", eng::meshes::cylinder(0.35f, 0.04f, {}, 20), looks.white, Vec3(0), {90, 0, 0}, &disc);
    kit.prop("Ring", eng::meshes::cylinder(0.22f, 0.05f, {}, 20), looks.red, Vec3(0), {90, 0, 0}, &disc);
    kit.prop("Bar", eng::meshes::box({0.66f, 0.07f, 0.06f}), looks.red, Vec3(0), Vec3(0), &disc);
    disc.addComponent<gw::TargetRotator>();
  }
}

// Deck, handles and hub are children of one entity, so the rotator on it turns them as a whole.
// The two handles cross at right angles.
void roundabout(SetKit& kit, const Looks& looks, Vec3 at) {
  eng::Entity& spin = kit.point("Roundabout", at);
  kit.prop("Deck", eng::meshes::cylinder(1.3f, 0.12f, {}, 24), looks.red, {0, 0.3f, 0}, Vec3(0), &spin);
  for (float a : {0.f, 90.f})
    kit.prop("Handle", eng::meshes::box({2.2f, 0.06f, 0.06f}), looks.steel, {0, 0.95f, 0}, {0, a, 0}, &spin);
  kit.prop("Hub", eng::meshes::cylinder(0.08f, 0.7f), looks.steel, {0, 0.7f, 0}, Vec3(0), &spin);
  spin.addComponent<gw::PlayGroundRotator>();
}

void timedProps(SetKit& kit, const Looks& looks, const WorldLayout& l, eng::AudioSystem& audio) {
  // The toy stands on a crate of its own: the yard keeps it every day, the first day's camp does not.
  kit.prop("Crate", eng::meshes::box({0.8f, 0.6f, 0.6f}), looks.wood, l.jackBox + Vec3(0.3f, -0.3f, -0.2f), {0, 12, 0});
  eng::Entity& box = kit.prop("JackBox", eng::meshes::box({0.3f, 0.3f, 0.3f}), looks.red, l.jackBox);
  kit.prop("Crank", eng::meshes::box({0.04f, 0.18f, 0.04f}), looks.steel, {0.18f, 0.05f, 0}, Vec3(0), &box);
  box.addComponent<gw::JackBox>().jackaus = &sound(box, audio.clip("jack_in_the_box"), 0.6f);

  eng::Entity& stand = kit.point("Fireworks", l.fireworks);
  eng::Entity& burst = kit.rt.createEntity("Burst", &stand);
  const Color colours[] = {Color::rgb(255, 80, 60), Color::rgb(90, 255, 120), Color::rgb(255, 220, 90)};
  for (int i = 0; i < 18; ++i) {
    auto spark = eng::makeMaterial(colours[i % 3]);
    spark->emission = {colours[i % 3].r * 2, colours[i % 3].g * 2, colours[i % 3].b * 2, 1};
    spark->unlit = true;
    // Eighteen sparks at 20 degree steps close the circle. Radius and colour both follow i % 3, so
    // each colour forms its own ring at 3, 4 or 5 m, flattened to 0.8 in height. Spark 4 is green,
    // at 80 degrees and 4 m: about (0.69, 3.15).
    const float a = i * 20.f, r = 3 + (i % 3);
    kit.prop("Spark", eng::meshes::sphere(0.35f, {}, 6, 4), spark,
             {r * std::cos(glm::radians(a)), r * std::sin(glm::radians(a)) * 0.8f, 0}, Vec3(0), &burst);
  }
  burst.setActive(false);
  auto& show = stand.addComponent<gw::Fireworkds>();
  show.FireWorkPref = &burst;
  show.aus = &sound(stand, nullptr, 0.5f);
  // Replaces the spatial values sound has just set, so it must come after that call.
  show.aus->spatial = {1, 20, 160};
  // This assignment replaces the list, so the distant gunshots are appended after it.
  show.clips = audio.clips("explosion");
  for (const auto& c : audio.clips("gunshot_distant")) show.clips.push_back(c);
}

// Up to this day a layout that fails to load refuses the scene. An unset DayNum reads as 1 and so
// counts as guided; from day 3 on the failure is only logged.
constexpr int kLastGuidedDay = 2;

}  // namespace

// Makes way a guided way point with a path line, an off-screen marker and a TriggerPlayer that
// links them. role is a pointer to the flag to raise, such as &gw::TriggerPlayer::AtWork. The
// caller still has to set intro on the result. The path is an entity of its own so it can be
// hidden while the way point stays active.
gw::TriggerPlayer& guide(eng::Entity& way, bool gw::TriggerPlayer::*role) {
  eng::Entity& path = way.runtime().createEntity("Path", &way);
  path.addComponent<eng::PathLine>();
  path.setActive(false);
  auto& marker = way.addComponent<eng::OffScreenIndicator>();
  marker.color = Color::rgb(80, 220, 255);
  auto& t = way.addComponent<gw::TriggerPlayer>();
  t.*role = true;
  t.Path = &path;
  t.target = &marker;
  return t;
}

// The way points goFromTent and goToWorkVehicle in set must already exist, as they are
// dereferenced here. canvas receives the two hint prompts, and russian is passed on to them with
// both texts.
void buildWorld(eng::Runtime& rt, gw::Manager& manager, gw::Intro& intro, const CheckpointSet& set, eng::Entity& canvas,
                bool russian, const LevelBox& level) {
  const WorldLayoutLoad load = loadWorldLayout(rt.contentDir(), level);
  if (!load.ok()) {
    // The guided days walk the player through these doors and way points: without them the day
    // would never end, so it is refused; later days go on without them.
    if (rt.prefs().getInt("DayNum", 1) <= kLastGuidedDay) {
      rt.refuseScene(load.error);
      eng::logError("the checkpoint's doors and way points were refused; the guided day does not start");
      return;
    }
    eng::logError(load.error);
    eng::logError("the checkpoint's doors and props were refused; the scene goes on without them");
    return;
  }
  const WorldLayout& l = load.layout;
  auto& audio = rt.system<eng::AudioSystem>();
  eng::Entity& root = rt.createEntity("World");
  SetKit kit{rt, root};
  const Looks looks;
  buildGates(kit, looks, l, audio.clip("door"));
  const auto sliding = buildSlidingDoors(kit, looks, l, audio.clip("door", 1));
  // The first name goes to Door1 and the second to Door2; further names are ignored, and with
  // fewer the remaining door is left untouched. Each name must be that of a sliding door, since
  // at() throws on an unknown one.
  for (size_t i = 0; i < l.day2Doors.size() && i < 2; ++i)
    (i ? manager.Door2 : manager.Door1) = &sliding.at(l.day2Doors[i])->entity();

  // Built like the other gates but without zones; its leaves go to the intro instead. Leaf A, at
  // hingeA, becomes DoorBack, so swapping the hinges in the layout swaps the two roles.
  const auto yard = buildLeaves(kit, looks, l.yardGate, audio.clip("door"));
  intro.DoorBack = yard[0];
  intro.DoorFront = yard[1];
  intro.RunManObj = &runningFigure(kit, l);
  intro.GoToWork = &wayPoint(kit, "GoToWork", l.goToWork);
  // Objects holds the arrows in slots 0 and 1 and the hints in 2 and 3: the liquidation hint is 2,
  // the safe zone hint 3.
  for (int i = 0; i < 2; ++i) {
    intro.Objects[i] = &navArrow(kit, l.navArrows[i].first, l.navArrows[i].second);
    const auto& text = l.hints[i];
    intro.Objects[2 + i] = &hudPrompt(rt, canvas, i ? "SafeOnlyHint" : "LiquidateOnlyHint", {text[0], text[1]}, russian,
                                      {0, 960}, {1100, 72});
  }
  for (auto [way, role] : {std::pair{set.goFromTent, &gw::TriggerPlayer::RunMan},
                           std::pair{intro.GoToWork.get(), &gw::TriggerPlayer::AtWork},
                           std::pair{set.goToWorkVehicle, &gw::TriggerPlayer::AtWork2}})
    guide(*way, role).intro = &intro;

  scarecrow(kit, looks, l.scarecrow);
  targets(kit, looks, l);
  roundabout(kit, looks, l.roundabout);
  timedProps(kit, looks, l, audio);
  buildAmbientProps(kit, l, manager.missionmanager);
}

}  // namespace scenes
