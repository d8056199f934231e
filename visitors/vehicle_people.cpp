// People, creatures and plates of the vehicle templates.
#include "checkpoint/crane.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid.h"
#include "engine/anim/ik.h"
#include "engine/anim/look.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/mesh.h"
#include "visitors/armor.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_kit.h"
#include "visitors/vehicle_riders.h"

namespace gw {
namespace {

using eng::PartShape;

// Seat positions in this file name the hips, while a humanoid's root sits at its feet; this offset
// converts between the two.
constexpr float kHipHeight = 0.85f;  // metres: the humanoid's hips above its feet
const eng::Color kZombieSkin = eng::Color::rgb(120, 160, 95);
const eng::Color kSteel = eng::Color::rgb(70, 74, 78);
const eng::Color kHazard = eng::Color::rgb(230, 180, 20);

// Seated: the legs are folded out of sight under the dashboard or the seat.
void seat(eng::Entity& person) {
  // A leg the figure doesn't have is skipped, so the helper also accepts an incomplete body.
  for (const char* leg : {"UpperLeg_L", "UpperLeg_R"})
    if (eng::Entity* e = person.findDeep(leg)) e->setActive(false);
}

}  // namespace

// Builds a seated humanoid with a random look. The position is where the hips go, in the parent's
// space, and yaw turns the figure about its own vertical axis. addDriver and addZombie both start
// from this figure.
eng::Entity& addPerson(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const eng::Vec3& pos, float yaw,
                       const eng::Color& shirt) {
  eng::Entity& person = eng::buildHumanoid(rt, &parent, name);
  // The root goes below the requested point by the hip height: a seat at y = 1.20 puts the root at
  // y = 0.35 and the hips back at 1.20.
  person.transform().setLocalPosition(pos - eng::Vec3(0, kHipHeight, 0));
  person.transform().setLocalEulerAngles({0, yaw, 0});
  // The shirt colour is set after randomize(), so the random look can't replace the colour the
  // caller asked for.
  if (auto* look = person.getComponent<eng::CharacterLook>()) {
    look->randomize();
    look->setRoleColor("shirt", shirt);
  }
  seat(person);
  return person;
}

// Adds the driver, ties both hands to the steering wheel by inverse kinematics and draws the wheel
// itself. Both seatPos and grip are in the parent's space; the vehicle keeps a reference to the
// driver in DriverObj.
eng::Entity& addDriver(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& seatPos,
                       const eng::Vec3& grip) {
  eng::Entity& person = addPerson(rt, parent, "Driver", seatPos, 0, eng::Color::rgb(90, 110, 140));
  auto& driver = person.addComponent<Driver>();
  // The panic when the crane comes: hands up, off the wheel.
  if (auto* anim = person.getComponent<eng::Animator>()) anim->addTransition("", "HandsUp").when("Destroy");
  eng::Entity& rigEntity = addNode(rt, person, "WheelRig", {0, 0, 0});
  auto& rig = rigEntity.addComponent<eng::Rig>();
  // The grip moves from the parent's space into the driver's, whose origin is seatPos lowered by
  // the hip height. A plain subtraction is enough because the driver has yaw 0 and no scale set
  // here. With the seat at {0.4, 1.0, 0} and the grip at {0.4, 1.2, 0.5}, the result is {0, 1.05,
  // 0.5}.
  const eng::Vec3 local = grip - seatPos + eng::Vec3(0, kHipHeight, 0);
  int i = 0;
  // Each pass builds one arm: a node with the constraint under the rig, and a target under the
  // driver. The targets lie 0.18 m to either side of the grip, so the hands are 0.36 m apart. The
  // side suffix has to match the humanoid's bone names, since the bones are found by name.
  for (const char* side : {"_L", "_R"}) {
    const float dx = (i == 0 ? -0.18f : 0.18f);
    eng::Entity& hand = addNode(rt, rigEntity, i == 0 ? "Hand1" : "Hand2", {0, 0, 0});
    eng::Entity& target = addNode(rt, person, std::string("Grip") + side, local + eng::Vec3(dx, 0, 0));
    auto& ik = hand.addComponent<eng::TwoBoneIKConstraint>();
    ik.root = person.findDeep(std::string("UpperArm") + side);
    ik.mid = person.findDeep(std::string("LowerArm") + side);
    ik.tip = person.findDeep(std::string("Hand") + side);
    ik.target = &target;
    // Only the target's position pulls the hand; the target's rotation has no weight in the
    // solution.
    ik.targetRotationWeight = 0;
    (i == 0 ? driver.Hand1 : driver.Hand2) = &hand;
    ++i;
  }
  // The layer is added and built last, when both constraints already have their bones and targets.
  if (auto* builder = person.getComponent<eng::RigBuilder>()) {
    builder->addLayer(rig);
    builder->build();
  }
  // The wheel hangs on the parent, not on the driver, so it uses grip unconverted and stays in
  // place when the driver's pose changes.
  addPieces(rt, parent, "SteeringWheel",
            {{PartShape::Cylinder, {0.38f, 0.04f, 0.38f}, grip, {70, 0, 0}, eng::Color::rgb(25, 25, 25)}});
  v.DriverObj = &person;
  return person;
}

// Turns a seated person into a zombie with its own skin tint, glowing eyes and a choice of torsos.
// Scaling works from the root at the feet, so the hips meet pos only at scale 1; at 0.8 they end
// up 0.17 m lower.
eng::Entity& addZombie(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, float yaw, float scale) {
  eng::Entity& z = addPerson(rt, parent, "Zombie", pos, yaw, eng::Color::rgb(110, 95, 80));
  z.transform().setLocalScale(eng::Vec3(scale));
  if (auto* look = z.getComponent<eng::CharacterLook>()) look->setSkinTint(kZombieSkin);
  // Glowing red eyes and a bloody mouth, readable in the dark cabin.
  if (eng::Entity* head = z.findDeep("Head"))
    addPieces(rt, *head, "Gore",
              {{PartShape::Sphere, eng::Vec3(0.06f), {-0.07f, 0.28f, 0.16f}, {}, eng::Color::rgb(255, 30, 20), 1.5f},
               {PartShape::Sphere, eng::Vec3(0.06f), {0.07f, 0.28f, 0.16f}, {}, eng::Color::rgb(255, 30, 20), 1.5f},
               {PartShape::Box, {0.2f, 0.12f, 0.04f}, {0, 0.12f, 0.16f}, {}, eng::Color::rgb(110, 5, 5)}});
  // The zombie begins in the pose that the driver reaches only on the "Destroy" trigger.
  if (auto* anim = z.getComponent<eng::Animator>()) anim->setDefaultState("HandsUp");
  auto& rider = z.addComponent<ZombieInCar>();
  // Without a torso mesh, skinned stays empty and ZombieInCar::onStart leaves the figure as it is.
  if (eng::Entity* torso = z.findDeep("Spine_Mesh")) {
    rider.skinned = torso->getComponent<eng::MeshRenderer>();
    const eng::Vec3 size{0.46f, 0.56f, 0.27f};
    // The candidates share one box size and differ only in colour, so whichever
    // ZombieInCar::onStart picks, the torso keeps its shape.
    for (const eng::Color c : {eng::Color::rgb(120, 40, 35), eng::Color::rgb(70, 80, 60), eng::Color::rgb(90, 90, 100)})
      rider.Skins.push_back(eng::meshes::box(size, c));
  }
  return z;
}

// Builds the crab from a flattened sphere and four legs, with the see-through highlight that
// HeadCrab fades in and out.
eng::Entity& addHeadCrab(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos) {
  eng::Entity& e = addNode(rt, parent, "HeadCrab", pos);
  const eng::Color flesh = eng::Color::rgb(200, 160, 120), dark = eng::Color::rgb(120, 70, 50);
  // Left and right legs mirror each other: x and the yaw both change sign. A leg altered on one
  // side needs the same change on the other.
  addPieces(rt, e, "Body",
            {{PartShape::Sphere, {0.4f, 0.18f, 0.45f}, {0, 0, 0}, {}, flesh},
             {PartShape::Box, {0.06f, 0.04f, 0.3f}, {0.2f, -0.05f, 0.15f}, {0, 30, 0}, dark},
             {PartShape::Box, {0.06f, 0.04f, 0.3f}, {-0.2f, -0.05f, 0.15f}, {0, -30, 0}, dark},
             {PartShape::Box, {0.06f, 0.04f, 0.25f}, {0.2f, -0.05f, -0.12f}, {0, -30, 0}, dark},
             {PartShape::Box, {0.06f, 0.04f, 0.25f}, {-0.2f, -0.05f, -0.12f}, {0, 30, 0}, dark}});
  auto& glow = e.addComponent<eng::Highlight>();
  glow.outline = false;  // no frame gives the hidden crab away
  glow.seeThroughColor = {1, 0.45f, 0.15f, 1};
  glow.seeThroughOpacity = 0.9f;
  // The link to the highlight is made here already; HeadCrab::onStart looks it up again on its own
  // entity.
  e.addComponent<HeadCrab>().effect = &glow;
  return e;
}

// Adds an armour plate and lists it in the vehicle's Armored. The door flag changes only the
// entity's name and adds a Door component beside Armor; shape, body and outline are the same for
// both.
eng::Entity& addPlate(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& pos, const eng::Vec3& size,
                      const eng::Vec3& euler, bool door) {
  eng::Entity& e = addNode(rt, parent, door ? "ArmorDoor" : "Armor", pos, euler);
  // The two hazard bands are 1% wider and deeper than the steel, so their faces stand just proud
  // of it and don't flicker against it. On a plate 1 m high each band is 0.15 m tall and centred
  // 0.3 m above or below the middle.
  addPieces(rt, e, "Plate",
            {{PartShape::Box, size, {0, 0, 0}, {}, kSteel},
             {PartShape::Box, {size.x * 1.01f, size.y * 0.15f, size.z * 1.01f}, {0, size.y * 0.3f, 0}, {}, kHazard},
             {PartShape::Box, {size.x * 1.01f, size.y * 0.15f, size.z * 1.01f}, {0, -size.y * 0.3f, 0}, {}, kHazard}});
  // The collider follows the steel box and leaves out the slight overhang of the bands.
  e.addComponent<eng::BoxCollider>().setSize(size);
  auto& body = e.addComponent<eng::RigidBody>();
  body.setMass(20);
  // While kinematic and free of gravity, the plate isn't moved by forces; its mass matters only
  // once the body is made dynamic.
  body.setKinematic(true);
  body.setUseGravity(false);
  auto& outline = e.addComponent<eng::Highlight>();
  outline.outlineColor = {0.9f, 0.7f, 0.2f, 1};
  e.addComponent<Armor>();
  if (door) e.addComponent<Door>();
  v.Armored.emplace_back(&e);
  return e;
}

// Puts two looping sources on one node and hands both to the vehicle, the hum audible from the
// start and the skid silent.
void addEngineSounds(eng::Runtime& rt, eng::Entity& root, Vehicle& v) {
  auto& audio = rt.system<eng::AudioSystem>();
  eng::Entity& engine = addNode(rt, root, "EngineSound", {0, 0.8f, 0});
  auto& hum = engine.addComponent<eng::AudioSource>();
  hum.clip = audio.clip("engine_hum");
  hum.loop = true;
  hum.playOnStart = true;
  hum.volume = 0.6f;
  hum.spatial = {1, 3, 80};
  v.engineSound = &hum;
  auto& skid = engine.addComponent<eng::AudioSource>();
  skid.clip = audio.clip("tyre_skid");
  skid.loop = true;
  skid.playOnStart = true;
  // The skid loop already runs while muted, so clearing the mute is enough to make it heard.
  skid.mute = true;
  skid.volume = 0.5f;
  skid.spatial = {1, 3, 80};
  v.SkidSound = &skid;
}

// Lays the frogs out in rows of three under one entity, so the whole group can be switched through
// the returned parent. A count of zero gives an empty entity.
eng::Entity& addFrogs(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, int count) {
  eng::Entity& e = addNode(rt, parent, "Frogs", pos);
  for (int i = 0; i < count; ++i) {
    // The remainder picks the column and the integer division picks the row: frog 4 has column 1
    // and row 1, which gives {0, 0, 0.25}.
    const eng::Vec3 at{0.22f * static_cast<float>(i % 3) - 0.22f, 0, 0.25f * static_cast<float>(i / 3)};
    addPieces(rt, e, "Frog" + std::to_string(i), frogPieces(at));
  }
  return e;
}

}  // namespace gw
