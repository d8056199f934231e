// Every prop a survivor can carry, one per StuffType and named after it, built from primitives
// and hidden until the survivor's entry asks for it. Props held in the hands sit where the hand
// events' targets put the hands.
#include <cmath>
#include <string>
#include <vector>

#include "checkpoint/enum_names.h"
#include "engine/core/entity.h"
#include "visitors/human.h"
#include "visitors/stuff_manager.h"
#include "visitors/survivor_parts.h"

namespace gw {

namespace {

using eng::Color;
using eng::PartShape;
using eng::Vec3;

// Parameters come in the order the prop tables need most, with turn and glow last, so that most
// pieces can leave them out.
Piece box(Vec3 size, Vec3 pos, Color c, Vec3 euler = Vec3(0), float glow = 0) {
  return {PartShape::Box, size, pos, euler, c, glow};
}
Piece ball(float d, Vec3 pos, Color c, float glow = 0) { return {PartShape::Sphere, Vec3(d), pos, Vec3(0), c, glow}; }
// The length runs along Y and the diameter across X and Z, so an unturned rod stands upright
// around its centre. A turn of 90 degrees about Z lays it along X, as the barbell's bar needs, and
// 90 about X points it along Z, as the clock's dial needs.
Piece rod(float d, float length, Vec3 pos, Color c, Vec3 euler = Vec3(0), float glow = 0) {
  return {PartShape::Cylinder, {d, length, d}, pos, euler, c, glow};
}
Piece pill(float d, float length, Vec3 pos, Color c, Vec3 euler = Vec3(0)) {
  return {PartShape::Capsule, {d, length, d}, pos, euler, c, 0};
}

// Channels run from 0 to 255. The palette is shared by many props, so changing an entry recolours
// each of them; one-off colours are written in the tables instead.
const Color kRed = Color::rgb(200, 30, 30);
const Color kDark = Color::rgb(20, 20, 22);
const Color kWhite = Color::rgb(240, 240, 235);
const Color kSteel = Color::rgb(150, 155, 160);
const Color kWood = Color::rgb(120, 80, 45);
const Color kBlood = Color::rgb(110, 8, 10);
const Color kYellow = Color::rgb(240, 200, 30);
const Color kGreen = Color::rgb(50, 150, 50);
const Color kOrange = Color::rgb(240, 120, 20);
const Color kBrown = Color::rgb(110, 70, 40);

// Where the hands are held by the events (spine space, metres).
const Vec3 kHandUp{0.32f, 0.78f, 0.22f};
// Equal to the right-hand target of the ShowSomthing rig in survivor_motion.cpp, just as kHandUp
// equals the Baloon rig's target. Change a target and its constant together, or the prop hangs in
// the air beside the hand.
const Vec3 kHandFront{0.12f, 0.38f, 0.46f};
// On the body's centre line, for wide things held in front such as the nuke and the pie.
const Vec3 kBothHands{0, 0.25f, 0.4f};
// Beside a hanging arm, below the spine's origin. No reaching rig has a target here, so these
// props rely on the arms resting at the sides. The left point mirrors the right.
const Vec3 kHandDownR{0.34f, -0.5f, 0.05f};
const Vec3 kHandDownL{-0.34f, -0.5f, 0.05f};

// A face of eyes and a grin on something round, radius r, facing +Z.
std::vector<Piece> scaryFace(float r, Vec3 c) {
  // Every feature scales with r except its 0.02 depth, and sits 0.95 r forward, close to the
  // surface. With r = 0.25 the eyes are 0.0875 to each side, 0.0625 up and 0.2375 forward. Their
  // opposite 15-degree turns lower the inner ends into a scowl.
  return {box({r * 0.3f, r * 0.25f, 0.02f}, c + Vec3(-r * 0.35f, r * 0.25f, r * 0.95f), kDark, {0, 0, -15}),
          box({r * 0.3f, r * 0.25f, 0.02f}, c + Vec3(r * 0.35f, r * 0.25f, r * 0.95f), kDark, {0, 0, 15}),
          box({r * 0.9f, r * 0.15f, 0.02f}, c + Vec3(0, -r * 0.3f, r * 0.95f), kDark)};
}

std::vector<Piece> balloon(Vec3 top, Color c, float d = 0.34f) {
  // The string starts at the prop's origin, which is the hand, and a rod is placed by its centre,
  // hence half of top. The ball is raised by its radius so that it rests on the string's end: with
  // top at 0.8 and d = 0.5 its centre is at 1.05, the very centre ScaryBaloon gives to scaryFace.
  // A new height or diameter there means moving the face as well.
  std::vector<Piece> p = {rod(0.008f, top.y, top * 0.5f, kWhite), ball(d, top + Vec3(0, d * 0.5f, 0), c)};
  return p;
}

// Joins the groups in order. Order matters a little, since buildSurvivorProps numbers the piece
// names by position in the list.
std::vector<Piece> join(std::initializer_list<std::vector<Piece>> groups) {
  std::vector<Piece> out;
  for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
  return out;
}

// One row of the prop tables. Piece positions are relative to pos, so moving pos carries the whole
// prop along, and joint is a name looked up under the survivor's root.
struct PropPlan {
  HumanStuffType type;
  const char* joint;  // where it is carried
  Vec3 pos;           // in the joint's space, metres
  std::vector<Piece> pieces;
};

// Things held in the hands. They hang from the spine and not from a hand joint: the reaching rigs
// have their targets in the same spine space, so the hands come to the prop and the prop keeps
// still against the chest. Each position therefore has to agree with the targets in
// survivor_motion.cpp.
std::vector<PropPlan> handProps() {
  // The barbell shows how a row meets its rig: its bar lies along X from -0.65 to 0.65 at height
  // 0.32 and depth 0.3, and the Barbell targets are at x = -0.3 and 0.3 with that same height and
  // depth, inside the plates at -0.5 and 0.5. Where a band wraps a body, as on the nuke (0.37
  // around 0.36) or the luggage (0.15 around 0.14), it is slightly larger, because surfaces in the
  // same place would flicker.
  return {
      {HumanStuffType::ScaryBaloon, "Spine", kHandUp,
       join({balloon({0, 0.8f, 0}, kRed, 0.5f), scaryFace(0.25f, {0, 1.05f, 0})})},
      {HumanStuffType::Barbell,
       "Spine",
       {0, 0.32f, 0.3f},
       {rod(0.04f, 1.3f, {}, kSteel, {0, 0, 90}), rod(0.36f, 0.06f, {-0.5f, 0, 0}, kDark, {0, 0, 90}),
        rod(0.36f, 0.06f, {0.5f, 0, 0}, kDark, {0, 0, 90})}},
      {HumanStuffType::Cat,
       "Spine",
       {0, 0.22f, 0.4f},
       {pill(0.18f, 0.4f, {}, kOrange, {0, 90, 90}), ball(0.17f, {0.2f, 0.08f, 0.04f}, kOrange),
        box({0.04f, 0.06f, 0.02f}, {0.16f, 0.18f, 0.04f}, kOrange),
        box({0.04f, 0.06f, 0.02f}, {0.24f, 0.18f, 0.04f}, kOrange), ball(0.03f, {0.22f, 0.1f, 0.12f}, kGreen),
        rod(0.03f, 0.35f, {-0.25f, 0.1f, 0}, kOrange, {0, 0, 40})}},
      {HumanStuffType::Maneken,
       "Spine",
       {0.36f, 0.05f, 0.12f},
       {box({0.3f, 0.5f, 0.18f}, {0, 0.1f, 0}, Color::rgb(225, 200, 170)),
        ball(0.2f, {0, 0.5f, 0}, Color::rgb(225, 200, 170)), rod(0.03f, 0.7f, {0, -0.45f, 0}, kDark)}},
      {HumanStuffType::JackinBox,
       "Spine",
       kHandFront,
       {box({0.22f, 0.22f, 0.22f}, {}, kRed), box({0.23f, 0.05f, 0.23f}, {0, 0.06f, 0}, kYellow),
        rod(0.05f, 0.25f, {0, 0.22f, 0}, kSteel), ball(0.16f, {0, 0.4f, 0}, kWhite),
        ball(0.05f, {0, 0.4f, 0.08f}, kRed)}},
      {HumanStuffType::ChainSaw,
       "Spine",
       {0.1f, 0.1f, 0.44f},
       {box({0.16f, 0.2f, 0.34f}, {}, kOrange), box({0.05f, 0.1f, 0.7f}, {0, -0.02f, 0.5f}, kSteel),
        box({0.03f, 0.04f, 0.7f}, {0, 0.045f, 0.5f}, kDark), rod(0.03f, 0.2f, {0, 0.14f, -0.05f}, kDark, {0, 0, 90})}},
      {HumanStuffType::BaloonMany, "Spine", kHandUp,
       join({balloon({0, 0.75f, 0}, kRed), balloon({0.2f, 0.85f, 0.05f}, kYellow), balloon({-0.2f, 0.8f, 0}, kGreen),
             balloon({0.05f, 1.0f, -0.1f}, Color::rgb(60, 90, 220)),
             balloon({-0.1f, 0.95f, 0.15f}, Color::rgb(230, 90, 200))})},
      {HumanStuffType::Backet,
       "Spine",
       kHandDownR,
       {rod(0.26f, 0.28f, {0, -0.12f, 0}, kSteel), rod(0.01f, 0.3f, {0, 0.1f, 0}, kDark, {0, 0, 90})}},
      {HumanStuffType::Fireworks,
       "Spine",
       kHandFront,
       {rod(0.05f, 0.4f, {-0.05f, 0.1f, 0}, kRed), rod(0.05f, 0.4f, {0.05f, 0.1f, 0}, Color::rgb(60, 90, 220)),
        rod(0.05f, 0.4f, {0, 0.12f, 0.06f}, kYellow), ball(0.05f, {0, 0.35f, 0.06f}, kYellow, 3.f)}},
      {HumanStuffType::BaloonSimple, "Spine", kHandUp, balloon({0, 0.8f, 0}, Color::rgb(50, 110, 230))},
      {HumanStuffType::BucketDirt,
       "Spine",
       kHandDownL,
       {rod(0.26f, 0.28f, {0, -0.12f, 0}, Color::rgb(90, 80, 60)),
        rod(0.24f, 0.04f, {0, 0.02f, 0}, Color::rgb(70, 45, 25))}},
      {HumanStuffType::Flower,
       "Spine",
       kHandFront,
       {rod(0.015f, 0.35f, {0, 0.05f, 0}, kGreen), ball(0.14f, {0, 0.25f, 0}, kRed),
        ball(0.06f, {0, 0.25f, 0.05f}, kYellow)}},
      {HumanStuffType::Umbrella,
       "Spine",
       kHandUp,
       {rod(0.02f, 0.9f, {0, 0.3f, 0}, kDark), rod(1.0f, 0.12f, {0, 0.75f, 0}, kRed),
        ball(0.05f, {0, 0.83f, 0}, kDark)}},
      {HumanStuffType::Torch,
       "Spine",
       {0.3f, 0.25f, 0.32f},
       {rod(0.05f, 0.5f, {}, kWood), ball(0.14f, {0, 0.3f, 0}, kOrange, 4.f),
        ball(0.08f, {0, 0.38f, 0}, kYellow, 5.f)}},
      {HumanStuffType::Nuke,
       "Spine",
       kBothHands,
       {rod(0.36f, 0.5f, {}, kYellow), rod(0.37f, 0.03f, {0, 0.1f, 0}, kDark), rod(0.37f, 0.03f, {0, -0.1f, 0}, kDark),
        box({0.14f, 0.14f, 0.01f}, {0, 0, 0.185f}, kDark),
        rod(0.3f, 0.04f, {0, 0.26f, 0}, Color::rgb(120, 255, 60), {}, 3.f)}},
      {HumanStuffType::Luggage,
       "Spine",
       kHandDownR,
       {box({0.14f, 0.45f, 0.6f}, {0, -0.3f, 0}, kBrown), box({0.15f, 0.04f, 0.61f}, {0, -0.3f, 0}, kDark),
        box({0.04f, 0.06f, 0.16f}, {0, -0.05f, 0}, kDark)}},
      {HumanStuffType::Medical,
       "Spine",
       kHandFront,
       {box({0.32f, 0.24f, 0.12f}, {}, kWhite), box({0.14f, 0.04f, 0.01f}, {0, 0, 0.065f}, kRed),
        box({0.04f, 0.14f, 0.01f}, {0, 0, 0.065f}, kRed)}},
      {HumanStuffType::Pie,
       "Spine",
       kBothHands,
       {rod(0.36f, 0.02f, {}, kWhite), rod(0.3f, 0.08f, {0, 0.05f, 0}, Color::rgb(200, 140, 60)),
        rod(0.1f, 0.02f, {0, 0.1f, 0}, kRed)}},
      {HumanStuffType::Bottle,
       "Spine",
       kHandFront,
       {rod(0.09f, 0.26f, {}, Color::rgb(40, 120, 60)), rod(0.035f, 0.1f, {0, 0.18f, 0}, Color::rgb(40, 120, 60)),
        box({0.092f, 0.08f, 0.01f}, {0, 0, 0.046f}, kWhite)}},
      {HumanStuffType::Skull,
       "Spine",
       kHandFront,
       {ball(0.2f, {0, 0.05f, 0}, kWhite), box({0.12f, 0.07f, 0.1f}, {0, -0.06f, 0.03f}, kWhite),
        ball(0.055f, {-0.045f, 0.06f, 0.08f}, kDark), ball(0.055f, {0.045f, 0.06f, 0.08f}, kDark)}},
      {HumanStuffType::Money,
       "Spine",
       kHandFront,
       {box({0.16f, 0.06f, 0.08f}, {}, Color::rgb(90, 160, 80)),
        box({0.16f, 0.06f, 0.08f}, {0.02f, 0.065f, 0.01f}, Color::rgb(90, 160, 80)),
        box({0.02f, 0.07f, 0.082f}, {0, 0, 0}, kWhite)}},
      {HumanStuffType::Toilet,
       "Spine",
       {0, 0.05f, 0.48f},
       {rod(0.36f, 0.3f, {0, -0.05f, 0}, kWhite), rod(0.38f, 0.04f, {0, 0.12f, 0}, kWhite),
        box({0.4f, 0.36f, 0.14f}, {0, 0.15f, -0.22f}, kWhite)}},
      {HumanStuffType::KillRadio,
       "Spine",
       kHandDownR,
       {box({0.16f, 0.3f, 0.55f}, {0, -0.25f, 0}, kDark), rod(0.2f, 0.02f, {0.08f, -0.25f, -0.14f}, kSteel, {0, 0, 90}),
        rod(0.2f, 0.02f, {0.08f, -0.25f, 0.14f}, kSteel, {0, 0, 90}),
        rod(0.01f, 0.4f, {0, 0.08f, 0.2f}, kSteel, {20, 0, 0}),
        box({0.17f, 0.05f, 0.15f}, {0, -0.14f, 0}, kRed, {}, 2.f)}},
      {HumanStuffType::Garbage,
       "Spine",
       kHandDownL,
       {ball(0.45f, {0, -0.35f, 0}, Color::rgb(25, 25, 30)), rod(0.06f, 0.12f, {0, -0.1f, 0}, Color::rgb(25, 25, 30))}},
  };
}

// Things worn, stuck on or riding along. Each hangs from the joint it must follow: the head, the
// spine or, for the tattoo, the right forearm. The survivor faces +Z, so a positive z puts a prop
// on the chest, such as the dynamite at 0.17, and a negative one on the back, such as the
// keg-sized Kega at -0.32.
std::vector<PropPlan> bodyProps() {
  const Color fur = Color::rgb(110, 75, 45);
  // Turned pieces that belong together must be placed along the turned axis by hand. The katana
  // tilts 40 degrees about Z, so its axis points to (-0.64, 0.77): the grip at (-0.3, 0.36) lies
  // about 0.47 along it and the guard at (-0.2, 0.25) about 0.32, near the end of the 0.4 half
  // length. A new tilt needs both positions worked out again. The clock's white dial is 0.055
  // thick against the case's 0.05, so it shows 2.5 millimetres proud of it.
  return {
      {HumanStuffType::Octopus,
       "Head",
       {0, 0.5f, 0},
       join({{ball(0.34f, {}, Color::rgb(150, 60, 170)), ball(0.07f, {-0.08f, 0, 0.15f}, kYellow),
              ball(0.07f, {0.08f, 0, 0.15f}, kYellow)},
             [] {
               // The legs need a loop, and join takes finished lists, so a lambda called on the
               // spot builds them inside the table.
               std::vector<Piece> legs;
               for (int i = 0; i < 8; ++i) {
                 // Eight legs at 45-degree steps close the circle; another count needs another
                 // step.
                 const float a = static_cast<float>(i) * 45.f;
                 // Sine on X and cosine on Z start the circle at the front: i = 0 points along +Z
                 // and i = 2 along +X.
                 const Vec3 dir(std::sin(glm::radians(a)), 0, std::cos(glm::radians(a)));
                 // The centre is 0.2 out along dir and 0.2 down, and the 35-degree tilt is shared
                 // between X and Z by direction. For i = 2 that gives a centre of (0.2, -0.2, 0)
                 // and a turn of -35 about Z alone; for i = 1 each axis takes about 25 degrees.
                 legs.push_back(rod(0.05f, 0.4f, dir * 0.2f + Vec3(0, -0.2f, 0), Color::rgb(150, 60, 170),
                                    {dir.z * 35, 0, -dir.x * 35}));
               }
               return legs;
             }()})},
      {HumanStuffType::Moskito,
       "Spine",
       {0.26f, 0.62f, 0},
       {pill(0.1f, 0.3f, {}, Color::rgb(60, 60, 60), {0, 0, 70}),
        ball(0.09f, {0.13f, 0.06f, 0}, Color::rgb(60, 60, 60)), ball(0.03f, {0.15f, 0.08f, 0.04f}, kRed),
        rod(0.01f, 0.2f, {0.24f, 0.02f, 0}, kDark, {0, 0, 80}),
        box({0.25f, 0.01f, 0.1f}, {0, 0.08f, 0.1f}, Color::rgb(200, 220, 230), {0, -20, 10}),
        box({0.25f, 0.01f, 0.1f}, {0, 0.08f, -0.1f}, Color::rgb(200, 220, 230), {0, 20, 10})}},
      {HumanStuffType::Dynamite,
       "Spine",
       {0, 0.25f, 0.17f},
       {rod(0.06f, 0.3f, {-0.12f, 0, 0}, kRed), rod(0.06f, 0.3f, {-0.06f, 0, 0}, kRed),
        rod(0.06f, 0.3f, {0, 0, 0}, kRed), rod(0.06f, 0.3f, {0.06f, 0, 0}, kRed), rod(0.06f, 0.3f, {0.12f, 0, 0}, kRed),
        box({0.32f, 0.04f, 0.07f}, {}, kDark), box({0.12f, 0.07f, 0.03f}, {0, 0.06f, 0.04f}, kDark),
        box({0.08f, 0.03f, 0.01f}, {0, 0.06f, 0.056f}, kRed, {}, 3.f)}},
      {HumanStuffType::Dog,
       "Head",
       {0, 0.24f, 0},
       {box({0.4f, 0.4f, 0.38f}, {}, fur), box({0.2f, 0.15f, 0.18f}, {0, -0.05f, 0.26f}, fur),
        ball(0.06f, {0, 0, 0.35f}, kDark),
        box({0.08f, 0.16f, 0.05f}, {-0.2f, 0.12f, 0}, Color::rgb(70, 45, 25), {0, 0, 20}),
        box({0.08f, 0.16f, 0.05f}, {0.2f, 0.12f, 0}, Color::rgb(70, 45, 25), {0, 0, -20}),
        ball(0.05f, {-0.08f, 0.06f, 0.19f}, kDark), ball(0.05f, {0.08f, 0.06f, 0.19f}, kDark)}},
      {HumanStuffType::Chicken,
       "Spine",
       {-0.26f, 0.66f, 0},
       {ball(0.2f, {}, kWhite), ball(0.12f, {0, 0.12f, 0.08f}, kWhite),
        box({0.02f, 0.06f, 0.06f}, {0, 0.2f, 0.08f}, kRed), box({0.04f, 0.03f, 0.05f}, {0, 0.12f, 0.16f}, kYellow)}},
      {HumanStuffType::Parrot,
       "Spine",
       {0.26f, 0.66f, 0},
       {pill(0.12f, 0.24f, {}, kGreen), ball(0.1f, {0, 0.14f, 0.02f}, kRed),
        box({0.03f, 0.04f, 0.05f}, {0, 0.13f, 0.08f}, kYellow),
        box({0.05f, 0.25f, 0.02f}, {0, -0.2f, -0.05f}, Color::rgb(40, 80, 200), {-20, 0, 0})}},
      {HumanStuffType::KnifeHead,
       "Head",
       {0, 0.3f, 0},
       {box({0.5f, 0.05f, 0.01f}, {-0.1f, 0, 0}, kSteel), box({0.14f, 0.05f, 0.04f}, {0.25f, 0, 0}, kDark),
        ball(0.07f, {-0.17f, 0, 0}, kBlood), ball(0.07f, {0.17f, 0, 0}, kBlood)}},
      {HumanStuffType::Katana,
       "Spine",
       {0, 0.3f, -0.17f},
       {rod(0.05f, 0.8f, {}, kDark, {0, 0, 40}),
        rod(0.05f, 0.25f, {-0.3f, 0.36f, 0}, Color::rgb(200, 180, 120), {0, 0, 40}),
        rod(0.09f, 0.02f, {-0.2f, 0.25f, 0}, kYellow, {0, 0, 40})}},
      {HumanStuffType::Monkey,
       "Spine",
       {0, 0.35f, -0.25f},
       {ball(0.26f, {}, fur), ball(0.18f, {0, 0.22f, 0}, fur), ball(0.1f, {0, 0.2f, 0.08f}, Color::rgb(220, 180, 140)),
        rod(0.06f, 0.4f, {-0.18f, 0.05f, 0.12f}, fur, {0, 0, 70}),
        rod(0.06f, 0.4f, {0.18f, 0.05f, 0.12f}, fur, {0, 0, -70})}},
      {HumanStuffType::BucketHead,
       "Head",
       {0, 0.28f, 0},
       {rod(0.46f, 0.44f, {}, kSteel), rod(0.42f, 0.02f, {0, 0.23f, 0}, Color::rgb(110, 115, 120)),
        rod(0.01f, 0.5f, {0, -0.1f, 0}, kDark, {0, 0, 90})}},
      {HumanStuffType::TattooMum,
       "LowerArm_R",
       {0.065f, -0.13f, 0},
       {ball(0.07f, {0, 0.02f, 0}, kRed), box({0.005f, 0.03f, 0.1f}, {0.01f, -0.04f, 0}, Color::rgb(40, 60, 140))}},
      {HumanStuffType::ScaryClowMask,
       "Head",
       {0, 0.24f, 0.17f},
       join({{box({0.33f, 0.36f, 0.03f}, {}, kWhite), ball(0.07f, {0, -0.01f, 0.03f}, kRed),
              box({0.08f, 0.12f, 0.08f}, {-0.2f, 0.1f, -0.05f}, kOrange),
              box({0.08f, 0.12f, 0.08f}, {0.2f, 0.1f, -0.05f}, kOrange)},
             scaryFace(0.17f, {0, 0, -0.14f})})},
      {HumanStuffType::PotOnHead,
       "Head",
       {0, 0.47f, 0},
       {rod(0.38f, 0.18f, {}, Color::rgb(60, 60, 65)), rod(0.14f, 0.03f, {-0.22f, 0.04f, 0}, kDark, {0, 0, 90}),
        rod(0.14f, 0.03f, {0.22f, 0.04f, 0}, kDark, {0, 0, 90})}},
      {HumanStuffType::Kega,
       "Spine",
       {0, 0.3f, -0.32f},
       {rod(0.36f, 0.5f, {}, kWood), rod(0.37f, 0.03f, {0, 0.18f, 0}, kSteel),
        rod(0.37f, 0.03f, {0, -0.18f, 0}, kSteel)}},
      {HumanStuffType::SleepBag,
       "Spine",
       {0, 0.62f, -0.22f},
       {pill(0.22f, 0.6f, {}, Color::rgb(60, 90, 50), {0, 0, 90})}},
      {HumanStuffType::Horn,
       "Head",
       {0, 0.44f, 0.04f},
       {rod(0.05f, 0.18f, {-0.12f, 0.06f, 0}, kRed, {0, 0, 25}),
        rod(0.05f, 0.18f, {0.12f, 0.06f, 0}, kRed, {0, 0, -25})}},
      {HumanStuffType::Clock,
       "Spine",
       {0, 0.33f, 0.18f},
       {rod(0.26f, 0.05f, {}, kYellow, {90, 0, 0}), rod(0.22f, 0.055f, {}, kWhite, {90, 0, 0}),
        box({0.01f, 0.09f, 0.01f}, {0, 0.04f, 0.03f}, kDark), box({0.07f, 0.01f, 0.01f}, {0.03f, 0, 0.03f}, kDark),
        ball(0.07f, {-0.09f, 0.13f, 0}, kYellow), ball(0.07f, {0.09f, 0.13f, 0}, kYellow)}},
  };
}

// What a prop takes off or brings along.
void addStuffManager(eng::Runtime& rt, eng::Entity& root, eng::Entity& prop, HumanStuffType type) {
  using T = HumanStuffType;
  // Other props get no StuffManager at all. A type that gains a flag below must also be let
  // through here, or its flag is never set.
  if (type != T::KnifeHead && type != T::Katana && type != T::BucketHead && type != T::PotOnHead && type != T::Dog)
    return;
  auto& m = prop.addComponent<StuffManager>();
  // The check above leaves five types, so exactly one of the four flags is true on each manager.
  m.knife = type == T::KnifeHead;
  m.katana = type == T::Katana;
  // The pot shares the bucket's flag, so whatever reads the flag treats the two alike.
  m.bucket = type == T::BucketHead || type == T::PotOnHead;
  m.dog = type == T::Dog;
  // Just the katana brings extra objects. Building them needs joints named Head and Spine under
  // root, since the lookups below are dereferenced directly, whereas buildSurvivorProps falls back
  // to the root.
  if (!m.katana) return;
  // The sword comes with a headband and a sash over the bare chest.
  eng::Entity& band = addNode(rt, *root.findDeep("Head"), "Headband", {0, 0.34f, 0});
  addPiece(rt, band, "Band", box({0.36f, 0.05f, 0.34f}, {}, kRed));
  // The band is 0.34 deep, so its back face is at -0.17; at -0.18 the tail hangs just behind the
  // head.
  addPiece(rt, band, "BandTail", box({0.04f, 0.16f, 0.02f}, {0.05f, -0.06f, -0.18f}, kRed, {0, 0, 15}));
  eng::Entity& sash = addNode(rt, *root.findDeep("Spine"), "Sash", {0, 0.3f, 0});
  // The 35-degree turn about Z runs the cloth diagonally across the body.
  addPiece(rt, sash, "Cloth", box({0.5f, 0.08f, 0.3f}, {}, kDark, {0, 0, 35}));
  // Headband and sash hang from the head and spine, not from the prop, so hiding or showing the
  // prop does not reach them. They start hidden on their own account.
  band.setActive(false);
  sash.setActive(false);
  // The manager holds the links to both, which is how they can be switched along with a prop that
  // is not their parent.
  m.SubObjectsEnable = {&band, &sash};
}

}  // namespace

// Needs the skeleton in place, because props are attached to joints found by name. Each call
// builds a full set and appends it to h.Stuffs, so it should run once per survivor.
void buildSurvivorProps(eng::Runtime& rt, eng::Entity& root, Human& h) {
  std::vector<PropPlan> plans = handProps();
  // The temporary list lives until the loop ends, so its rows can be moved out, which saves
  // copying their piece lists. Hand props come first, and h.Stuffs keeps that order.
  for (PropPlan& s : bodyProps()) plans.push_back(std::move(s));
  for (const PropPlan& s : plans) {
    // A joint the skeleton lacks is no error here: the prop goes under the root, with the same
    // offset measured from there.
    eng::Entity* joint = root.findDeep(s.joint);
    // The entity takes the name of its enum value, so renaming a value in the enum's name table
    // renames the prop too.
    const std::string name(enumName(s.type));
    eng::Entity& prop = addNode(rt, joint ? *joint : root, name, s.pos);
    int i = 0;
    // Pieces are numbered from 0 within their prop, as in Cat_0 and Cat_1, which keeps sibling
    // names distinct.
    for (const Piece& p : s.pieces) addPiece(rt, prop, name + "_" + std::to_string(i++), p);
    addStuffManager(rt, root, prop, s.type);
    // Switching off the parent hides all its pieces at once, so they need no switch of their own
    // and one call on the prop brings them back.
    prop.setActive(false);
    h.Stuffs.emplace_back(&prop);
  }
}

}  // namespace gw
