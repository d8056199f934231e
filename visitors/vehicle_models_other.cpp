// Models that walk or fly: the elephant, horse and cow (animals on legs, no engine), and the air
// boat, chopper, whirligig and mayfly that glide along the lane on skids, hulls or small wheels.
#include "engine/core/entity.h"
#include "visitors/vehicle_build.h"

namespace gw {
namespace {

using eng::Color;
using eng::PartShape;
using eng::Vec3;

using namespace paint;
const Color kWood = Color::rgb(120, 80, 40);

// Four legs hung from hip nodes, so the gait can swing them; returns their paths.
std::vector<std::string> legs(VehicleKit& k, float x, float zFront, float zBack, float hip, float thick, Color c) {
  // The legs are direct children of the root, so the bare node names serve as paths. The order is
  // front left, front right, back left, back right, with left at -x: Leg0 to Leg3.
  std::vector<std::string> paths;
  int i = 0;
  for (float z : {zFront, zBack})
    for (float side : {-1.f, 1.f}) {
      const std::string name = "Leg" + std::to_string(i++);
      // The node sits at hip height and the pieces hang below it, so turning the node swings the
      // leg from the hip. The leg is as long as the hip is high, which puts its lower end at y = 0
      // on the road.
      eng::Entity& leg = addNode(k.rt, k.root, name, {side * x, hip, z});
      addPieces(k.rt, leg, name,
                {shape(PartShape::Cylinder, {thick, hip, thick}, {0, -hip * 0.5f, 0}, c),
                 shape(PartShape::Cylinder, {thick * 1.2f, 0.1f, thick * 1.2f}, {0, -hip + 0.05f, 0}, kDark)});
      paths.push_back(name);
    }
  return paths;
}

// A head with eyes at the end of a neck.
void head(VehicleKit& k, Vec3 at, Vec3 size, Color c) {
  const Color eye = Color::rgb(15, 10, 5);
  // The eyes are centred on the side faces of the head, so half of each cube stands out. For the
  // elephant's width of 1.1 they are cubes of 0.165 at x = 0.55 and -0.55 from the middle of the
  // head.
  k.body({box(size, at, c), box(Vec3(size.x * 0.15f), at + Vec3(size.x * 0.5f, size.y * 0.2f, size.z * 0.2f), eye),
          box(Vec3(size.x * 0.15f), at + Vec3(-size.x * 0.5f, size.y * 0.2f, size.z * 0.2f), eye)});
}

// Skids for the flying models that rest on the road.
void skids(VehicleKit& k, float x, float length) {
  for (float side : {-1.f, 1.f}) k.body({box({0.1f, 0.1f, length}, {side * x, 0.08f, 0}, kDark)});
}

}  // namespace

void buildElephant(VehicleKit& k) {
  const Color grey = Color::rgb(120, 115, 115);
  // The belly's lowest point is at 1.45 and the hips are at 1.7, so the tops of the legs are sunk
  // into the body. The howdah has rails only at the back and at -x, which leaves the side toward
  // +x open to view.
  k.body({shape(PartShape::Sphere, {2.3f, 2.1f, 3.6f}, {0, 2.5f, 0}, grey),
          shape(PartShape::Cylinder, {0.35f, 1.8f, 0.35f}, {0, 2.3f, 2.6f}, grey, {20, 0, 0}),
          box({0.1f, 1.1f, 0.9f}, {1.0f, 3.1f, 1.8f}, grey, {0, 20, 0}),
          box({0.1f, 1.1f, 0.9f}, {-1.0f, 3.1f, 1.8f}, grey, {0, -20, 0}),
          shape(PartShape::Cylinder, {0.1f, 0.9f, 0.1f}, {0.35f, 2.5f, 2.4f}, Color::rgb(240, 235, 220), {-60, 0, 0}),
          shape(PartShape::Cylinder, {0.1f, 0.9f, 0.1f}, {-0.35f, 2.5f, 2.4f}, Color::rgb(240, 235, 220), {-60, 0, 0}),
          // The howdah: a box seat with low rails.
          box({1.6f, 0.3f, 1.8f}, {0, 3.65f, -0.3f}, Color::rgb(150, 30, 30)),
          box({1.6f, 0.5f, 0.08f}, {0, 4.0f, -1.2f}, kWood), box({0.08f, 0.5f, 1.8f}, {-0.8f, 4.0f, -0.3f}, kWood)});
  head(k, {0, 3.3f, 2.0f}, {1.1f, 1.1f, 1.0f}, grey);
  // legs() both builds the nodes and returns their paths, so the gait gets paths of nodes that
  // already exist.
  k.gait(legs(k, 0.7f, 1.0f, -1.0f, 1.7f, 0.5f, grey), 20);
  k.driver({0, 4.1f, 1.3f}, {0, 4.2f, 1.8f});
  // The howdah's floor ends at 3.8 and a 0.6 crate centred at 4.15 starts at 3.85, so both crates
  // stand just above it. Moving the floor means moving them as well.
  k.crate({0.4f, 4.15f, -0.5f}, 0.6f);
  k.crate({-0.35f, 4.15f, 0.2f}, 0.6f);
  k.green({0.9f, 3.0f, -1.2f});
  // Inside the howdah's floor box, which fills y 3.5 to 3.8, so the crab is covered by it.
  k.crab({0.6f, 3.6f, 0.3f});
  // The belly is 1.15 wide to each side at this height, so the plate, from 1.12 to 1.20, lies
  // against its widest point. The next plate stands 0.01 in front of the forehead, which ends at z
  // = 2.5.
  k.plate({1.16f, 2.5f, 0}, {0.08f, 1.2f, 2.2f});
  k.plate({0, 3.2f, 2.55f}, {1.0f, 0.8f, 0.08f});
  // addHeadCrab hands back the entity that the scenario needs to be given.
  eng::Entity& nest = addHeadCrab(k.rt, k.root, {-0.3f, 3.55f, -0.6f});
  k.scenario("Crab nesting under the howdah", VehicleInfected::HeadCrab, {&nest});
  // The centre is at half the height, so the box stands on the road, from y 0 to 4.4. The other
  // models place their hulls the same way.
  k.hull({2.4f, 4.4f, 4.4f}, {0, 2.2f, 0.4f});
  k.v.maxSpeed = 6;
  // In these lists "zombie" stands only where the model places one with k.zombie, and "infected"
  // and "frog" only where it has crates. Keep to that when adding or removing a hiding place.
  k.weights({{"green", 3}, {"infected", 2}, {"frog", 1}});
}

void buildHorse(VehicleKit& k) {
  const Color bay = Color::rgb(120, 70, 35);
  // The saddle is 0.02 wider than the trunk, so it shows on both flanks. The neck is tilted by a
  // positive angle about x, which leans its top toward the head at +z.
  k.body({box({0.7f, 0.8f, 1.9f}, {0, 1.5f, 0}, bay), box({0.35f, 0.9f, 0.4f}, {0, 2.0f, 1.0f}, bay, {30, 0, 0}),
          box({0.15f, 0.5f, 0.6f}, {0, 1.6f, -1.1f}, kDark, {-30, 0, 0}),
          box({0.72f, 0.15f, 0.7f}, {0, 1.95f, -0.1f}, kSeat),
          box({0.15f, 0.5f, 0.6f}, {0, 2.45f, 0.95f}, kDark, {30, 0, 0})});
  head(k, {0, 2.45f, 1.35f}, {0.35f, 0.35f, 0.7f}, bay);
  k.gait(legs(k, 0.22f, 0.7f, -0.7f, 1.15f, 0.18f, bay), 30);
  k.driver({0, 2.05f, -0.1f}, {0, 2.2f, 0.5f});
  // Saddlebags: a crate slung on each flank.
  k.crate({0.55f, 1.5f, -0.5f}, 0.4f);
  // The trunk's flank is at 0.35, and a 0.4 crate centred at 0.55 has its inner face exactly
  // there, so the bags touch the horse without sinking in.
  k.crate({-0.55f, 1.5f, -0.5f}, 0.4f);
  k.green({0.25f, 1.95f, 0.6f});
  // Well inside the trunk, which fills y 1.1 to 1.9.
  k.crab({0, 1.45f, 0.3f});
  k.hull({1.0f, 2.8f, 2.8f}, {0, 1.4f, 0.2f});
  k.v.maxSpeed = 8;
  k.weights({{"green", 3}, {"infected", 2}, {"frog", 1}});
}

void buildCow(VehicleKit& k) {
  const Color white = Color::rgb(230, 228, 220), black = Color::rgb(30, 28, 28);
  // The black patches are boxes pushed through the white trunk; only the 0.05 that stands out past
  // the flank makes the marking. A single bar across the head serves for both horns.
  k.body({box({1.0f, 1.0f, 2.2f}, {0, 1.35f, 0}, white), box({0.5f, 0.5f, 0.6f}, {0.3f, 1.6f, 0.4f}, black),
          box({0.5f, 0.6f, 0.5f}, {-0.3f, 1.3f, -0.5f}, black),
          box({0.5f, 0.25f, 0.4f}, {0, 0.8f, -0.5f}, Color::rgb(240, 170, 170)),
          box({0.08f, 0.9f, 0.08f}, {0, 1.3f, -1.15f}, black),
          box({0.5f, 0.08f, 0.08f}, {0, 2.2f, 1.3f}, Color::rgb(230, 220, 190))});
  head(k, {0, 1.85f, 1.3f}, {0.55f, 0.55f, 0.6f}, white);
  // The hip height of 0.85 equals the underside of the trunk, so the legs meet the belly without a
  // gap.
  k.gait(legs(k, 0.35f, 0.8f, -0.8f, 0.85f, 0.2f, white), 25);
  k.driver({0, 2.0f, -0.2f}, {0, 2.15f, 0.4f});
  k.crate({0.7f, 1.35f, -0.3f}, 0.45f);
  k.crate({-0.7f, 1.35f, -0.3f}, 0.45f);
  k.green({0.35f, 1.95f, 0.5f});
  k.crab({0, 1.3f, 0.2f});
  eng::Entity& churns = k.props(
      "Churns", {shape(PartShape::Cylinder, {0.35f, 0.6f, 0.35f}, {0.75f, 1.5f, 0.5f}, Color::rgb(190, 190, 195)),
                 shape(PartShape::Cylinder, {0.36f, 0.04f, 0.36f}, {0.75f, 1.8f, 0.5f}, Color::rgb(60, 80, 40))});
  // The frogs are made children of the churns, so the scenario below needs only the one entity to
  // cover cans and frogs together.
  addFrogs(k.rt, churns, {0.75f, 1.9f, 0.4f}, 3);
  k.scenario("Milk churns full of frogspawn", VehicleInfected::Frogs, {&churns});
  k.hull({1.3f, 2.4f, 3.0f}, {0, 1.2f, 0.2f});
  k.v.maxSpeed = 6;
  k.weights({{"green", 3}, {"infected", 2}});
}

void buildAirBoat(VehicleKit& k) {
  const Color hull = Color::rgb(200, 200, 190), cage = Color::rgb(90, 90, 95);
  k.body({box({2.0f, 0.5f, 4.0f}, {0, 0.35f, 0}, hull), box({1.8f, 0.3f, 0.8f}, {0, 0.5f, 2.1f}, hull, {-15, 0, 0}),
          box({0.9f, 0.4f, 0.9f}, {0, 0.9f, -1.2f}, kDark), box({0.6f, 0.1f, 0.6f}, {0, 1.75f, -0.9f}, kSeat),
          box({0.1f, 1.1f, 0.1f}, {0, 1.2f, -0.9f}, kDark), box({2.0f, 0.08f, 0.08f}, {0, 2.8f, -2.0f}, cage),
          box({0.08f, 2.0f, 0.08f}, {0.95f, 1.8f, -2.0f}, cage),
          box({0.08f, 2.0f, 0.08f}, {-0.95f, 1.8f, -2.0f}, cage)});
  // Unturned, the fan spins about z and faces fore and aft. The cage is fitted closely round it:
  // the posts' inner faces are at 0.91 for a radius of 0.9, so a larger fan would cut into them.
  k.fan({0, 1.8f, -2.0f}, Vec3(0), 0.9f, 2);
  k.driver({0, 2.2f, -0.9f}, {0, 2.35f, -0.4f});
  k.crate({0.45f, 0.9f, 0.6f}, 0.5f);
  k.crate({-0.45f, 0.9f, 0.2f}, 0.5f);
  k.green({0.5f, 0.75f, 1.4f});
  k.zombie({0.4f, 1.15f, -0.1f});
  // In the middle of the hull's height, hidden by the hull box itself.
  k.crab({-0.6f, 0.35f, -0.5f});
  // The deck's top is at 0.6, so the frogs sit on it at 0.62.
  eng::Entity& bilge = addFrogs(k.rt, k.root, {0.2f, 0.62f, 1.0f}, 6);
  k.scenario("Marsh frogs in the bilge", VehicleInfected::Frogs, {&bilge});
  k.hull({2.1f, 2.9f, 4.6f}, {0, 1.45f, 0});
  // No maxSpeed is set for this model, so the vehicle keeps the value it already has.
  k.engine();
  k.weights({{"green", 3}, {"zombie", 2}, {"infected", 2}, {"frog", 2}});
}

void buildChopper(VehicleKit& k) {
  const Color olive = Color::rgb(70, 85, 55);
  // An open cabin (doors off), so the seats can be looked into from the side.
  k.body({box({1.8f, 0.35f, 3.6f}, {0, 0.7f, 0.3f}, olive), box({1.8f, 0.12f, 3.0f}, {0, 2.45f, 0}, olive),
          box({1.8f, 1.9f, 1.1f}, {0, 1.55f, -1.6f}, olive),
          box({1.5f, 0.9f, 0.08f}, {0, 1.8f, 2.0f}, kGlass, {-30, 0, 0}),
          box({1.8f, 0.6f, 0.5f}, {0, 1.1f, 2.0f}, olive), box({0.4f, 0.5f, 4.0f}, {0, 1.7f, -3.6f}, olive),
          box({0.1f, 1.3f, 0.8f}, {0, 2.3f, -5.5f}, olive),
          shape(PartShape::Cylinder, {0.25f, 0.4f, 0.25f}, {0, 2.65f, 0}, kDark),
          box({1.5f, 0.4f, 0.5f}, {0, 1.05f, -0.8f}, kSeat), box({0.6f, 0.4f, 0.5f}, {0.4f, 1.05f, 0.9f}, kSeat),
          box({0.6f, 0.4f, 0.5f}, {-0.4f, 1.05f, 0.9f}, kSeat)});
  // Four thin pillars from the cabin floor to the roof, from y 0.85 to 2.45; they carry the roof
  // while the sides stay open.
  for (float x : {-0.85f, 0.85f})
    for (float z : {1.7f, -1.0f}) k.body({box({0.08f, 1.6f, 0.08f}, {x, 1.65f, z}, olive)});
  skids(k, 0.8f, 3.5f);
  // Struts between skids and cabin: they run from y 0.1 to 0.6, overlapping the top of the skid at
  // 0.13 and the underside of the floor at 0.525.
  for (float z : {1.0f, -1.0f})
    for (float side : {-1.f, 1.f}) k.body({box({0.08f, 0.5f, 0.08f}, {side * 0.75f, 0.35f, z}, kDark)});
  // A fan spins about its local z, so 90 degrees about x stands that axis upright and the rotor
  // turns level. The tail rotor is turned about y instead, which points its axis sideways, and is
  // set 0.15 to the side to clear the fin.
  k.fan({0, 2.9f, 0}, {90, 0, 0}, 4.5f, 2);
  k.fan({0.15f, 2.2f, -5.5f}, {0, 90, 0}, 0.6f, 2);
  k.driver({-0.4f, 1.25f, 0.85f}, {-0.4f, 1.5f, 1.35f});
  k.green({0.4f, 1.4f, -0.8f});
  k.zombie({0.4f, 1.25f, 0.85f});
  k.crab({0, 0.75f, 0.2f});
  // The cabin wall is at 0.9 and the plate is 0.06 thick, so a centre of 0.93 lays it flat against
  // the outside. It closes off part of the open side, and the true marks it as a door plate.
  k.plate({0.93f, 1.55f, 0.3f}, {0.06f, 1.3f, 1.9f}, Vec3(0), true);
  // Tilted by the same 30 degrees as the windscreen behind it.
  k.plate({0, 1.75f, 2.3f}, {1.5f, 0.9f, 0.06f}, {-30, 0, 0});
  eng::Entity& pilot = addZombie(k.rt, k.root, {0.4f, 1.25f, 0.85f}, 0, 1);
  // Parented to the pilot, so the stain is placed in the figure's own coordinates and moves with
  // it. The pilot has the same seat as the zombie placed by k.zombie above.
  addPieces(k.rt, pilot, "Blood", {box({0.5f, 0.4f, 0.05f}, {0, 1.1f, 0.16f}, Color::rgb(120, 5, 5))});
  k.scenario("Wounded pilot strapped into his seat", VehicleInfected::Zombie, {&pilot});
  k.hull({2.0f, 3.0f, 7.0f}, {0, 1.5f, -1.5f});
  k.engine();
  // This model has no crates, so it lists neither "infected" nor "frog".
  k.weights({{"green", 3}, {"zombie", 2}});
}

void buildWhirligig(VehicleKit& k) {
  const Color yellow = Color::rgb(230, 190, 30);
  k.body({box({0.7f, 0.6f, 1.4f}, {0, 0.75f, 0.6f}, yellow), box({0.1f, 0.1f, 2.8f}, {0, 0.5f, -0.3f}, kDark),
          box({0.1f, 1.6f, 0.1f}, {0, 1.5f, -0.2f}, kDark), box({0.08f, 0.7f, 0.5f}, {0, 0.9f, -1.7f}, yellow),
          box({0.5f, 0.1f, 0.5f}, {0, 0.95f, -0.1f}, kSeat)});
  // Each wheel's height equals its radius, so all three touch the road although the front one is
  // smaller.
  k.wheel({0.5f, 0.22f, -0.2f}, 0.22f, 0.1f);
  k.wheel({-0.5f, 0.22f, -0.2f}, 0.22f, 0.1f);
  k.wheel({0, 0.2f, 1.1f}, 0.2f, 0.1f);
  // The mast ends at 2.3, and the rotor is set just over its tip, turned level like the chopper's.
  k.fan({0, 2.35f, -0.2f}, {90, 0, 0}, 3.2f, 2);
  k.fan({0, 1.0f, -0.65f}, Vec3(0), 0.6f, 2);
  k.driver({0, 1.35f, -0.1f}, {0, 1.5f, 0.4f});
  // The nose pod ends at 1.05 and the slime reaches down to 1.0, so it sits on the pod instead of
  // floating above it.
  k.green({0, 1.15f, 0.9f});
  k.crab({0, 0.75f, 0.7f});
  k.hull({1.2f, 2.5f, 3.2f}, {0, 1.25f, -0.2f});
  k.engine();
  k.weights({{"green", 1}});
}

void buildMayFly(VehicleKit& k) {
  const Color wing = Color::rgb(200, 40, 40);
  k.body({box({9.0f, 0.08f, 1.6f}, {0, 2.6f, 0}, wing, {0, 0, 0}), box({0.06f, 1.9f, 0.06f}, {0, 1.65f, 0.2f}, kDark),
          box({0.6f, 0.5f, 1.3f}, {0, 0.7f, 0.4f}, Color::rgb(220, 220, 210)),
          box({0.1f, 0.1f, 2.0f}, {0, 0.5f, -0.6f}, kDark), box({0.5f, 0.1f, 0.5f}, {0, 0.95f, 0.1f}, kSeat)});
  k.wheel({0.55f, 0.22f, -0.4f}, 0.22f, 0.1f);
  k.wheel({-0.55f, 0.22f, -0.4f}, 0.22f, 0.1f);
  k.wheel({0, 0.2f, 1.0f}, 0.2f, 0.1f);
  k.fan({0, 0.95f, -1.0f}, Vec3(0), 0.7f, 2);
  k.driver({0, 1.35f, 0.2f}, {0, 1.5f, 0.7f});
  // The crate fits between the seat, which ends at z = -0.15, and the propeller at -1.0: it fills
  // -0.725 to -0.275.
  k.crate({0, 1.1f, -0.5f}, 0.45f);
  k.green({0, 1.05f, 0.8f});
  k.crab({0, 0.7f, 0.5f});
  // The width covers the pod and wheels, not the 9 m wing; the height of 2.7 does take in the
  // wing's top at 2.64.
  k.hull({1.5f, 2.7f, 2.8f}, {0, 1.35f, 0});
  k.engine();
  k.weights({{"green", 2}, {"infected", 1}});
}

}  // namespace gw
