/*
 * Turns a vehicle type into a complete entity. A table ties each type to a name and a build
 * function; buildVehicle creates and places the root, adds its Vehicle, and then lets that
 * function fill both through a VehicleKit. The kit's methods add objects under the root and record
 * them in the Vehicle as they go. Registration wraps the same build in one callback per table row.
 */
#include "visitors/vehicle_template.h"

#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "visitors/vehicle_build.h"

namespace gw {
namespace {

constexpr int kVehicleLayer = 15;
constexpr float kLaneYaw = -90;  // degrees: the model's +z nose turned toward world -x

using ModelFn = void (*)(VehicleKit&);

struct Model {
  ManagerVehicleType type;
  const char* name;
  ModelFn build;
};

// A new model needs a row here to be both buildable and registered. The name becomes part of the
// template name, so changing it changes what callers must ask for.
constexpr Model kModels[] = {
    {ManagerVehicleType::MotoIntro, "MotoIntro", buildMotoIntro},
    {ManagerVehicleType::Regular, "Regular", buildRegular},
    {ManagerVehicleType::Muscle, "Muscle", buildMuscle},
    {ManagerVehicleType::Moto, "Moto", buildMoto},
    {ManagerVehicleType::Elephant, "Elephant", buildElephant},
    {ManagerVehicleType::BigRig, "BigRig", buildBigRig},
    {ManagerVehicleType::Caravan, "Caravan", buildCaravan},
    {ManagerVehicleType::Truck, "Truck", buildTruck},
    {ManagerVehicleType::Horse, "Horse", buildHorse},
    {ManagerVehicleType::Cow, "Cow", buildCow},
    {ManagerVehicleType::AirBoat, "AirBoat", buildAirBoat},
    {ManagerVehicleType::Chopper, "Chopper", buildChopper},
    {ManagerVehicleType::Whirligig, "Whirligig", buildWhirligig},
    {ManagerVehicleType::MayFly, "MayFly", buildMayFly},
    {ManagerVehicleType::Reaper, "Reaper", buildReaper},
};

// Returns the first row for the type, or null when there is none; callers turn that into an empty
// name or a null entity.
const Model* findModel(ManagerVehicleType type) {
  for (const Model& m : kModels)
    if (m.type == type) return &m;
  return nullptr;
}

}  // namespace

// Adds two boxes of equal size and centre: a solid one on the root for contact, and a trigger on a
// child, which the vehicle keeps as DriveCollider.
void VehicleKit::hull(const eng::Vec3& size, const eng::Vec3& centre) {
  auto& solid = root.addComponent<eng::BoxCollider>();
  solid.setSize(size);
  solid.setCenter(centre);
  eng::Entity& volume = addNode(rt, root, "DriveVolume", {0, 0, 0});
  volume.setTag("Vehicle");  // gate zones open for colliders with this tag
  auto& drive = volume.addComponent<eng::BoxCollider>();
  drive.setTrigger(true);
  drive.setSize(size);
  drive.setCenter(centre);
  v.DriveCollider = &drive;
}

// Places a pair of wheels at -x and +x for each z given, so two values of z make four wheels.
void VehicleKit::axles(float x, float y, std::initializer_list<float> zs, float radius, float width) {
  for (float z : zs)
    for (float side : {-1.f, 1.f}) wheel({side * x, y, z}, radius, width);
}

void VehicleKit::zombie(const eng::Vec3& pos, float yaw, float scale) {
  v.Zombies.emplace_back(&addZombie(rt, root, pos, yaw, scale));
}

// Prepares a named set of objects, switched off here and stored for the scenario to enable. The
// pointers must not be null.
void VehicleKit::scenario(const std::string& name, VehicleInfected kind, std::vector<eng::Entity*> objects) {
  Vehicle::ScenarioList s;
  s.name = name;
  // Taken before the push, the size equals the position the entry will get: the third scenario has
  // index 2.
  s.index = static_cast<int>(v.scenariouslist.size());
  s.inf_type = kind;
  for (eng::Entity* e : objects) {
    e->setActive(false);
    s.object_to_enable.emplace_back(e);
  }
  v.scenariouslist.push_back(std::move(s));
}

eng::Entity& VehicleKit::props(const std::string& name, const std::vector<Piece>& pieces) {
  eng::Entity& e = addNode(rt, root, name, {0, 0, 0});
  addPieces(rt, e, name, pieces);
  return e;
}

// Gives an animal its idle and running states, switched by "isRunning". The order of the leg names
// matters: the first and fourth swing in one phase, the others in the opposite one.
void VehicleKit::gait(const std::vector<std::string>& legs, float swing) {
  auto& anim = root.addComponent<eng::Animator>();
  constexpr float kStride = 0.6f;  // seconds
  anim.addState("Idle", 2, true);
  eng::AnimState& run = anim.addState("Run", kStride, true);
  run.clip.length = kStride;
  run.clip.loop = true;
  for (size_t i = 0; i < legs.size(); ++i) {
    // Diagonal pairs swing together.
    const float s = (i == 0 || i == 3) ? swing : -swing;
    // With a swing of 30, the first leg goes from 30 degrees to -30 at 0.3 s and back to 30 at 0.6
    // s. The first and last keys are equal, so the loop closes without a jump.
    run.clip.track(legs[i], eng::ClipChannel::Euler,
                   {{0, {s, 0, 0}}, {kStride * 0.5f, {-s, 0, 0}}, {kStride, {s, 0, 0}}});
  }
  anim.addTransition("Idle", "Run").when("isRunning", true).fade(0.2f);
  anim.addTransition("Run", "Idle").when("isRunning", false).fade(0.3f);
  anim.setDefaultState("Idle");
  v.Animal = true;
}

std::string vehicleTemplateName(ManagerVehicleType type) {
  const Model* m = findModel(type);
  return m ? std::string("Vehicle_") + m->name : std::string();
}

eng::Entity* buildVehicle(eng::Runtime& rt, ManagerVehicleType type, float groundY) {
  const Model* m = findModel(type);
  if (!m) return nullptr;
  eng::Entity& root = rt.createEntity(std::string("Vehicle_") + m->name);
  root.setTag("Vehicle");
  root.transform().setPosition({0, groundY, 0});
  root.transform().setEulerAngles({0, kLaneYaw, 0});
  auto& v = root.addComponent<Vehicle>();
  VehicleKit kit{rt, root, v};
  m->build(kit);
  // The layer is set after the model is built, so that it reaches the children the build function
  // added.
  root.setLayerRecursive(kVehicleLayer);
  return &root;
}

void registerVehicleTemplates(eng::Runtime& rt, float groundY) {
  registerCargoTemplates(rt);
  for (const Model& m : kModels) {
    const ManagerVehicleType type = m.type;
    // Type and height are captured by value because the callback can run after this function has
    // returned.
    rt.registerTemplate(std::string("Vehicle_") + m.name,
                        [type, groundY](eng::Runtime& r) { return buildVehicle(r, type, groundY); });
  }
}

}  // namespace gw
