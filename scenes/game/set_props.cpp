/*
 * Builds the ambient props of the world: a clapping toy monkey, a ghost that reacts to the player,
 * no-entry zones with their signs, and small huts tied to missions. buildAmbientProps runs the
 * builders on one SetKit, so everything lands under that kit's root. Shapes are put together from
 * simple meshes, and motion comes from animation tracks that find child entities by name.
 * PlayerZoneCall links a trigger volume to a prop by calling a method on its target by name.
 */
#include "scenes/game/set_props.h"

#include <cmath>

#include "checkpoint/shift_links.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/source.h"
#include "engine/render/light.h"
#include "engine/render/render.h"
#include "world/ambient_props.h"
#include "world/trigger_zone.h"

namespace scenes {

// The sound does not depend on the target: a zone with no target or an empty onEnter still plays
// it. Colliders without the "Player" tag are ignored.
void PlayerZoneCall::onTriggerEnter(eng::Entity& other) {
  if (!other.compareTag("Player")) return;
  if (target && !onEnter.empty()) target->call(onEnter);
  if (sound) sound->play();
}

void PlayerZoneCall::onTriggerExit(eng::Entity& other) {
  if (other.compareTag("Player") && target && !onExit.empty()) target->call(onExit);
}

namespace {

using eng::Color;
using eng::Vec3;

// Emission is the base colour times strength, so a strength above 1 makes the glow brighter than
// the colour itself.
eng::MaterialPtr glowMaterial(Color c, float strength) {
  auto m = eng::makeMaterial(c);
  m->emission = {c.r * strength, c.g * strength, c.b * strength, 1};
  return m;
}

// The volume is centred on box.pos, so a zone that should start at the ground needs its position
// half its height up.
eng::Entity& playerVolume(SetKit& kit, const char* name, const ZoneBox& box) {
  eng::Entity& e = kit.point(name, box.pos);
  if (int layer = kit.rt.layers().index("Trigger"); layer >= 0) e.setLayer(layer);
  auto& c = e.addComponent<eng::BoxCollider>();
  c.setTrigger(true);
  c.setSize(box.size);
  return e;
}

// The toy monkey: every period it claps its cymbals five times, each clash a call of PlaySound.
void monkeyToy(SetKit& kit, const ToyPlace& t) {
  auto& audio = kit.rt.system<eng::AudioSystem>();
  const auto fur = glowMaterial(Color::rgb(120, 70, 35), 0.3f);
  const auto face = eng::makeMaterial(Color::rgb(225, 185, 140));
  const auto brass = glowMaterial(Color::rgb(230, 180, 60), 0.35f);
  eng::Entity& toy = kit.point("MonkeyToy", t.pos, t.yaw);
  kit.prop("Drum", eng::meshes::cylinder(0.07f, 0.06f, {}, 14), eng::makeMaterial(Color::rgb(190, 30, 30)),
           {0, 0.03f, 0}, Vec3(0), &toy);
  kit.prop("Body", eng::meshes::sphere(0.065f, {}, 10, 7), fur, {0, 0.12f, 0}, Vec3(0), &toy);
  kit.prop("Head", eng::meshes::sphere(0.05f, {}, 10, 7), fur, {0, 0.21f, 0}, Vec3(0), &toy);
  kit.prop("Face", eng::meshes::sphere(0.035f, {}, 8, 6), face, {0, 0.205f, 0.03f}, Vec3(0), &toy);
  for (float side : {-1.f, 1.f}) {
    kit.prop("Eye", eng::meshes::sphere(0.008f, {}, 6, 4), glowMaterial(Color::rgb(250, 250, 240), 1.2f),
             {side * 0.014f, 0.215f, 0.06f}, Vec3(0), &toy);
    // An empty pivot at the shoulder: the clap turns this entity, and the arm and cymbal swing
    // with it. Its name must match the track names used below.
    eng::Entity& arm = kit.rt.createEntity(side < 0 ? "ArmL" : "ArmR", &toy);
    arm.transform().setLocalPosition({side * 0.06f, 0.15f, 0.01f});
    kit.prop("Arm", eng::meshes::box({0.07f, 0.022f, 0.022f}), fur, {side * 0.035f, 0, 0}, Vec3(0), &arm);
    kit.prop("Cymbal", eng::meshes::cylinder(0.028f, 0.006f, {}, 12), brass, {side * 0.07f, 0, 0.01f}, {0, 0, 90},
             &arm);
  }
  auto& s = toy.addComponent<eng::AudioSource>();
  s.spatial = {1, 1.5f, 18};
  s.volume = 0.7f;
  auto& m = toy.addComponent<gw::MonkeyToy>();
  m.aus = &s;
  m.clip = audio.clip("toy_cymbals");
  auto& anim = toy.addComponent<eng::Animator>();
  eng::AnimState& clap = anim.addState("Clap", t.period, true);
  clap.clip.length = t.period;
  clap.clip.loop = true;
  constexpr int kClaps = 5;
  // Five beats take 1.8 s, so the period has to be longer for the keys to stay in time order; the
  // arms rest open for the remainder.
  constexpr float kBeat = 0.36f;  // seconds per clap
  for (const char* side : {"ArmL", "ArmR"}) {
    // The fourth letter of the name tells left from right. The sign mirrors the yaw, so the left
    // arm swings from 35 to -10 degrees while the right goes from -35 to 10.
    const float s = side[3] == 'L' ? 1.f : -1.f;
    std::vector<std::pair<float, Vec3>> keys{{0, {0, s * 35, 0}}};
    for (int i = 0; i < kClaps; ++i) {
      // Each beat closes at its middle and opens at its end: the first clap meets at 0.18 s and is
      // open again at 0.36 s, the last meets at 1.62 s.
      keys.push_back({kBeat * (i + 0.5f), {0, -s * 10, 0}});
      keys.push_back({kBeat * (i + 1), {0, s * 35, 0}});
    }
    // Repeats the opening pose at the end of the period, so the loop restarts without a jump.
    keys.push_back({t.period, {0, s * 35, 0}});
    clap.clip.track(side, eng::ClipChannel::Euler, keys, false);
  }
  // Event times are fractions of the clip, unlike the keys, which are in seconds. With a 9 s
  // period the first clash is at 0.18 / 9 = 0.02, the moment the cymbals meet.
  for (int i = 0; i < kClaps; ++i) clap.events.push_back({kBeat * (i + 0.5f) / t.period, "PlaySound"});
  anim.setDefaultState("Clap");
}

// The ghost: a floating sheet with black eyes; torn, it lies on the ground in shreds. "attack" rears
// it up and forward, "idle" lets it bob.
void ghost(SetKit& kit, const GhostPlace& g) {
  auto& audio = kit.rt.system<eng::AudioSystem>();
  const auto sheet = glowMaterial(Color::rgb(225, 230, 235), 0.25f);
  const auto dark = eng::makeMaterial(Color::rgb(8, 8, 10));
  eng::Entity& root = kit.point("Ghost", g.pos, g.yaw);
  eng::Entity& whole = kit.rt.createEntity("GhostWhole", &root);
  eng::Entity& body = kit.rt.createEntity("Sheet", &whole);
  // The same offset as the first idle key, so the sheet does not jump when the animation starts.
  body.transform().setLocalPosition({0, 0.35f, 0});
  kit.prop("Hood", eng::meshes::sphere(0.32f, {}, 12, 8), sheet, {0, 1.35f, 0}, Vec3(0), &body);
  kit.prop("Drape", eng::meshes::cone(0.55f, 1.3f, {}, 14), sheet, {0, 0.75f, 0}, Vec3(0), &body);
  for (float side : {-1.f, 1.f}) {
    kit.prop("Eye", eng::meshes::sphere(0.06f, {}, 8, 6), dark, {side * 0.11f, 1.4f, 0.27f}, Vec3(0), &body);
    kit.prop("Sleeve", eng::meshes::cone(0.12f, 0.6f, {}, 8), sheet, {side * 0.42f, 1.0f, 0.1f}, {0, 0, side * 60},
             &body);
  }
  kit.prop("Mouth", eng::meshes::sphere(0.07f, {}, 8, 6), dark, {0, 1.22f, 0.28f}, Vec3(0), &body);
  eng::Entity& parts = kit.rt.createEntity("GhostParts", &root);
  for (int i = 0; i < 7; ++i) {
    // Seven steps of 51 degrees go almost once round the circle, while the radius cycles through
    // 0.25, 0.37 and 0.49 m. Each shred is also 3 cm shorter and lies 1 cm higher than the one
    // before.
    const float a = i * 51.f, r = 0.25f + 0.12f * (i % 3);
    kit.prop("Shred", eng::meshes::box({0.35f - 0.03f * i, 0.02f, 0.22f}), sheet,
             {r * std::cos(glm::radians(a)), 0.02f + 0.01f * i, r * std::sin(glm::radians(a))}, {0, a * 1.7f, 8},
             &parts);
  }
  // The animator sits on GhostWhole and its tracks address the child "Sheet" by name, so renaming
  // that entity means changing the tracks as well.
  auto& anim = whole.addComponent<eng::Animator>();
  eng::AnimState& idle = anim.addState("idle", 2.4f, true);
  idle.clip.length = 2.4f;
  idle.clip.loop = true;
  idle.clip.track("Sheet", eng::ClipChannel::Position,
                  {{0, {0, 0.35f, 0}}, {1.2f, {0, 0.5f, 0}}, {2.4f, {0, 0.35f, 0}}});
  eng::AnimState& attack = anim.addState("attack", 0.9f, true);
  attack.clip.length = 0.9f;
  attack.clip.loop = true;
  // The attack keys lift the sheet from 0.6 to 0.8 m and push it from 0.3 to 0.7 m forward, while
  // the next track tilts it. First and last keys are equal, so the loop has no seam.
  attack.clip.track("Sheet", eng::ClipChannel::Position,
                    {{0, {0, 0.6f, 0.3f}}, {0.45f, {0, 0.8f, 0.7f}}, {0.9f, {0, 0.6f, 0.3f}}});
  attack.clip.track("Sheet", eng::ClipChannel::Euler, {{0, {-10, 0, 0}}, {0.45f, {-25, 0, 0}}, {0.9f, {-10, 0, 0}}});
  anim.setDefaultState("idle");
  // The light hangs under the set's root, not under the ghost, so switching either ghost entity
  // off leaves it burning.
  auto& light = kit.point("Ghost Light", g.pos + Vec3(0, 2.4f, 0)).addComponent<eng::Light>(eng::LightType::Point);
  light.color = Color::rgb(150, 190, 255);
  light.intensity = 1.2f;
  light.range = 5;
  auto& b = root.addComponent<gw::Break_Ghost>();
  b.ghost_normal = &whole;
  b.ghost_Parts = &parts;
  b.ghost = &anim;
  auto& wail = root.addComponent<eng::AudioSource>();
  wail.clip = audio.clip("ghost_wail");
  wail.spatial = {1, 3, 30};
  // Walking in rears the ghost up and walking out calms it, as both ends of the visit call the
  // same toggle. The wail plays on entry alone.
  auto& near = playerVolume(kit, "Ghost Approach", g.approach).addComponent<PlayerZoneCall>();
  near.target = &b;
  near.onEnter = near.onExit = "play_anim";  // odd calls attack, even calls idle
  near.sound = &wail;
  // With onExit empty and no sound, this volume acts on entry and does nothing when the player
  // leaves.
  auto& touch = playerVolume(kit, "Ghost Touch", g.touch).addComponent<PlayerZoneCall>();
  touch.target = &b;
  touch.onEnter = "break_Ghost";
}

// A round no-entry sign (red with a white bar, both faces) that keeps turning to the player.
eng::Entity& noEntrySign(SetKit& kit, Vec3 at) {
  eng::Entity& sign = kit.point("NoEnterSign", at);
  // Turned 90 degrees about x so that the disc's flat faces point forwards and back. The bar is 4
  // cm thick against the disc's 3 cm, so it shows on both faces.
  kit.prop("Disc", eng::meshes::cylinder(0.32f, 0.03f, {}, 24), glowMaterial(Color::rgb(210, 25, 25), 0.8f), Vec3(0),
           {90, 0, 0}, &sign);
  kit.prop("Bar", eng::meshes::box({0.42f, 0.1f, 0.04f}), glowMaterial(Color::rgb(245, 245, 245), 0.9f), Vec3(0),
           Vec3(0), &sign);
  sign.addComponent<gw::LookAtCamera>();
  // The sign starts hidden; the zone that owns it receives it as NoEnterObj.
  sign.setActive(false);
  return sign;
}

// A small hut: floor, walls with a doorway, a roof, a shelf of radio sets and a bulb.
eng::Entity& room(SetKit& kit, const RoomPlace& r) {
  // Every panel is a closed box whose front faces hide its back ones, from outside and from inside the
  // hut alike: culled, they are neither rasterised nor shaded.
  auto wall = eng::makeMaterial(Color::rgb(92, 96, 84), eng::textures::grime(64, 0.5f, 17));
  const auto trim = eng::makeMaterial(Color::rgb(45, 46, 48));
  eng::Entity& hut = kit.point(r.name.c_str(), r.pos, r.yaw);
  const Vec3 s = r.size;
  constexpr float kWall = 0.12f, kDoor = 1.0f;
  // Adds one box with a collider of the same size, placed in the hut's own coordinates, whose
  // origin is the middle of the floor at ground level.
  const auto panel = [&](const char* name, Vec3 size, Vec3 at, const eng::MaterialPtr& m) {
    kit.prop(name, eng::meshes::box(size), m, at, Vec3(0), &hut).addComponent<eng::BoxCollider>().setSize(size);
  };
  panel("Floor", {s.x, 0.1f, s.z}, {0, 0.05f, 0}, trim);
  panel("Roof", {s.x + 0.3f, 0.15f, s.z + 0.3f}, {0, s.y, 0}, trim);
  panel("Back Wall", {s.x, s.y, kWall}, {0, s.y / 2, -s.z / 2}, wall);
  for (float side : {-1.f, 1.f}) panel("Side Wall", {kWall, s.y, s.z}, {side * s.x / 2, s.y / 2, 0}, wall);
  // The width left on each side of the doorway. For a hut 3 m wide each jamb is 1 m and centred 1
  // m from the middle, leaving the gap from -0.5 to 0.5; s.x must be above 1.
  const float jamb = (s.x - kDoor) / 2;
  for (float side : {-1.f, 1.f})
    panel("Front Wall", {jamb, s.y, kWall}, {side * (kDoor + jamb) / 2, s.y / 2, s.z / 2}, wall);
  // Fills the wall above a 2.1 m opening, so s.y must exceed that: at 2.5 the lintel is 0.4 m
  // high, centred at 2.3.
  panel("Lintel", {kDoor, s.y - 2.1f, kWall}, {0, (s.y + 2.1f) / 2, s.z / 2}, wall);
  panel("Shelf", {s.x - 0.4f, 0.05f, 0.4f}, {0, 1.0f, -s.z / 2 + 0.3f}, trim);
  // The sets stand at x -0.6, 0 and 0.6 with their undersides at 1.03 m, just above the shelf's
  // top at 1.025. Unlike the panels they have no colliders.
  for (int i = 0; i < 3; ++i)
    kit.prop("Radio Set", eng::meshes::box({0.45f, 0.28f, 0.3f}), glowMaterial(Color::rgb(70, 90, 60), 0.1f),
             {-0.6f + 0.6f * i, 1.17f, -s.z / 2 + 0.3f}, Vec3(0), &hut);
  eng::Entity& bulb = kit.prop("Bulb", eng::meshes::sphere(0.07f, {}, 8, 6),
                               glowMaterial(Color{1, 0.8f, 0.5f, 1}, 1.5f), {0, s.y - 0.2f, 0}, Vec3(0), &hut);
  auto& light = bulb.addComponent<eng::Light>(eng::LightType::Point);
  light.color = Color::rgb(255, 200, 130);
  light.intensity = 1.4f;
  light.range = 5;
  // The middle radio's front is 0.45 m from the back wall's centre line; the dial is centred at
  // 0.46, just in front of it.
  kit.prop("Dial", eng::meshes::box({0.12f, 0.06f, 0.01f}), glowMaterial(Color::rgb(120, 255, 140), 2),
           {0, 1.2f, -s.z / 2 + 0.46f}, Vec3(0), &hut);
  return hut;
}

}  // namespace

void buildAmbientProps(SetKit& kit, const WorldLayout& l, const eng::Ref<gw::MissionManagerLink>& missions) {
  monkeyToy(kit, l.monkeyToy);
  ghost(kit, l.ghost);
  for (const NoEntryPlace& n : l.noEntry) {
    auto& zone = playerVolume(kit, "NoEnter Zone", n.zone).addComponent<gw::TriggerZone>();
    zone.NoEnter = true;
    zone.NoEnterObj = &noEntrySign(kit, n.sign);
  }
  for (const RoomPlace& r : l.rooms) {
    // The optimizer goes on the hut's root entity, which has all the panels, the radios and the
    // bulb as children, and each hut gets the mission number from its own layout entry.
    auto& o = room(kit, r).addComponent<gw::RoomOptimizer>();
    o.missionmanager = missions;
    o.AvailableAtMission = r.mission;
  }
}

}  // namespace scenes
