/*
 * Lays out the vehicle lane as entities under one "VehicleLane" parent and hands the pieces to the
 * manager. Positions are computed from the layout in world coordinates, and the side on which the
 * stop bar and the entrance light stand follows from comparing clearX with spawnX, so a lane
 * driven the other way still comes out right. buildVehicleLane first sees to the vehicle
 * templates, then builds the road, and last fills in the manager's fields.
 */
#include "scenes/game/vehicle_lane.h"

#include <algorithm>

#include "checkpoint/crane.h"
#include "checkpoint/crane_model.h"
#include "checkpoint/lane_props.h"
#include "checkpoint/manager.h"
#include "checkpoint/schedule_loader.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/game/visitor_dressing.h"
#include "visitors/vehicle_template.h"

namespace scenes {
namespace {

constexpr float kRoadThickness = 0.3f;  // metres

// pos is a world position even though the entity has a parent, so callers can nest pieces without
// subtracting the parent's place.
eng::Entity& point(eng::Runtime& rt, eng::Entity& parent, const char* name, const eng::Vec3& pos) {
  eng::Entity& e = rt.createEntity(name, &parent);
  e.transform().setPosition(pos);
  return e;
}

// The mesh and the collider share one size, so what is seen is what is hit. The colour goes into
// the mesh and the material stays white.
eng::Entity& solid(eng::Runtime& rt, eng::Entity& parent, const char* name, const eng::Vec3& centre,
                   const eng::Vec3& size, const eng::Color& color) {
  eng::Entity& e = point(rt, parent, name, centre);
  e.addComponent<eng::MeshRenderer>(eng::meshes::box(size, color), eng::makeMaterial({1, 1, 1, 1}));
  e.addComponent<eng::BoxCollider>().setSize(size);
  return e;
}

// Wet asphalt with a dashed centre line and a painted stop bar ahead of the inspection point.
void buildRoad(eng::Runtime& rt, eng::Entity& lane, const VehicleLaneLayout& l) {
  // Sorting the two ends makes the road independent of the driving direction. The default layout
  // gives 770 to 880, a middle of 825 and a length of 130, which is 10 metres beyond each end.
  const float lo = std::min(l.spawnX, l.clearX), hi = std::max(l.spawnX, l.clearX);
  const float midX = (lo + hi) * 0.5f;
  const float length = hi - lo + 20;
  // The slab's centre lies half its thickness below groundY, so the top of the collider is exactly
  // at groundY, where the vehicles stand.
  eng::Entity& road = point(rt, lane, "Road", {midX, l.groundY - kRoadThickness * 0.5f, l.roadZ});
  road.addComponent<eng::BoxCollider>().setSize({length, kRoadThickness, l.roadWidth});
  // The surface in metre cells: lamps light per vertex, so a pool of light needs vertices under it.
  eng::Entity& surface = point(rt, road, "Surface", {midX, l.groundY + 0.005f, l.roadZ});
  auto wet = eng::makeMaterial({1, 1, 1, 1});
  wet->smoothness = 0.7f;
  surface.addComponent<eng::MeshRenderer>(eng::meshes::plane(length, l.roadWidth, eng::Color::rgb(38, 40, 44),
                                                             static_cast<int>(length), static_cast<int>(l.roadWidth)),
                                          wet);
  eng::MeshBuilder paint;
  const eng::Color white = eng::Color::rgb(210, 205, 180);
  // Dashes 3 metres long start every 6 metres. They are shifted by midX because the mesh is local
  // to an entity placed there: the dash at 770 becomes -55.
  for (float x = lo; x < hi; x += 6) paint.add(*eng::meshes::box({3, 0.02f, 0.18f}, white), eng::trs({x - midX, 0, 0}));
  // The bar lies 3.5 metres beyond the inspection point in the driving direction, at 834.5 with
  // the default layout.
  const float bar = l.checkX + (l.clearX < l.spawnX ? -3.5f : 3.5f);
  paint.add(*eng::meshes::box({0.5f, 0.02f, l.roadWidth - 0.6f}, white), eng::trs({bar - midX, 0, 0}));
  // The paint is 0.02 thick and centred 0.015 above the ground, so its top is 0.025 up, clear of
  // the surface at 0.005. At equal heights the two would flicker.
  eng::Entity& marks = point(rt, lane, "RoadMarks", {midX, l.groundY + 0.015f, l.roadZ});
  marks.addComponent<eng::MeshRenderer>(paint.build(), eng::makeMaterial({1, 1, 1, 1}));
}

// The lane's entrance light: a green lamp on a post at the far edge of the road, off until the shift
// starts.
gw::EntranceSwither& buildEntranceLight(eng::Runtime& rt, eng::Entity& lane, const VehicleLaneLayout& l) {
  // The light stands 6 metres ahead of the inspection point on the spawn side, so a vehicle passes
  // it before it stops: x 844 by default.
  const float before = l.clearX < l.spawnX ? 6.f : -6.f;
  const eng::Vec3 foot{l.checkX + before, l.groundY, l.roadZ - l.roadWidth * 0.5f - 0.8f};
  eng::Entity& post =
      solid(rt, lane, "EntranceLight", foot + eng::Vec3(0, 1.6f, 0), {0.18f, 3.2f, 0.18f}, eng::Color::rgb(60, 62, 58));
  auto& swither = post.addComponent<gw::EntranceSwither>();
  eng::Entity& green =
      gw::addLamp(point(rt, post, "Green", foot + eng::Vec3(0, 3.3f, 0)), {0.3f, 1, 0.4f, 1}, 0.22f, 1.5f, 8);
  green.setActive(false);
  swither.GreenObj = &green;
  return swither;
}

// The crane across the road from the guard, its hook over the inspection point.
gw::Crane& buildLaneCrane(eng::Runtime& rt, eng::Entity& lane, gw::Manager& m, const VehicleLaneLayout& l) {
  gw::CraneShape shape;
  shape.reach = l.craneReach;
  // The foot is set back by the same reach that goes into the shape, which puts the hook over the
  // lane's centre line. Changing one without the other moves the hook off the vehicle.
  eng::Entity& foot = point(rt, lane, "CraneFoot", {l.checkX, l.groundY, l.roadZ - l.craneReach});
  gw::Crane& crane = gw::buildCrane(rt, foot, shape);
  crane.manager = &m;
  return crane;
}

// The points and the crane replace whatever the manager held, while Vehicle_Swith and Vehicle_Type
// are filled in only when still empty.
void configureManager(eng::Runtime& rt, gw::Manager& m, eng::Entity& lane, const VehicleLaneLayout& l) {
  m.VehicleSpawnPoint = &point(rt, lane, "VehicleSpawnPoint", {l.spawnX, l.groundY, l.roadZ});
  eng::Entity& check = point(rt, lane, "VehicleCheckPoint", {l.checkX, l.groundY, l.roadZ});
  eng::Entity& clear = point(rt, lane, "VehicleClearPoint", {l.clearX, l.groundY, l.roadZ});
  // The list only grows, so entries from index 2 on keep their values.
  if (m.AllPoints.size() < 2) m.AllPoints.resize(2);
  m.AllPoints[0] = &check;
  m.AllPoints[1] = &clear;
  m.Crane = &buildLaneCrane(rt, lane, m, l).entity();
  if (!m.Vehicle_Swith) m.Vehicle_Swith = &buildEntranceLight(rt, lane, l);
  if (m.Vehicle_Type.empty()) {
    // A schedule that fails to load is logged and leaves Vehicle_Type empty; the lane is built all
    // the same.
    gw::ScheduleLoad load = gw::loadSchedule(rt.contentDir());
    if (load.ok())
      m.Vehicle_Type = std::move(load.schedule.Vehicle_Type);
    else
      eng::logError(load.error);
  }
}

}  // namespace

void buildVehicleLane(eng::Runtime& rt, gw::Manager& manager, const VehicleLaneLayout& layout) {
  // The Regular template stands for the whole set. The check also keeps the dressing from being
  // wrapped around the templates a second time, which would add the props' components twice.
  // Dressing comes after registering because it wraps templates it finds by name.
  if (!rt.hasTemplate(gw::vehicleTemplateName(gw::ManagerVehicleType::Regular))) {
    gw::registerVehicleTemplates(rt, layout.groundY);
    dressVehicleTemplates(rt);
  }
  eng::Entity& lane = rt.createEntity("VehicleLane");
  buildRoad(rt, lane, layout);
  configureManager(rt, manager, lane, layout);
}

}  // namespace scenes
