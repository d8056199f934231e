// The player's facade for the rest of the game: freezes and releases the controller, the tools and
// the tool display. CharacterSlopeHandler reacts to surfaces too steep to climb; CheckPlayer sits on
// rigid bodies of the world and keeps the player from pushing them.
#pragma once

#include "checkpoint/shift_links.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class CharacterController;
class RigidBody;
}  // namespace eng

namespace gw {

class PlayerController;
class Inventory;
class HandsSmooth;
class WalkBob;

class Character : public CharacterLink {
 public:
  eng::Ref<PlayerController> controller;  // taken from its own entity at start
  eng::Ref<Inventory> inv;                // taken from its own entity at start
  eng::Ref<HandsSmooth> hs;
  eng::Ref<WalkBob> hh;                   // the hands' walking bob
  eng::Ref<eng::Entity> Weapons;          // root of the held tools
  eng::Ref<eng::Entity> WeaponHud;        // root of the tool display
  eng::Ref<eng::Entity> MobileHudWeapon;  // root of the phone tool buttons

  void onStart() override;

  void DisableController() override;
  void EnableController() override;
  void DisableWeapons() override;
  void EnableWeapons() override;
  void DisableHud();
  void EnableHud();
  void DisableWeaponAndHud();
  void EnableWeaponAndHud();

 private:
  void findOwn();
  void setController(bool on);
  void setShown(bool on, bool phoneButtons);
};

class CharacterSlopeHandler : public eng::Component {
 public:
  float maxClimbSlope = 45;  // degrees
  eng::Ref<eng::CharacterController> characterController;

  void onStart() override;
  void onControllerHit(const eng::ControllerHit& hit) override;
};

class CheckPlayer : public eng::Component {
 public:
  eng::Ref<eng::RigidBody> rb;

  // Holds the body in place: no gravity, kinematic, every axis frozen.
  void DisableMove();
  // Frees it again along its world X axis only.
  void EnableMove();
  void onCollisionEnter(const eng::Collision& c) override;
  void onCollisionExit(const eng::Collision& c) override;
};

}  // namespace gw
