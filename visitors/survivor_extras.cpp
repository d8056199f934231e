// The survivor's hidden extras: bite wounds, hats, the radio, the scary mask, the clown head and
// the mouth the blood cough sprays from.
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "visitors/blood_spray.h"
#include "visitors/dance_infected.h"
#include "visitors/human.h"
#include "visitors/insane.h"
#include "visitors/mutant.h"
#include "visitors/skin_decals.h"
#include "visitors/survivor_parts.h"

namespace gw {

namespace {

using eng::Color;
using eng::PartShape;
using eng::Vec3;

const Color kWound = Color::rgb(95, 6, 8);
const Color kWoundDeep = Color::rgb(40, 0, 2);

// Hangs all the pieces on one new node under parent, so switching or scaling the returned entity
// acts on the whole prop. Piece positions count from that node, not from the joint, and the pieces
// are named name_0, name_1 and so on.
eng::Entity& prop(eng::Runtime& rt, eng::Entity& parent, const std::string& name, Vec3 pos,
                  const std::vector<Piece>& pieces, Vec3 euler = Vec3(0)) {
  eng::Entity& e = addNode(rt, parent, name, pos, euler);
  int i = 0;
  for (const Piece& p : pieces) addPiece(rt, e, name + "_" + std::to_string(i++), p);
  return e;
}

// A bite: a dark red mark with a ring of deeper tooth holes, facing the part's outside (+Z).
std::vector<Piece> bite() {
  std::vector<Piece> out = {{PartShape::Box, {0.075f, 0.06f, 0.008f}, {}, {}, kWound}};
  // Six holes 60 degrees apart on a flat ellipse: i = 0 lies at x = 0.026 and i = 3 at x = -0.026.
  // Each is 0.01 thick and sits 0.002 forward, so its front is at 0.007 while the mark's is at
  // 0.004; without that the holes would be buried in the mark.
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.f * static_cast<float>(i));
    out.push_back({PartShape::Box,
                   {0.012f, 0.012f, 0.01f},
                   {0.026f * std::cos(a), 0.021f * std::sin(a), 0.002f},
                   {},
                   kWoundDeep});
  }
  return out;
}

// One spot for a bite, with pos measured from the joint and euler in degrees.
struct WoundPlace {
  const char* joint;
  Vec3 pos;
  Vec3 euler;  // turns +Z to face out of the body
};

// Fills the SkinDecals list with the nine wounds Infect can draw from. Root must already carry
// that component. The wounds are left active here, since SkinDecals hides them in its onStart.
void addWounds(eng::Runtime& rt, eng::Entity& root) {
  // The yaw follows the side the wound sits on: at x = -0.065 on the forearm, -90 turns +Z to -X,
  // and at x = 0.175 on the head, 90 turns it to +X. Wounds on the front need no turn.
  const WoundPlace places[] = {
      {"LowerArm_L", {0, -0.14f, 0.065f}, {}},
      {"LowerArm_R", {0, -0.12f, 0.065f}, {}},
      {"LowerArm_L", {-0.065f, -0.18f, 0}, {0, -90, 0}},
      {"Hand_R", {0, -0.06f, 0.06f}, {}},
      {"Head", {0, 0.03f, 0.065f}, {}},
      {"Head", {0.175f, 0.2f, 0.02f}, {0, 90, 0}},
      {"Spine", {0.1f, 0.35f, 0.145f}, {}},
      {"UpperLeg_R", {0, -0.25f, 0.1f}, {}},
      {"LowerLeg_L", {0, -0.2f, 0.09f}, {}},
  };
  auto& decals = *root.getComponent<SkinDecals>();
  int i = 0;
  // A joint the rig lacks is skipped, and i advances only for wounds that are built, so the names
  // run on without gaps.
  for (const WoundPlace& w : places)
    if (eng::Entity* joint = root.findDeep(w.joint))
      decals.BloodDecals.emplace_back(&prop(rt, *joint, "Bite" + std::to_string(i++), w.pos, bite(), w.euler));
}

