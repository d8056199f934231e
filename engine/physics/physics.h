// engine/physics: rigid bodies, colliders, triggers, queries and the character controller, on Bullet.
//
// - PhysicsWorld (physics_world.h): runtime.system<PhysicsWorld>(); stepped every fixed step after the
//   components' onFixedUpdate; ray casts, sphere casts and overlaps with a layer mask.
// - Collider and its shapes (collider.h): static unless under a RigidBody; triggers report
//   onTriggerEnter/Stay/Exit(other) to the components of both entities.
// - RigidBody (rigid_body.h): dynamic or kinematic, constraints, forces, impulses, explosions.
// - CharacterController (character_controller.h): collide-and-slide capsule, onControllerHit.
// - CollisionTable (collision_table.h): which layers collide, from content/physics.json.
//
// Moving a transform moves its colliders before the next step or query; dynamic bodies write their
// pose back. Switching an entity off or destroying it removes its objects and ends its contacts.
#pragma once

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_table.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
