/*
 * Builds vehicle parts and crate contents out of coloured primitives, hung on entity nodes. A part
 * function makes a node under the given parent, adds its pieces in that node's own coordinates and
 * returns the node. addFan and addCrate also append the node to the Vehicle's lists, while
 * addWheel and addGreen leave that to their caller. Loose items stand apart: their builders are
 * registered as templates, and a crate holds only the template names, so registerCargoTemplates
 * and the two name lists must agree.
 */
#include "visitors/vehicle_kit.h"

#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "visitors/crash_crate.h"
#include "visitors/vehicle.h"

namespace gw {
namespace {

using eng::PartShape;

const eng::Color kTyre = eng::Color::rgb(22, 22, 24);
const eng::Color kRim = eng::Color::rgb(150, 150, 155);
const eng::Color kPlank = eng::Color::rgb(170, 120, 62);
const eng::Color kPlankDark = eng::Color::rgb(105, 70, 35);
// Shared by the rotten fruit and addGreen, so both signs of infection look alike. The road models
// repeat the same numbers for the mould and the fodder sacks, so a change here has to be made
// there too.
const eng::Color kSlime = eng::Color::rgb(90, 255, 40);

constexpr float kItemMass = 0.3f;                        // kilograms
constexpr float kFrogHopMin = 0.8f, kFrogHopMax = 2.2f;  // seconds between hops

// A frog from a smashed crate: hops about now and then.
class FrogHop : public eng::Component {
 public:
  // A random first wait keeps frogs that start together from hopping in step.
  void onStart() override { next_ = random().range(kFrogHopMin, kFrogHopMax); }
  void onUpdate() override {
    next_ -= time().deltaTime();
    if (next_ > 0) return;
    // The timer is set afresh before the body is looked up, so a frog without a body waits a whole
    // interval before it looks again. Time overshot below zero is dropped, and an update gives one
    // hop at most.
    next_ = random().range(kFrogHopMin, kFrogHopMax);
    auto* body = entity().getComponent<eng::RigidBody>();
    if (!body) return;
    const eng::Vec2 side = random().insideUnitCircle() * 0.25f;
    // An impulse is divided by the mass: at kItemMass, 0.5 up gives about 1.7 m/s, and the
    // sideways part, at most 0.25, about 0.8 m/s. A heavier item would hop lower.
    body->addForce({side.x, 0.5f, side.y}, eng::ForceMode::Impulse);
  }

