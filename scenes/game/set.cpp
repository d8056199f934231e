/*
 * Builds the checkpoint's static set from a Layout and returns pointers to the entities that other
 * code works with. One root entity is created first, and the spawn, lane and helicopter points and
 * the two way points go under it. The same root is then passed to the builders of structures,
 * player props, lights and weather, and buildLights also stores the lane light in the returned
 * CheckpointSet.
 */
#include "scenes/game/set.h"

#include "engine/physics/collider.h"
#include "engine/render/render.h"
#include "scenes/game/set_kit.h"

namespace scenes {

eng::Entity& wayPoint(SetKit& kit, const char* name, eng::Vec3 position) {
  auto ring = eng::makeMaterial(eng::Color::rgb(80, 220, 255));
  ring->emission = {0.2f, 1.1f, 1.4f, 1};
  ring->unlit = true;
  eng::Entity& e = kit.point(name, position);
  e.addComponent<eng::MeshRenderer>(eng::meshes::cylinder(0.9f, 0.03f, {}, 24), ring);
  auto& trigger = e.addComponent<eng::BoxCollider>();
  trigger.setTrigger(true);
  trigger.setSize({1.8f, 2, 1.8f});
  // The box is 2 m high and centred 1 m up, so it starts at the ring's level instead of sinking
  // half into the ground.
  trigger.setCenter({0, 1, 0});
  // A negative index means the project has no such layer; the entity then keeps the layer it was
  // created with.
  if (int layer = kit.rt.layers().index("Trigger"); layer >= 0) e.setLayer(layer);
  e.setActive(false);
  return e;
}

CheckpointSet buildSet(eng::Runtime& rt, const Layout& layout) {
  auto& look = rt.system<eng::RenderSystem>().settings();
  look.ambient = layout.ambient;
  look.fog = {true, layout.fogColor, layout.fogDensity};

  eng::Entity& root = rt.createEntity("Checkpoint");
  SetKit kit{rt, root};
  CheckpointSet set;
  const auto placed = [&](const char* name) {
    const PlacedPoint& p = layout.point(name);
    return &kit.point(name, p.pos, p.yaw);
  };
  set.humanSpawn = placed("HumanSpawn");
  set.humanPoints = {placed("Inspection"), placed("Liquidation"), placed("SafeZone")};
  for (const PlacedPoint& p : layout.heliPoints) set.heliPoints.push_back(&kit.point("HeliPoint", p.pos, p.yaw));
  set.goFromTent = &wayPoint(kit, "GoFromTent", layout.goFromTent);
  set.goToWorkVehicle = &wayPoint(kit, "GoToWork_Vehicle", layout.goToWorkVehicle);
  buildStructures(rt, root, layout);
  buildPlayerProps(rt, root, layout);
  buildLights(rt, root, layout, set);
  buildWeather(rt, root, layout, set);
  return set;
}

}  // namespace scenes