// Builds the hats at one shared origin, 0.44 above the head joint, so two shown together would run
// through each other. Each is switched off before it is handed over, and the wearer has to
// activate the one it picks.
std::vector<eng::Ref<eng::Entity>> addHats(eng::Runtime& rt, eng::Entity& head) {
  const Color party = Color::rgb(230, 50, 160);
  std::vector<eng::Entity*> hats = {
      &prop(rt, head, "PartyHat", {0, 0.44f, 0},
            {{PartShape::Cylinder, {0.2f, 0.3f, 0.2f}, {0, 0.12f, 0}, {}, party},
             {PartShape::Sphere, Vec3(0.07f), {0, 0.3f, 0}, {}, Color::rgb(250, 230, 40)}}),
      &prop(rt, head, "TopHat", {0, 0.44f, 0},
            {{PartShape::Cylinder, {0.44f, 0.02f, 0.44f}, {}, {}, Color::rgb(20, 20, 22)},
             {PartShape::Cylinder, {0.28f, 0.3f, 0.28f}, {0, 0.15f, 0}, {}, Color::rgb(20, 20, 22)},
             {PartShape::Cylinder, {0.29f, 0.05f, 0.29f}, {0, 0.04f, 0}, {}, Color::rgb(170, 20, 20)}}),
      &prop(rt, head, "PropellerCap", {0, 0.44f, 0},
            {{PartShape::Sphere, {0.36f, 0.16f, 0.36f}, {}, {}, Color::rgb(40, 90, 220)},
             {PartShape::Box, {0.4f, 0.01f, 0.05f}, {0, 0.12f, 0}, {}, Color::rgb(250, 220, 30)},
             {PartShape::Cylinder, {0.02f, 0.06f, 0.02f}, {0, 0.09f, 0}, {}, Color::rgb(200, 30, 30)}}),
  };
  std::vector<eng::Ref<eng::Entity>> out;
  for (eng::Entity* h : hats) {
    h->setActive(false);
    out.emplace_back(h);
  }
  return out;
}

// Builds the radio beside the torso, on the spine joint so that it moves with the body. The
// speakers are cylinders turned 90 degrees about Z, which lays their axis along X; centred at x =
// -0.075, they stand out of the box side at -0.07.
eng::Entity& addRadio(eng::Runtime& rt, eng::Entity& spine) {
  eng::Entity& radio =
      prop(rt, spine, "Radio", {-0.36f, -0.4f, 0.08f},
           {{PartShape::Box, {0.14f, 0.26f, 0.46f}, {}, {}, Color::rgb(180, 30, 30)},
            {PartShape::Cylinder, {0.18f, 0.02f, 0.18f}, {-0.075f, 0, 0.12f}, {0, 0, 90}, Color::rgb(30, 30, 30)},
            {PartShape::Cylinder, {0.18f, 0.02f, 0.18f}, {-0.075f, 0, -0.12f}, {0, 0, 90}, Color::rgb(30, 30, 30)},
            {PartShape::Box, {0.02f, 0.05f, 0.12f}, {-0.075f, 0.08f, 0}, {}, Color::rgb(120, 255, 120), 2.f},
            {PartShape::Box, {0.03f, 0.06f, 0.3f}, {0, 0.16f, 0}, {}, Color::rgb(60, 60, 60)}});
  // The source sits on the radio entity itself, where playRadio looks for it. No clip is set here,
  // because the song is drawn only when the music starts.
  auto& source = radio.addComponent<eng::AudioSource>();
  source.loop = true;
  source.volume = 0.8f;
  source.spatial.blend = 1;
  radio.setActive(false);
  return radio;
}

