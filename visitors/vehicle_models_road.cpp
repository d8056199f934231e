// Models that drive on wheels: motorbikes, cars, the big rig, the caravan, the truck and the reaper.
// Each faces +z (the kit turns it onto the lane); its right side (+x) faces the guard.
#include "engine/core/entity.h"
#include "visitors/vehicle_build.h"
#include "visitors/vehicle_riders.h"

namespace gw {
namespace {

using eng::Color;
using eng::PartShape;
using eng::Vec3;

using namespace paint;
const Color kLamp = Color::rgb(255, 240, 190);
const Color kRust = Color::rgb(140, 75, 40);

// A motorbike of length about 2 m with its rider.
void bike(VehicleKit& k, Color paint) {
  // The shared part of both motorbikes: frame, two wheels, rider, hull and engine. Callers add
  // crates, hiding places and weights. Heights count from the road at y = 0.
  k.body({box({0.12f, 0.12f, 1.3f}, {0, 0.55f, 0}, kDark), box({0.34f, 0.3f, 0.55f}, {0, 0.85f, 0.2f}, paint),
          box({0.3f, 0.12f, 0.6f}, {0, 0.85f, -0.35f}, kSeat), box({0.7f, 0.05f, 0.05f}, {0, 1.1f, 0.6f}, kChrome),
          box({0.08f, 0.55f, 0.08f}, {0, 0.8f, 0.62f}, kChrome, {-20, 0, 0}),
          box({0.2f, 0.2f, 0.1f}, {0, 0.95f, 0.75f}, kLamp, Vec3(0), 1.5f),
          box({0.3f, 0.25f, 0.4f}, {0, 0.45f, 0}, kChrome), box({0.36f, 0.06f, 0.5f}, {0, 0.95f, -0.85f}, kDark)});
  // The axles are 1.5 apart, and with a radius of 0.33 at each end the bike is 2.16 long, just
  // inside the 2.2 of its hull.
  k.wheel({0, 0.33f, 0.75f}, 0.33f, 0.14f);
  k.wheel({0, 0.33f, -0.75f}, 0.33f, 0.14f);
  k.driver({0, 1.0f, -0.25f}, {0, 1.15f, 0.45f});
  k.hull({0.8f, 1.6f, 2.2f}, {0, 0.8f, 0});
  k.engine();
}

// An open four-seater; cabin roof on pillars, so the seats can be looked into.
void car(VehicleKit& k, Color paint, float length, float roof) {
  // The lamps, the axles and the hull follow from the length, and the windscreen and pillars from
  // the roof height. The seats, the roof panel and the driver are fixed, so a much shorter car
  // would no longer fit round them.
  const float h = length * 0.5f;
  k.body({box({1.8f, 0.6f, length}, {0, 0.6f, 0}, paint), box({1.82f, 0.08f, length + 0.02f}, {0, 0.8f, 0}, kChrome),
          box({1.6f, 0.07f, 2.0f}, {0, roof, -0.2f}, paint),
          box({1.5f, 0.5f, 0.05f}, {0, roof - 0.3f, 0.8f}, kGlass, {-25, 0, 0}),
          box({0.3f, 0.15f, 0.05f}, {0.6f, 0.7f, h}, kLamp, Vec3(0), 2),
          box({0.3f, 0.15f, 0.05f}, {-0.6f, 0.7f, h}, kLamp, Vec3(0), 2),
          box({0.3f, 0.12f, 0.05f}, {0.6f, 0.75f, -h}, Color::rgb(255, 20, 10), Vec3(0), 1.5f),
          box({0.3f, 0.12f, 0.05f}, {-0.6f, 0.75f, -h}, Color::rgb(255, 20, 10), Vec3(0), 1.5f),
          box({1.5f, 0.5f, 0.5f}, {0, 0.85f, -0.75f}, kSeat), box({0.6f, 0.5f, 0.5f}, {-0.4f, 0.85f, 0.15f}, kSeat),
          box({0.6f, 0.5f, 0.5f}, {0.4f, 0.85f, 0.15f}, kSeat)});
  // The pillars run from the top of the body at 0.9 up to the roof. For a roof at 2.25 they are
  // 1.35 tall and centred at 1.575. A roof at 0.9 or lower would leave no height for them.
  for (float x : {-0.78f, 0.78f})
    for (float z : {0.75f, -1.15f}) k.body({box({0.08f, roof - 0.9f, 0.08f}, {x, (roof + 0.9f) * 0.5f, z}, paint)});
  // The axles are set 0.8 in from each end: for a length of 4.2 they stand at z = 1.3 and -1.3.
  // The height repeats the wheel radius so that the tyres touch the road, and the two must be
  // changed together.
  k.axles(0.85f, 0.36f, {h - 0.8f, -h + 0.8f}, 0.36f, 0.25f);
  k.driver({-0.4f, 1.05f, 0.05f}, {-0.4f, 1.3f, 0.55f});
  k.hull({1.9f, roof, length}, {0, roof * 0.5f, 0});
  k.engine();
}

}  // namespace

void buildMotoIntro(VehicleKit& k) {
  bike(k, Color::rgb(190, 40, 30));
  k.crate({0.42f, 0.75f, -0.45f}, 0.4f);
  // On the rack behind the saddle, whose top is at 0.98; the slime reaches down to 0.90.
  k.green({0, 1.05f, -0.85f});
  k.weights({{"green", 2}, {"infected", 2}, {"frog", 1}});
}

void buildMoto(VehicleKit& k) {
  bike(k, Color::rgb(30, 60, 40));
  // A sidecar toward the guard with a crate in it and a closed pannier a crab can hide in.
  k.body({box({0.7f, 0.45f, 1.3f}, {0.75f, 0.55f, 0}, Color::rgb(30, 60, 40)),
          box({0.5f, 0.4f, 0.6f}, {-0.45f, 0.7f, -0.5f}, kDark)});
  // The sidecar's own wheel, smaller than the bike's, so its centre is lower as well.
  k.wheel({1.0f, 0.28f, 0}, 0.28f, 0.12f);
  // The tub ends at 0.775 and the crate starts at 0.79, so it stands on the tub and its whole
  // height can be seen.
  k.crate({0.75f, 1.0f, 0}, 0.42f);
  k.green({0.75f, 0.9f, 0.45f});
  // The same point as the centre of the pannier box above; move the two together.
  k.crab({-0.45f, 0.7f, -0.5f});
  k.weights({{"green", 2}, {"infected", 2}});
}

void buildRegular(VehicleKit& k) {
  car(k, Color::rgb(95, 130, 200), 4.2f, 2.25f);
  // An open boot with two crate slots.
  k.crate({0.45f, 1.1f, -1.65f}, 0.5f);
  // The rear pillars are at z = -1.15 and these crates begin at -1.4, so they are clear of the
  // cabin. They are sunk 0.05 into the body.
  k.crate({-0.45f, 1.1f, -1.65f}, 0.5f);
  // One patch of slime is by the back seat, the other on the bonnet.
  k.green({0.4f, 1.2f, -0.7f});
  k.green({0.45f, 1.05f, 1.2f});
  // The seat beside the driver, who sits at x = -0.4. The second zombie takes the back seat on the
  // driver's side.
  k.zombie({0.4f, 1.05f, 0.1f});
  k.zombie({-0.4f, 1.05f, -0.8f});
  // Both crabs are inside the body box, which fills y 0.3 to 0.9, below the seats.
  k.crab({0.4f, 0.55f, 0.2f});
  k.crab({-0.3f, 0.55f, -1.2f});
  // The body's side is at 0.9, so a 0.06 plate centred at 0.93 lies flat against it. The
  // windscreen plate below copies the 25 degree tilt of the glass.
  k.plate({0.93f, 1.3f, 0}, {0.06f, 0.7f, 1.8f}, Vec3(0), true);
  k.plate({0, 1.75f, 0.85f}, {1.6f, 0.7f, 0.06f}, {-25, 0, 0});
  k.plate({0.93f, 1.15f, -1.4f}, {0.06f, 0.7f, 1.0f});
  eng::Entity& granny = addPerson(k.rt, k.root, "Grandmother", {0.35f, 1.05f, -0.8f}, 0, Color::rgb(150, 120, 160));
  // None marks a scene that is no infection, however odd it looks to the guard.
  k.scenario("Grandmother asleep on the back seat", VehicleInfected::None, {&granny});
  // Yaw 180 turns the figure to look out over the back of the car, and the scale of 0.6 makes it
  // child-sized.
  eng::Entity& child = addZombie(k.rt, k.root, {0, 1.0f, -1.9f}, 180, 0.6f);
  k.scenario("Bitten child hidden in the boot", VehicleInfected::Zombie, {&child});
  k.weights({{"green", 3}, {"zombie", 2}, {"infected", 2}, {"frog", 1}});
}

void buildMuscle(VehicleKit& k) {
  car(k, Color::rgb(200, 120, 20), 4.6f, 2.15f);
  // The stripes are long boxes run through the whole body. Being 0.02 longer and higher than the
  // body, they show 0.01 proud at the front, back and top.
  k.body({box({0.5f, 0.15f, 1.0f}, {0, 0.97f, 1.4f}, kDark), box({0.3f, 0.62f, 4.62f}, {0.3f, 0.6f, 0}, kDark),
          box({0.3f, 0.62f, 4.62f}, {-0.3f, 0.6f, 0}, kDark)});
  k.green({0.4f, 1.2f, -0.75f});
  k.zombie({0.4f, 1.05f, 0.1f});
  k.zombie({-0.35f, 1.05f, -0.8f});
  k.crab({0.35f, 0.55f, -0.5f});
  k.plate({0.93f, 1.3f, 0}, {0.06f, 0.7f, 1.8f}, Vec3(0), true);
  k.plate({0, 1.75f, 0.85f}, {1.6f, 0.7f, 0.06f}, {-25, 0, 0});
  // Only two boxes, with no figure underneath: a mound over the seat beside the driver and a
  // greenish arm at its edge. k.zombie uses the same seat.
  eng::Entity& blanket = k.props("Blanket", {box({0.75f, 0.5f, 0.7f}, {0.4f, 1.35f, 0.1f}, Color::rgb(120, 30, 40)),
                                             box({0.1f, 0.1f, 0.25f}, {0.7f, 1.2f, 0.4f}, Color::rgb(120, 160, 95))});
  k.scenario("Passenger under a blanket, not breathing", VehicleInfected::Zombie, {&blanket});
  // The only list in these models where "zombie" outweighs "green". With no crates, it has no
  // entry for their contents.
  k.weights({{"green", 2}, {"zombie", 3}});
}

void buildBigRig(VehicleKit& k) {
  const Color paint = Color::rgb(150, 20, 25);
  k.body({box({2.5f, 2.2f, 2.4f}, {0, 1.9f, 4.2f}, paint), box({2.3f, 0.9f, 0.1f}, {0, 2.4f, 5.42f}, kGlass),
          box({2.0f, 0.8f, 0.1f}, {0, 1.2f, 5.42f}, kChrome), box({2.5f, 0.4f, 10}, {0, 0.9f, -0.5f}, kDark),
          box({2.2f, 1.6f, 1.0f}, {0, 2.6f, 2.6f}, paint),
          box({0.4f, 0.3f, 0.06f}, {0.9f, 1.3f, 5.45f}, kLamp, Vec3(0), 2),
          box({0.4f, 0.3f, 0.06f}, {-0.9f, 1.3f, 5.45f}, kLamp, Vec3(0), 2),
          box({0.2f, 1.8f, 0.2f}, {1.0f, 3.6f, 3.2f}, kChrome)});
  // Only the tractor's wheels; those of the trailer are made below, under the bed node.
  k.axles(1.15f, 0.55f, {4.3f, 2.5f}, 0.55f, 0.4f);
  k.driver({-0.5f, 2.1f, 4.0f}, {-0.5f, 2.35f, 4.6f});
  // The flatbed trailer lends its wheels and hiding places through its Trailer.
  eng::Entity& bed = addNode(k.rt, k.root, "Trailer", {0, 0, -2.5f});
  // The trailer keeps its own lists of wheels, slime and head crabs. Parts of the bed are
  // therefore built with the add functions and appended here, and not through k.
  auto& trailer = bed.addComponent<Trailer>();
  addPieces(
      k.rt, bed, "Bed",
      {box({2.5f, 0.25f, 7.5f}, {0, 1.3f, 0}, Color::rgb(90, 90, 95)), box({0.1f, 0.6f, 7.5f}, {1.2f, 1.7f, 0}, kRust),
       box({0.1f, 0.6f, 7.5f}, {-1.2f, 1.7f, 0}, kRust), box({2.5f, 1.2f, 0.1f}, {0, 2.0f, -3.7f}, kRust)});
  // These positions are relative to the bed, whose node is at z = -2.5, so the wheels stand at
  // -4.9 and -6.1 along the vehicle.
  for (float z : {-2.4f, -3.6f})
    for (float side : {-1.f, 1.f})
      trailer.Wheels.emplace_back(&addWheel(k.rt, bed, {side * 1.15f, 0.55f, z}, 0.55f, 0.4f));
  trailer.Greens.emplace_back(&addGreen(k.rt, bed, {0.6f, 1.6f, 2.5f}));
  trailer.HeadCrabs.emplace_back(&addHeadCrab(k.rt, bed, {0, 0.9f, -1.0f}));  // inside the chassis
  // k.crate places in vehicle coordinates, so the bed's offset is taken off by hand: 1.5, 0 and
  // -1.5 become -1, -2.5 and -4. If the bed node moves, this number must follow. The bed's top is
  // at 1.425 and the crates start at 1.45.
  for (float z : {1.5f, 0.0f, -1.5f}) k.crate({0.5f, 1.85f, z - 2.5f}, 0.8f);
  k.zombie({0.5f, 2.2f, 4.0f});
  k.crab({0.5f, 1.3f, 4.0f});
  k.plate({1.27f, 2.1f, 4.2f}, {0.06f, 1.4f, 1.8f}, Vec3(0), true);
  k.plate({0, 2.4f, 5.5f}, {2.3f, 0.9f, 0.06f});
  // Placed along the vehicle and not relative to the bed, like the crates. The chrome band is 0.02
  // larger than the stack each way, so it shows round it.
  eng::Entity& tins = k.props("Tins", {box({1.6f, 0.6f, 2.5f}, {-0.4f, 1.75f, -3.5f}, Color::rgb(40, 100, 170)),
                                       box({1.62f, 0.1f, 2.52f}, {-0.4f, 1.8f, -3.5f}, kChrome)});
  k.scenario("Trailer of tinned food, sealed", VehicleInfected::None, {&tins});
  // Placed in the sleeper box behind the cab, which fills z 2.1 to 3.1, and turned by 90 degrees
  // to face the guard at +x.
  eng::Entity& stowaway = addZombie(k.rt, k.root, {0, 2.5f, 2.7f}, 90, 1);
  k.scenario("Stowaway in the sleeper cab", VehicleInfected::Zombie, {&stowaway});
  k.hull({2.6f, 4, 11}, {0, 2, -0.5f});
  k.engine();
  k.v.maxSpeed = 8;
  k.weights({{"green", 3}, {"zombie", 2}, {"infected", 2}, {"frog", 1}});
}

void buildCaravan(VehicleKit& k) {
  const Color cream = Color::rgb(225, 215, 185), stripe = Color::rgb(40, 120, 130);
  // Walls with the side toward the guard open from the floor to the roof: a camper with its awning up.
  k.body({box({2.2f, 0.5f, 6}, {0, 0.75f, 0}, cream), box({2.2f, 0.1f, 6}, {0, 3.0f, 0}, cream),
          box({0.08f, 2.2f, 6}, {-1.06f, 1.95f, 0}, cream), box({2.2f, 2.2f, 0.08f}, {0, 1.95f, -2.96f}, cream),
          box({2.2f, 1.2f, 1.2f}, {0, 1.6f, 2.4f}, cream), box({2.2f, 0.2f, 6.02f}, {0, 1.2f, 0}, stripe),
          box({2.0f, 0.7f, 0.06f}, {0, 2.0f, 3.0f}, kGlass), box({0.08f, 2.2f, 1.0f}, {1.06f, 1.95f, -2.5f}, cream),
          box({1.2f, 0.08f, 2.0f}, {-0.5f, 1.75f, -1.6f}, kSeat),
          box({1.2f, 0.08f, 2.0f}, {-0.5f, 2.55f, -1.6f}, kSeat),
          box({0.8f, 0.9f, 1.2f}, {-0.6f, 1.45f, 0.6f}, Color::rgb(180, 170, 150))});
  // The wheel height equals the radius here too, which keeps the tyres on the road.
  k.axles(1.0f, 0.45f, {2.0f, -1.8f}, 0.45f, 0.3f);
  k.driver({-0.45f, 1.7f, 2.1f}, {-0.45f, 1.9f, 2.6f});
  // Both crates stand in the open stretch of the side wall, between z = -2 and 1.8, where the
  // guard can see them. The floor's top is at 1.0 and they start at 1.025.
  k.crate({0.5f, 1.3f, -0.6f}, 0.55f);
  k.crate({0.5f, 1.3f, 0.4f}, 0.55f);
  k.green({-0.6f, 2.1f, 0.6f});
  k.zombie({0.45f, 1.9f, 1.9f});
  // Within the floor box, which fills y 0.5 to 1.0.
  k.crab({0.2f, 0.75f, -1.0f});
  // The two sleepers share a name but belong to different bunks, at 1.75 and 2.55. Each is placed
  // 0.25 above its bunk, so bunk and sleeper have to move together.
  eng::Entity& family = addPerson(k.rt, k.root, "Sleeper", {-0.5f, 2.0f, -1.6f}, 90, Color::rgb(150, 60, 60));
  eng::Entity& second = addPerson(k.rt, k.root, "Sleeper", {-0.5f, 2.8f, -1.6f}, 90, Color::rgb(60, 120, 60));
  // Both figures are handed over in one list, so they belong to a single scene.
  k.scenario("Family asleep in the bunks", VehicleInfected::None, {&family, &second});
  // The flat slab lies on the worktop, whose top is at 1.9, and the upright one spreads on the
  // wall behind it.
  eng::Entity& mould =
      k.props("Mould", {box({0.9f, 0.05f, 1.3f}, {-0.6f, 1.92f, 0.6f}, Color::rgb(90, 255, 40), Vec3(0), 1.2f),
                        box({0.05f, 0.8f, 1.0f}, {-1.0f, 2.4f, 0.6f}, Color::rgb(90, 255, 40), Vec3(0), 1.2f)});
  k.scenario("Mould spreading over the kitchenette", VehicleInfected::Green, {&mould});
  k.hull({2.3f, 3.1f, 6.1f}, {0, 1.55f, 0});
  k.engine();
  k.weights({{"green", 3}, {"zombie", 2}, {"infected", 2}, {"frog", 1}});
}

void buildTruck(VehicleKit& k) {
  const Color paint = Color::rgb(60, 80, 50);
  k.body({box({2.3f, 1.8f, 2.0f}, {0, 1.6f, 2.4f}, paint), box({2.1f, 0.8f, 0.06f}, {0, 2.0f, 3.42f}, kGlass),
          box({2.3f, 0.25f, 4.2f}, {0, 1.0f, -0.7f}, Color::rgb(100, 80, 50)),
          box({0.08f, 0.7f, 4.2f}, {-1.12f, 1.45f, -0.7f}, kRust), box({2.3f, 0.7f, 0.08f}, {0, 1.45f, -2.78f}, kRust),
          box({0.4f, 0.25f, 0.06f}, {0.8f, 1.2f, 3.42f}, kLamp, Vec3(0), 2),
          box({0.4f, 0.25f, 0.06f}, {-0.8f, 1.2f, 3.42f}, kLamp, Vec3(0), 2)});
  k.axles(1.05f, 0.5f, {2.4f, -1.6f}, 0.5f, 0.35f);
  k.driver({-0.5f, 1.8f, 2.3f}, {-0.5f, 2.05f, 2.85f});
  // The gaps between the three 0.7 crates are 0.4 and 0.5, so they do not touch. They start at
  // 1.15, just over the bed's top.
  for (float z : {0.6f, -0.5f, -1.7f}) k.crate({0.4f, 1.5f, z}, 0.7f);
  k.green({-0.5f, 1.35f, 0.9f});
  // Yaw 90 turns the figure from the driving direction to face the guard.
  k.zombie({-0.5f, 1.9f, -1.0f}, 90);
  k.crab({0.5f, 1.2f, 2.3f});
  k.plate({1.17f, 1.7f, 2.4f}, {0.06f, 1.2f, 1.6f}, Vec3(0), true);
  k.plate({0, 2.0f, 3.5f}, {2.1f, 0.8f, 0.06f});
  // The bed has boards at the back and at -x only, so this plate closes the side toward the guard.
  // It is made with addPlate to get hold of the entity, which is renamed on the next line.
  eng::Entity& bedPlate = addPlate(k.rt, k.root, k.v, {1.17f, 1.45f, -0.7f}, {0.06f, 0.7f, 4.0f}, Vec3(0), false);
  bedPlate.setName("BedArmor");  // the plate that holds the blade trap's blade back
  // The slime is a thin slab that is wider than the sacks and overlaps their top at 1.65, so it
  // shows as a soaked upper layer.
  eng::Entity& sacks =
      k.props("Sacks", {box({0.9f, 0.5f, 1.4f}, {-0.4f, 1.4f, -0.2f}, Color::rgb(180, 160, 110)),
                        box({0.92f, 0.12f, 1.2f}, {-0.4f, 1.68f, -0.2f}, Color::rgb(90, 255, 40), Vec3(0), 1.2f)});
  k.scenario("Fodder sacks soaked in slime", VehicleInfected::Green, {&sacks});
  // The bed's top is at 1.125 m.
  k.scenario("Sick goat tethered in the back", VehicleInfected::Green,
             {&addSickGoat(k.rt, k.root, {-0.45f, 1.125f, -2.25f}, 0)});
  // Set at the middle of the bed, on its top surface, which is at 1.0 + 0.125. The blade is pinned
  // back toward +x, the side that the plate closes. A change to the bed's height must be carried
  // over here and to the goat.
  const BladeTrap trap = addBladeTrap(k.rt, k.root, {0, 1.125f, -0.7f}, 1.55f);
  k.scenario("Blade rigged behind the bed's side plate", VehicleInfected::Zombie, {trap.root});
  k.hull({2.4f, 2.6f, 6.4f}, {0, 1.3f, 0.3f});
  k.engine();
  k.v.maxSpeed = 9;
  k.weights({{"green", 3}, {"zombie", 2}, {"infected", 2}, {"frog", 1}});
}

void buildReaper(VehicleKit& k) {
  const Color paint = Color::rgb(60, 140, 50);
  k.body({box({2.6f, 2.0f, 4.5f}, {0, 1.8f, -0.5f}, paint), box({1.6f, 1.3f, 1.4f}, {0, 3.45f, 1.2f}, paint),
          box({1.5f, 0.9f, 0.06f}, {0, 3.5f, 1.92f}, kGlass),
          box({2.2f, 0.9f, 2.0f}, {0, 3.25f, -1.5f}, Color::rgb(170, 160, 60)),
          box({4.4f, 0.5f, 1.2f}, {0, 0.75f, 2.6f}, Color::rgb(200, 170, 40)),
          box({0.5f, 0.5f, 1.5f}, {0, 1.3f, 1.8f}, paint)});
  // Large wheels in front and small ones behind, each with its height equal to its radius so that
  // all four stand on the road.
  k.wheel({1.4f, 0.8f, 0.8f}, 0.8f, 0.5f);
  k.wheel({-1.4f, 0.8f, 0.8f}, 0.8f, 0.5f);
  k.wheel({1.2f, 0.5f, -2.2f}, 0.5f, 0.35f);
  k.wheel({-1.2f, 0.5f, -2.2f}, 0.5f, 0.35f);
  // Turned 90 degrees about y, the fan has its axis across the machine. Its 3 bars are 60 degrees
  // apart.
  k.fan({0, 1.05f, 2.7f}, {0, 90, 0}, 0.45f, 3);  // the header's reel
  k.driver({-0.2f, 3.35f, 1.1f}, {-0.2f, 3.6f, 1.6f});
  // The hopper ends at 3.7 and these crates fill 3.3 to 3.9, so each is sunk partly into it and
  // level with the top of the grain below.
  k.crate({0.5f, 3.6f, -1.0f}, 0.6f);
  k.crate({-0.5f, 3.6f, -2.0f}, 0.6f);
  k.green({1.35f, 2.2f, -0.3f});
  k.zombie({0.45f, 3.5f, 1.2f});
  // Inside the body box, which reaches up to 2.8 and forward to z = 1.75.
  k.crab({0, 2.4f, 1.2f});
  k.plate({1.33f, 1.8f, -0.5f}, {0.06f, 1.4f, 3.0f}, Vec3(0), true);
  k.plate({0, 3.5f, 1.98f}, {1.5f, 0.9f, 0.06f});
  // Near the guard's end of the header, which is 2.2 wide to each side, and turned to face the
  // guard.
  eng::Entity& caught = addZombie(k.rt, k.root, {1.2f, 1.1f, 2.6f}, 90, 1);
  k.scenario("Body caught in the header", VehicleInfected::Zombie, {&caught});
  // The grain is 0.1 smaller than the hopper on each side and rises 0.2 above its rim, so it looks
  // heaped inside.
  eng::Entity& grain = k.props("Grain", {box({2.0f, 0.3f, 1.8f}, {0, 3.75f, -1.5f}, Color::rgb(230, 190, 80))});
  k.scenario("Clean grain in the hopper", VehicleInfected::None, {&grain});
  // The width comes from the header, 4.4 across, and not from the 2.6 wide body; the height is
  // that of the cab's roof.
  k.hull({4.5f, 4.1f, 6}, {0, 2.05f, 0.2f});
  k.engine();
  k.v.maxSpeed = 7;
  k.weights({{"green", 3}, {"zombie", 2}, {"infected", 2}, {"frog", 1}});
}

}  // namespace gw
