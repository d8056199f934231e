// Two prepared cargos built for the truck's bed: a sick goat tethered in the back, and a blade rigged
// behind the bed's side plate. Only their bodies, animations and sound sources are built here; the
// world props (the animal under the medical tool, the slicing trap) are given to them where the
// scene is wired, because this folder sits below the one that owns them.
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/audio/source.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/highlight.h"
#include "visitors/vehicle_kit.h"

namespace gw {
namespace {

using eng::Color;
using eng::PartShape;
using eng::Vec3;

const Color kGoatCoat = Color::rgb(205, 200, 185);
const Color kGoatHoof = Color::rgb(40, 34, 30);
const Color kSore = Color::rgb(90, 255, 40);
const Color kBladeSteel = Color::rgb(185, 190, 195);
const Color kRope = Color::rgb(150, 120, 70);
const Color kTarp = Color::rgb(70, 90, 60);

Piece cargoPiece(PartShape s, Vec3 size, Vec3 pos, Color c, Vec3 euler = Vec3(0), float glow = 0) {
  return {s, size, pos, euler, c, glow};
}

// The goat stands still but breathes; "isDead" drops it onto its side, where it stays.
void goatAnimator(eng::Entity& goat) {
  auto& anim = goat.addComponent<eng::Animator>();
  eng::AnimState& idle = anim.addState("Idle", 1.6f, true);
  idle.clip.length = 1.6f;
  idle.clip.loop = true;
  idle.clip.track("Body", eng::ClipChannel::Position, {{0, Vec3(0)}, {0.8f, {0, 0.015f, 0}}, {1.6f, Vec3(0)}});
  idle.clip.track("Body/Head", eng::ClipChannel::Euler, {{0, Vec3(0)}, {0.8f, {8, 0, 0}}, {1.6f, Vec3(0)}});
  eng::AnimState& dead = anim.addState("Dead", 0.9f);
  dead.clip.length = 0.9f;
  // It topples away from the guard's side (+x) about its hooves and lies with its legs out.
  dead.clip.track("Body", eng::ClipChannel::Euler, {{0, Vec3(0)}, {0.35f, {0, 0, 20}}, {0.9f, {0, 0, 80}}});
  dead.clip.track("Body", eng::ClipChannel::Position, {{0, Vec3(0)}, {0.9f, {0, 0.07f, 0}}});
  dead.clip.track("Body/Head", eng::ClipChannel::Euler, {{0, Vec3(0)}, {0.9f, {35, 0, 0}}});
  anim.addTransition("Idle", "Dead").when("isDead", true).fade(0.1f);
  anim.setDefaultState("Idle");
}

}  // namespace

eng::Entity& addSickGoat(eng::Runtime& rt, eng::Entity& parent, const Vec3& pos, float yaw) {
  eng::Entity& goat = addNode(rt, parent, "SickGoat", pos, {0, yaw, 0});
  eng::Entity& body = addNode(rt, goat, "Body", Vec3(0));
  addPieces(rt, body, "Coat",
            {cargoPiece(PartShape::Capsule, {0.34f, 0.62f, 0.34f}, {0, 0.62f, 0}, kGoatCoat, {90, 0, 0}),
             cargoPiece(PartShape::Sphere, {0.13f, 0.08f, 0.13f}, {0.16f, 0.66f, 0.1f}, kSore, Vec3(0), 1.4f),
             cargoPiece(PartShape::Sphere, {0.1f, 0.07f, 0.1f}, {-0.15f, 0.6f, -0.15f}, kSore, Vec3(0), 1.4f),
             cargoPiece(PartShape::Box, {0.05f, 0.14f, 0.04f}, {0, 0.74f, -0.36f}, kGoatCoat, {-40, 0, 0})});
  for (float x : {-0.1f, 0.1f})
    for (float z : {-0.22f, 0.22f})
      addPieces(rt, body, "Leg",
                {cargoPiece(PartShape::Cylinder, {0.06f, 0.46f, 0.06f}, {x, 0.23f, z}, kGoatCoat),
                 cargoPiece(PartShape::Box, {0.07f, 0.05f, 0.08f}, {x, 0.02f, z + 0.01f}, kGoatHoof)});
  eng::Entity& head = addNode(rt, body, "Head", {0, 0.82f, 0.34f});
  addPieces(
      rt, head, "Skull",
      {cargoPiece(PartShape::Box, {0.14f, 0.16f, 0.26f}, {0, 0, 0.06f}, kGoatCoat, {25, 0, 0}),
       cargoPiece(PartShape::Cylinder, {0.03f, 0.2f, 0.03f}, {-0.05f, 0.13f, -0.02f}, kGoatHoof, {-35, 0, -10}),
       cargoPiece(PartShape::Cylinder, {0.03f, 0.2f, 0.03f}, {0.05f, 0.13f, -0.02f}, kGoatHoof, {-35, 0, 10}),
       cargoPiece(PartShape::Box, {0.05f, 0.1f, 0.03f}, {0, -0.12f, 0.14f}, Color::rgb(140, 135, 120)),
       // Sick yellow eyes that catch the lamps.
       cargoPiece(PartShape::Sphere, Vec3(0.035f), {-0.065f, 0.04f, 0.08f}, Color::rgb(230, 200, 40), Vec3(0), 1.2f),
       cargoPiece(PartShape::Sphere, Vec3(0.035f), {0.065f, 0.04f, 0.08f}, Color::rgb(230, 200, 40), Vec3(0), 1.2f)});
  // The tether to the bed's rail.
  addPieces(rt, goat, "Tether",
            {cargoPiece(PartShape::Cylinder, {0.015f, 0.5f, 0.015f}, {0, 0.6f, 0.55f}, kRope, {60, 0, 0})});
  addNode(rt, goat, "WormPoint", {0.3f, 0, 0.1f});  // on the bed, under the belly of the fallen goat
  goatAnimator(goat);
  auto& solid = goat.addComponent<eng::BoxCollider>();
  solid.setSize({0.4f, 0.95f, 0.95f});
  solid.setCenter({0, 0.48f, 0.05f});
  auto& voice = goat.addComponent<eng::AudioSource>();
  voice.spatial = {1, 2, 30};
  auto& outline = goat.addComponent<eng::Highlight>();
  outline.outlineColor = {0.5f, 1, 0.3f, 1};
  return goat;
}

BladeTrap addBladeTrap(eng::Runtime& rt, eng::Entity& parent, const Vec3& pos, float height) {
  BladeTrap t;
  t.root = &addNode(rt, parent, "BladeTrap", pos);
  addPieces(rt, *t.root, "Gantry",
            {cargoPiece(PartShape::Box, {0.08f, height, 0.08f}, {0, height / 2, 0.9f}, kGoatHoof),
             cargoPiece(PartShape::Box, {0.08f, height, 0.08f}, {0, height / 2, -0.9f}, kGoatHoof),
             cargoPiece(PartShape::Box, {0.1f, 0.1f, 1.9f}, {0, height, 0}, kGoatHoof)});
  // The blade hangs from the crossbar, pulled back against the plate on the guard's side (+x).
  constexpr float kPinned = 62;  // degrees about z
  eng::Entity& pendulum = addNode(rt, *t.root, "Pendulum", {0, height, 0}, {0, 0, kPinned});
  addPieces(
      rt, pendulum, "Blade",
      {cargoPiece(PartShape::Cylinder, {0.04f, 0.8f, 0.04f}, {0, -0.4f, 0}, kBladeSteel),
       cargoPiece(PartShape::Box, {0.5f, 0.16f, 0.02f}, {0, -0.86f, 0}, kBladeSteel, {0, 90, 0}, 0.25f),
       cargoPiece(PartShape::Box, {0.5f, 0.04f, 0.022f}, {0, -0.95f, 0}, Color::rgb(240, 240, 250), {0, 90, 0}, 0.6f)});
  t.swing = &pendulum.addComponent<eng::ClipAnimation>();
  eng::Clip swing;
  swing.length = 2;
  swing.loop = true;
  swing.track("", eng::ClipChannel::Euler, {{0, {0, 0, kPinned}}, {1, {0, 0, -kPinned}}, {2, {0, 0, kPinned}}});
  t.swing->addClip("Swing", swing);
  // The rope that holds the blade back, and the tarp over what the trap guards.
  t.latch = &addNode(rt, *t.root, "Latch", {0.55f, height - 0.5f, 0});
  addPieces(rt, *t.latch, "Rope", {cargoPiece(PartShape::Cylinder, {0.02f, 0.5f, 0.02f}, Vec3(0), kRope, {0, 0, 70})});
  t.tarp = &addNode(rt, *t.root, "Tarp", {-0.5f, 0, 0});
  addPieces(rt, *t.tarp, "Canvas",
            {cargoPiece(PartShape::Box, {0.9f, 1.4f, 1.3f}, {0, 0.7f, 0}, kTarp),
             cargoPiece(PartShape::Box, {0.95f, 0.06f, 1.35f}, {0, 1.4f, 0}, Color::rgb(55, 70, 45))});
  t.zombie = &addZombie(rt, *t.root, {-0.5f, 0.45f, 0}, 90, 0.9f);
  auto& creak = t.root->addComponent<eng::AudioSource>();
  creak.spatial = {1, 2, 30};
  t.creak = &creak;
  auto& whoosh = pendulum.addComponent<eng::AudioSource>();
  whoosh.spatial = {1, 2, 30};
  t.whoosh = &whoosh;
  return t;
}

}  // namespace gw
