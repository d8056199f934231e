// The assembly kit of the vehicle models: one per template being built, holding the root and its
// Vehicle, with the calls each model uses. Internal to visitors/.
#pragma once

#include <string>
#include <vector>

#include "checkpoint/schedule_types.h"
#include "engine/anim/animator.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_kit.h"

namespace gw {

// Paints the models share.
namespace paint {
inline const eng::Color kDark = eng::Color::rgb(25, 25, 28);
inline const eng::Color kChrome = eng::Color::rgb(170, 170, 175);
inline const eng::Color kGlass = eng::Color::rgb(60, 90, 110);
inline const eng::Color kSeat = eng::Color::rgb(60, 40, 30);
}  // namespace paint

// A piece of a model, in the order the model tables read best.
inline Piece shape(eng::PartShape s, eng::Vec3 size, eng::Vec3 pos, eng::Color c, eng::Vec3 euler = eng::Vec3(0),
                   float glow = 0) {
  return {s, size, pos, euler, c, glow};
}
inline Piece box(eng::Vec3 size, eng::Vec3 pos, eng::Color c, eng::Vec3 euler = eng::Vec3(0), float glow = 0) {
  return shape(eng::PartShape::Box, size, pos, c, euler, glow);
}

struct VehicleKit {
  eng::Runtime& rt;
  eng::Entity& root;
  Vehicle& v;

  // Solid body pieces.
  void body(const std::vector<Piece>& pieces) { addPieces(rt, root, "Body", pieces); }
  // The collider of the whole vehicle (off on arrival) and the volume that opens the gates.
  void hull(const eng::Vec3& size, const eng::Vec3& centre);
  void wheel(const eng::Vec3& pos, float radius, float width) {
    v.Wheels.emplace_back(&addWheel(rt, root, pos, radius, width));
  }
  // Wheels in pairs at +-x for each z.
  void axles(float x, float y, std::initializer_list<float> zs, float radius, float width);
  eng::Entity& fan(const eng::Vec3& pos, const eng::Vec3& euler, float radius, int blades) {
    return addFan(rt, root, v, pos, euler, radius, blades);
  }
  void crate(const eng::Vec3& pos, float size) { addCrate(rt, root, v, pos, size); }
  void green(const eng::Vec3& pos) { v.Greens.emplace_back(&addGreen(rt, root, pos)); }
  void zombie(const eng::Vec3& pos, float yaw = 0, float scale = 1);
  void crab(const eng::Vec3& pos) { v.HeadCrabs.emplace_back(&addHeadCrab(rt, root, pos)); }
  void plate(const eng::Vec3& pos, const eng::Vec3& size, const eng::Vec3& euler = eng::Vec3(0), bool door = false) {
    addPlate(rt, root, v, pos, size, euler, door);
  }
  void driver(const eng::Vec3& seat, const eng::Vec3& grip) { addDriver(rt, root, v, seat, grip); }
  void engine() { addEngineSounds(rt, root, v); }
  // A prepared cargo: its objects hidden until the pool picks it.
  void scenario(const std::string& name, VehicleInfected kind, std::vector<eng::Entity*> objects);
  // Pieces grouped under one entity (a scenario's props).
  eng::Entity& props(const std::string& name, const std::vector<Piece>& pieces);
  // Weighted rows for the cargo kinds this model hides.
  void weights(std::initializer_list<Vehicle::WeightedItem> rows) { v.items.assign(rows); }
  // An animal: the controller's "isRunning" swings the legs at these paths.
  void gait(const std::vector<std::string>& legs, float swing);
};

// The models, by family.
void buildMotoIntro(VehicleKit& k);
void buildMoto(VehicleKit& k);
void buildRegular(VehicleKit& k);
void buildMuscle(VehicleKit& k);
void buildBigRig(VehicleKit& k);
void buildCaravan(VehicleKit& k);
void buildTruck(VehicleKit& k);
void buildReaper(VehicleKit& k);
void buildElephant(VehicleKit& k);
void buildHorse(VehicleKit& k);
void buildCow(VehicleKit& k);
void buildAirBoat(VehicleKit& k);
void buildChopper(VehicleKit& k);
void buildWhirligig(VehicleKit& k);
void buildMayFly(VehicleKit& k);

}  // namespace gw