// The face details are layered in depth: the slab's front is at 0.015, the eyes and mouth are
// centred at 0.016, and the two strips across the mouth at 0.017. Keep these small steps, as
// overlapping faces in one plane would flicker.
eng::Entity& addScaryMask(eng::Runtime& rt, eng::Entity& head) {
  eng::Entity& mask =
      prop(rt, head, "ScaryMask", {0, 0.24f, 0.175f},
           {{PartShape::Box, {0.34f, 0.4f, 0.03f}, {}, {}, Color::rgb(225, 220, 200)},
            {PartShape::Box, {0.09f, 0.05f, 0.01f}, {-0.075f, 0.02f, 0.016f}, {0, 0, -12}, Color::rgb(10, 10, 10)},
            {PartShape::Box, {0.09f, 0.05f, 0.01f}, {0.075f, 0.02f, 0.016f}, {0, 0, 12}, Color::rgb(10, 10, 10)},
            {PartShape::Box, {0.22f, 0.03f, 0.01f}, {0, -0.11f, 0.016f}, {}, Color::rgb(150, 10, 10)},
            {PartShape::Box, {0.02f, 0.1f, 0.01f}, {-0.05f, -0.13f, 0.017f}, {}, Color::rgb(150, 10, 10)},
            {PartShape::Box, {0.02f, 0.1f, 0.01f}, {0.05f, -0.12f, 0.017f}, {}, Color::rgb(150, 10, 10)}});
  mask.setActive(false);
  return mask;
}

// The clown head waits small inside the survivor's own head until it grows and rises.
eng::Entity& addClownHead(eng::Runtime& rt, eng::Entity& head) {
  eng::Entity& clown =
      prop(rt, head, "ClownMask", {0, 0.24f, 0},
           {{PartShape::Sphere, Vec3(0.3f), {}, {}, Color::rgb(245, 245, 240)},
            {PartShape::Sphere, Vec3(0.07f), {0, 0, 0.15f}, {}, Color::rgb(230, 20, 20)},
            {PartShape::Box, {0.06f, 0.05f, 0.02f}, {-0.06f, 0.06f, 0.135f}, {}, Color::rgb(10, 10, 10)},
            {PartShape::Box, {0.06f, 0.05f, 0.02f}, {0.06f, 0.06f, 0.135f}, {}, Color::rgb(10, 10, 10)},
            {PartShape::Box, {0.16f, 0.03f, 0.02f}, {0, -0.07f, 0.13f}, {}, Color::rgb(200, 20, 20)},
            {PartShape::Sphere, Vec3(0.12f), {-0.15f, 0.08f, 0}, {}, Color::rgb(250, 110, 20)},
            {PartShape::Sphere, Vec3(0.12f), {0.15f, 0.08f, 0}, {}, Color::rgb(250, 110, 20)}});
  // The pieces are sized for scale 1, so at 0.3 the main sphere is only 0.09 across and fits in
  // the head. Mutant's ScaleOverTime reads this scale as its start; at the default target of 3 the
  // sphere is 0.9 across. The mask stays active, unlike the other props, because Mutant scales and
  // moves it but never activates it.
  clown.transform().setLocalScale(Vec3(0.3f));
  return clown;
}

}  // namespace

// Root must already have its Head and Spine joints and the SkinDecals, Insane, DanceInfected and
// Mutant components, because they are dereferenced without a test.
void buildSurvivorExtras(eng::Runtime& rt, eng::Entity& root, Human& h) {
  eng::Entity& head = *root.findDeep("Head");
  eng::Entity& spine = *root.findDeep("Spine");
  addWounds(rt, root);
  auto& insane = *root.getComponent<Insane>();
  insane.Hats = addHats(rt, head);
  eng::Entity& radio = addRadio(rt, spine);
  insane.Radio = &radio;
  // Both components point at the same radio entity, so they share one audio source and whatever
  // song it was last given.
  root.getComponent<DanceInfected>()->Radio = &radio;
  insane.ScaryMask = &addScaryMask(rt, head);
  root.getComponent<Mutant>()->ClownMask = &addClownHead(rt, head);
  h.BloodPoint = &addNode(rt, head, "BloodPoint", {0, 0.115f, 0.19f});
  // The builder function itself is stored, not called, so no spray exists until something uses
  // BloodPref.
  h.BloodPref = buildBloodSpray;
}

}  // namespace gw