 private:
  float next_ = 1;  // seconds to the next hop
};

// A loose item of primitives with a small body, so it drops onto the deck or the road.
eng::Entity* looseItem(eng::Runtime& rt, const char* name, const std::vector<Piece>& pieces, const eng::Vec3& size) {
  eng::Entity& e = rt.createEntity(name);
  addPieces(rt, e, "Piece", pieces);
  // One box stands for the whole item, centred on the entity, so the pieces should be laid out
  // around the origin.
  e.addComponent<eng::BoxCollider>().setSize(size);
  auto& body = e.addComponent<eng::RigidBody>();
  body.setMass(kItemMass);
  return &e;
}

// The collider covers the fruit alone: it ends 0.07 above the centre, while the stalk reaches
// 0.105.
eng::Entity* apple(eng::Runtime& rt) {
  return looseItem(rt, "Apple",
                   {{PartShape::Sphere, eng::Vec3(0.14f), {0, 0, 0}, {}, eng::Color::rgb(200, 30, 25)},
                    {PartShape::Box, {0.015f, 0.05f, 0.015f}, {0, 0.08f, 0}, {}, eng::Color::rgb(80, 50, 20)}},
                   eng::Vec3(0.14f));
}

// The label is a second cylinder, 0.002 wider than the tin so that it shows outside the metal, and
// shorter so that bare metal is left above and below it.
eng::Entity* tin(eng::Runtime& rt) {
  return looseItem(rt, "Tin",
                   {{PartShape::Cylinder, {0.1f, 0.14f, 0.1f}, {0, 0, 0}, {}, eng::Color::rgb(180, 185, 190)},
                    {PartShape::Cylinder, {0.102f, 0.08f, 0.102f}, {0, 0, 0}, {}, eng::Color::rgb(30, 90, 170)}},
                   {0.1f, 0.14f, 0.1f});
}

// The capsule is long in y and is turned 90 degrees about z to lie along x. The collider is not
// turned with it, so its size is given with the long side already in x.
eng::Entity* bread(eng::Runtime& rt) {
  return looseItem(rt, "Bread",
                   {{PartShape::Capsule, {0.12f, 0.3f, 0.12f}, {0, 0, 0}, {0, 0, 90}, eng::Color::rgb(205, 150, 80)}},
                   {0.3f, 0.12f, 0.12f});
}

// Rotten fruit: glowing green, with dark sores, so it reads at once against the ordinary ones.
eng::Entity* rottenFruit(eng::Runtime& rt) {
  return looseItem(rt, "InfectedFruit",
                   {{PartShape::Sphere, eng::Vec3(0.17f), {0, 0, 0}, {}, kSlime, 0.9f},
                    {PartShape::Sphere, eng::Vec3(0.06f), {0.06f, 0.04f, 0.03f}, {}, eng::Color::rgb(40, 20, 30)},
                    {PartShape::Sphere, eng::Vec3(0.05f), {-0.05f, -0.02f, 0.05f}, {}, eng::Color::rgb(40, 20, 30)}},
                   eng::Vec3(0.17f));
}

eng::Entity* frog(eng::Runtime& rt) {
  // looseItem adds the rigid body that FrogHop pushes, and the collider is as large as the trunk
  // sphere, leaving out eyes and legs.
  eng::Entity* e = looseItem(rt, "Frog", frogPieces(eng::Vec3(0)), {0.14f, 0.08f, 0.17f});
  e->addComponent<FrogHop>();
  return e;
}

}  // namespace

// Offsets are added to at without any rotation, so the frog faces the parent's +z, the side its
// eyes are on.
std::vector<Piece> frogPieces(const eng::Vec3& at) {
  const eng::Color skin = eng::Color::rgb(60, 150, 40), eye = eng::Color::rgb(230, 200, 40);
  return {{PartShape::Sphere, {0.14f, 0.08f, 0.17f}, at, {}, skin},
          {PartShape::Sphere, eng::Vec3(0.04f), at + eng::Vec3(0.04f, 0.05f, 0.06f), {}, eye, 0.3f},
          {PartShape::Sphere, eng::Vec3(0.04f), at + eng::Vec3(-0.04f, 0.05f, 0.06f), {}, eye, 0.3f},
          {PartShape::Box, {0.05f, 0.03f, 0.1f}, at + eng::Vec3(0.08f, -0.03f, -0.05f), {}, skin},
          {PartShape::Box, {0.05f, 0.03f, 0.1f}, at + eng::Vec3(-0.08f, -0.03f, -0.05f), {}, skin}};
}

const std::vector<std::string>& cargoStuffTemplates() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<std::string> names{"Cargo_Apple", "Cargo_Tin", "Cargo_Bread"};
  return names;
}

const std::vector<std::string>& cargoInfectedTemplates() {
  static const std::vector<std::string> names{"Cargo_InfectedFruit"};
  return names;
}

void registerCargoTemplates(eng::Runtime& rt) {
  rt.registerTemplate("Cargo_Apple", apple);
  rt.registerTemplate("Cargo_Tin", tin);
  rt.registerTemplate("Cargo_Bread", bread);
  rt.registerTemplate("Cargo_InfectedFruit", rottenFruit);
  rt.registerTemplate(kCargoFrog, frog);
}

void addPieces(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const std::vector<Piece>& pieces) {
  // Numbering starts at 0 on each call, so two calls with the same parent and name give pieces
  // with equal names. An empty list adds nothing.
  for (size_t i = 0; i < pieces.size(); ++i) addPiece(rt, parent, name + "_" + std::to_string(i), pieces[i]);
}

eng::Entity& addWheel(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, float radius, float width) {
  eng::Entity& wheel = addNode(rt, parent, "Wheel", pos);
  const float d = radius * 2;
  // The cylinders are turned 90 degrees about z to lay their axis along x, while the node itself
  // stays unturned, so turning the node about x rolls the wheel. Rim and spoke are each a little
  // wider than the part beneath, or the tyre would hide them: for width 0.14 they are 0.147 and
  // 0.154.
  addPieces(rt, wheel, "Tyre",
            {{PartShape::Cylinder, {d, width, d}, {0, 0, 0}, {0, 0, 90}, kTyre},
             {PartShape::Cylinder, {d * 0.6f, width * 1.05f, d * 0.6f}, {0, 0, 0}, {0, 0, 90}, kRim},
             // A spoke bar, so the turning reads.
             {PartShape::Box, {width * 1.1f, d * 0.55f, d * 0.12f}, {0, 0, 0}, {}, kTyre}});
  return wheel;
}

