// Vehicle: a visitor on wheels (or legs). Created hidden by the pool with its schedule entry
// applied; released, it loads a random number of its crates, hides its infection in the cargo and
// glides along the lane (the world x axis) to the inspection point. Let through it drives on to the
// clear point and reports there; sent to liquidation it hands itself to the crane, which blows it up
// and reports through FinDestroy().
#pragma once

#include <string>
#include <vector>

#include "checkpoint/visitor_api.h"
#include "engine/anim/animator.h"
#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace gw {

// What a gate trigger zone shares with the vehicles that pass it: the zone stores itself in the
// vehicle's lasttrigger, and a vehicle reaching the clear point clears the zone's flag.
class GateZoneLink : public eng::Component {
 public:
  bool triggered = false;  // a vehicle has opened the gates and not yet left
};

class Vehicle : public VehicleVisitor {
 public:
  using Infected = VehicleInfected;

  static constexpr float kArriveDistance = 0.2f;  // metres from the target that count as there
  static constexpr float kCraneHandOver = 1;      // seconds until the crane carries the vehicle
  static constexpr float kSkidSpeed = 4;          // units per second above which the tyres squeal
  static constexpr float kWheelTurn = -70;        // degrees per unit of speed
  static constexpr float kFanTurn = -700;         // degrees per unit of speed
  static constexpr int kJudgedLayer = 13;

  // A prepared cargo of the template.
  struct ScenarioList {
    std::string name;  // a label for the content author
    int index = 0;     // a label
    Infected inf_type = Infected::None;
    std::vector<eng::Ref<eng::Entity>> object_to_enable;  // shown for this scenario
  };
  // One row of the weighted pick.
  struct WeightedItem {
    std::string itemName;  // "green", "zombie", "infected", "frog"
    int weight = 0;
  };

  // Configuration of the template.
  std::vector<ScenarioList> scenariouslist;
  std::vector<WeightedItem> items;
  bool Animal = false;  // uses the animation bool "isRunning" and has no engine sound
  eng::Ref<eng::Entity> DriverObj;
  std::vector<eng::Ref<eng::Entity>> Crates;  // crate slots, each with a CrashCrate
  std::vector<eng::Ref<eng::Entity>> Greens, Zombies, HeadCrabs;
  std::vector<eng::Ref<eng::Entity>> Armored;  // armour plates, each with an Armor
  std::vector<eng::Ref<eng::Entity>> Wheels, Fans;
  eng::Ref<eng::AudioSource> engineSound, SkidSound;
  float minPitch = 0.8f, MaxPitch = 1.6f;
  eng::Ref<eng::BoxCollider> DriveCollider;  // on while driving; may be empty
  float Xoffset = 0;                         // added to the x of both target points
  float smoothTime = 0.3f;                   // seconds
  float maxSpeed = 10;                       // units per second

  // Run-time state.
  int CratesNum = 0;
  std::vector<eng::Ref<eng::Entity>> Crates_Activated;  // the loaded crates
  std::vector<eng::Ref<eng::Entity>> CreatedObjects;    // everything released from smashed crates
  bool itsscenario = false;
  eng::Vec3 targetPositionFinal{0};
  eng::Vec3 velocity{0};  // units per second, the smoothing velocity
  bool arrived = false, atsafe = false, hasbeenchecked = false, toerase = false;
  eng::Ref<eng::Animator> anim;  // an animal's controller
  eng::Ref<eng::Entity> CraneRoot;
  eng::Ref<eng::Entity> lasttrigger;  // the gate trigger zone passed last
  float checkvelocity = 0;            // speed along the lane, units per second

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  void Scenario(int num) override;
  void ArmorEnable(bool activate) override;
  void CarInfected() override;
  void CarNOTInfected() override;
  void FinDestroy() override;
  bool signShown() const override { return arrived; }
  // Weighted pick of a cargo infection, applied at once; the picked name, or empty.
  std::string GetWeightedRandomItem();

  // Stops at the inspection point: the tablet may open.
  void Arive();
  // Reached the clear point: reports the verdict and goes.
  void AtSafeZone();
  // Leaves the inspection: judged layer, released crate contents removed.
  void BeforeFinish();

 private:
  void loadCrates();
  void infect(Infected kind);
  void showRandom(const std::vector<eng::Ref<eng::Entity>>& places);
  // A random loaded crate, or null when none was loaded.
  class CrashCrate* randomLoadedCrate();
  void drive();
  void spinParts();
  void engineNoise();
  // The lane target at the x of point, keeping the vehicle's own height and depth.
  eng::Vec3 laneTarget(const eng::Ref<eng::Entity>& point) const;
  void setRunning(bool on);
  eng::Routine EraseCor();
};

}  // namespace gw