eng::Entity& addFan(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& pos, const eng::Vec3& euler,
                    float radius, int blades) {
  eng::Entity& fan = addNode(rt, parent, "Fan", pos, euler);
  const eng::Color blade = eng::Color::rgb(40, 40, 42);
  // Each bar spans the full diameter, so half a turn is shared out among them: 2 bars stand at 0
  // and 90 degrees, 3 at 0, 60 and 120. The float factor comes first, which avoids integer
  // division. With no blades the loop is skipped and only the hub is made.
  for (int i = 0; i < blades; ++i)
    addPiece(rt, fan, "Blade_" + std::to_string(i),
             {PartShape::Box, {radius * 2, radius * 0.12f, 0.04f}, {0, 0, 0}, {0, 0, 180.f * i / blades}, blade});
  addPiece(rt, fan, "Hub", {PartShape::Sphere, eng::Vec3(radius * 0.2f), {0, 0, 0}, {}, kRim});
  v.Fans.emplace_back(&fan);
  return fan;
}

eng::Entity& addCrate(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& pos, float size) {
  eng::Entity& e = addNode(rt, parent, "Crate", pos);
  auto& crate = e.addComponent<CrashCrate>();
  crate.wholeCrate = &addPiece(rt, e, "Whole", {PartShape::Box, eng::Vec3(size), {0, 0, 0}, {}, kPlank});
  // Dark slats over the planks, so a crate reads as a crate under the lamps.
  addPieces(rt, e, "Slat",
            {{PartShape::Box, {size * 1.02f, size * 0.12f, size * 1.02f}, {0, size * 0.3f, 0}, {}, kPlankDark},
             {PartShape::Box, {size * 1.02f, size * 0.12f, size * 1.02f}, {0, -size * 0.3f, 0}, {}, kPlankDark}});
  crate.boxCollider = &e.addComponent<eng::BoxCollider>();
  crate.boxCollider->setSize(eng::Vec3(size));
  crate.Center = &addNode(rt, e, "Center", {0, 0, 0});
  // A tenth of the size above the underside, so still inside the crate.
  crate.BottomPoint = &addNode(rt, e, "Bottom", {0, -size * 0.4f, 0});
  eng::Entity& broken = addNode(rt, e, "Broken", {0, 0, 0});
  const float h = size * 0.5f, t = size * 0.1f;
  // The centres of the six faces. The one non-zero coordinate also tells the loop which axis of
  // the panel is thin: for size 0.5, the side {0.25, 0, 0} gives a panel of {0.05, 0.5, 0.5}.
  const eng::Vec3 sides[] = {{h, 0, 0}, {-h, 0, 0}, {0, h, 0}, {0, -h, 0}, {0, 0, h}, {0, 0, -h}};
  for (const eng::Vec3& side : sides) {
    const eng::Vec3 extent{side.x != 0 ? t : size, side.y != 0 ? t : size, side.z != 0 ? t : size};
    eng::Entity& part = addNode(rt, broken, "Fragment", side);
    addPiece(rt, part, "Plank", {PartShape::Box, extent, {0, 0, 0}, {}, kPlank});
    part.addComponent<eng::BoxCollider>().setSize(extent);
    part.addComponent<eng::RigidBody>().setMass(1);
    crate.Parts.emplace_back(&part);
  }
  // The six panels have bodies and colliders of their own in the same space as the whole crate's
  // collider, so they stay inactive while the crate is intact.
  broken.setActive(false);
  crate.fracturedCrate = &broken;
  auto& crash = e.addComponent<eng::AudioSource>();
  crash.clip = rt.system<eng::AudioSystem>().clip("crate_break");
  crash.spatial = {1, 2, 40};
  crate.crashAudioClip = &crash;
  // A second source, left without a clip here; the break sound has its own source above, and the
  // frog clip is kept apart in FrogClip.
  crate.aus = &e.addComponent<eng::AudioSource>();
  crate.aus->spatial = {1, 2, 40};
  crate.FrogClip = rt.system<eng::AudioSystem>().clip("frog");
  crate.Stuffs = cargoStuffTemplates();
  crate.Infected = cargoInfectedTemplates();
  crate.Frog = kCargoFrog;
  v.Crates.emplace_back(&e);
  return e;
}

// pos is the middle of the largest blob: the slime reaches 0.15 below it and 0.32 above, which
// matters when placing it on a surface.
eng::Entity& addGreen(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos) {
  eng::Entity& e = addNode(rt, parent, "Green", pos);
  addPieces(rt, e, "Slime",
            {{PartShape::Sphere, {0.45f, 0.3f, 0.45f}, {0, 0, 0}, {}, kSlime, 1.2f},
             {PartShape::Sphere, {0.3f, 0.22f, 0.3f}, {0.22f, 0.05f, 0.1f}, {}, kSlime, 1.2f},
             {PartShape::Sphere, {0.25f, 0.4f, 0.25f}, {-0.15f, 0.12f, -0.12f}, {}, kSlime, 1.2f},
             {PartShape::Sphere, eng::Vec3(0.1f), {0.05f, 0.2f, 0.18f}, {}, eng::Color::rgb(20, 60, 10)}});
  return e;
}

}  // namespace gw
