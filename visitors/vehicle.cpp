/*
 * Runs a vehicle from its hidden cargo to its verdict. Start-up loads crates and places the
 * infection, then each update glides the vehicle towards targetPositionFinal and derives wheel
 * spin and engine sound from the resulting velocity. The flag hasbeenchecked decides what reaching
 * the target means: the inspection stop before a verdict, the clear point after it.
 * CarNOTInfected() sends the vehicle on to report there, while CarInfected() sets toerase and
 * leaves it to the crane.
 */
#include "visitors/vehicle.h"

#include <algorithm>
#include <cmath>

#include "checkpoint/crane.h"
#include "checkpoint/manager.h"
#include "engine/anim/clip.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "visitors/crash_crate.h"
#include "visitors/draw.h"
#include "visitors/vehicle_riders.h"

namespace gw {
namespace {

void showAll(const std::vector<eng::Ref<eng::Entity>>& list, bool on) {
  for (const auto& e : list)
    if (e) e->setActive(on);
}

}  // namespace

// Hides the cargo and armour, so Scenario() and ArmorEnable() must come later or what they show
// from these lists would be hidden again.
void Vehicle::onCreate() {
  bindOperation("CarInfected", [this] { CarInfected(); });
  bindOperation("CarNOTInfected", [this] { CarNOTInfected(); });
  bindOperation("FinDestroy", [this] { FinDestroy(); });
  bindOperation("Arive", [this] { Arive(); });
  bindOperation("AtSafeZone", [this] { AtSafeZone(); });
  bindOperation("GetWeightedRandomItem", [this] { GetWeightedRandomItem(); });
  bindRoutine("EraseCor", [this] { return EraseCor(); });
  for (const auto* list : {&Greens, &Crates, &Zombies, &HeadCrabs, &Armored}) showAll(*list, false);
}

void Vehicle::onStart() {
  if (Animal) {
    anim = entity().getComponent<eng::Animator>();
    setRunning(true);
  }
  if (DriveCollider) DriveCollider->setEnabled(Drive);
  if (Drive) targetPositionFinal = laneTarget(CheckPoint);
  if (!manager)
    if (eng::Entity* tagged = runtime().findWithTag("Manager")) manager = tagged->getComponent<Manager>();
  // Crates are loaded before infect(), because the fruit and frog infections pick from
  // Crates_Activated. A scenario has already shown its own cargo, so the random placing is
  // skipped.
  if (!Crates.empty()) loadCrates();
  if (!itsscenario) infect(infected_type);
}

// The lower bound of 1 means a vehicle with crate slots loads at least one. An empty reference is
// pushed as well, which is why randomLoadedCrate() checks the entry it picks.
void Vehicle::loadCrates() {
  CratesNum = random().range(1, static_cast<int>(Crates.size()) + 1);
  for (int i = 0; i < CratesNum; ++i) {
    eng::Ref<eng::Entity> crate = takeRandom(Crates, random());
    if (crate) crate->setActive(true);
    Crates_Activated.push_back(crate);
  }
}

void Vehicle::infect(Infected kind) {
  switch (kind) {
    case Infected::Green:
      showRandom(Greens);
      break;
    case Infected::Zombie:
      showRandom(Zombies);
      break;
    case Infected::HeadCrab:
      showRandom(HeadCrabs);
      break;
    case Infected::InfectedFruit:
      if (CrashCrate* c = randomLoadedCrate()) c->InfectedCrate();
      break;
    case Infected::Frogs:
      if (CrashCrate* c = randomLoadedCrate()) c->Froged();
      break;
    case Infected::None:
      break;
  }
}

void Vehicle::showRandom(const std::vector<eng::Ref<eng::Entity>>& places) {
  if (const eng::Ref<eng::Entity>* e = pickRandom(places, random()); e && *e) (*e)->setActive(true);
}

CrashCrate* Vehicle::randomLoadedCrate() {
  const eng::Ref<eng::Entity>* e = pickRandom(Crates_Activated, random());
  return e && *e ? (*e)->getComponent<CrashCrate>() : nullptr;
}

// num is the position in scenariouslist, not the entry's index field. An out-of-range number
// changes nothing, so the cargo stays random. It must run before onStart(), which reads
// itsscenario and infected_type.
void Vehicle::Scenario(int num) {
  if (num < 0 || num >= static_cast<int>(scenariouslist.size())) return;
  showAll(scenariouslist[num].object_to_enable, true);
  itsscenario = true;
  infected_type = scenariouslist[num].inf_type;
}

// Passing false does not hide plates that are already shown.
void Vehicle::ArmorEnable(bool activate) {
  if (activate) showAll(Armored, true);
}

// drive() goes first because it updates velocity, which the spin, the sound and checkvelocity then
// read.
void Vehicle::onUpdate() {
  if (Drive) drive();
  spinParts();
  if (!Animal) engineNoise();
  checkvelocity = velocity.x;
}

void Vehicle::drive() {
  const float dt = time().deltaTime();
  if (dt <= 0) return;
  const eng::Vec3 pos = transform().position();
  transform().setPosition(eng::smoothDamp(pos, targetPositionFinal, velocity, smoothTime, dt, maxSpeed));
  // This holds on every frame spent within 0.2 of the target, so Arive() and AtSafeZone() guard
  // themselves against repeats. A vehicle meant for the crane triggers neither.
  if (glm::distance(transform().position(), targetPositionFinal) >= kArriveDistance || toerase) return;
  if (hasbeenchecked)
    AtSafeZone();
  else
    Arive();
}

// The sign of velocity.x sets the direction of turn. At 10 units per second and a 0.02 s frame, a
// wheel turns -14 degrees and a fan -140.
void Vehicle::spinParts() {
  const float dt = time().deltaTime();
  for (const auto& w : Wheels)
    if (w) w->transform().rotate({dt * velocity.x * kWheelTurn, 0, 0});
  for (const auto& f : Fans)
    if (f) f->transform().rotate({0, 0, dt * velocity.x * kFanTurn});
}

void Vehicle::engineNoise() {
  const float speed = std::abs(velocity.x);
  // With the default pitches and a maxSpeed of 10, a speed of 5 gives 0.8 + 0.5 * 0.8 = 1.2.
  if (engineSound) engineSound->pitch = minPitch + std::clamp(speed / maxSpeed, 0.f, 1.f) * (MaxPitch - minPitch);
  if (SkidSound) SkidSound->mute = speed <= kSkidSpeed;
}

// Without a point the vehicle's own x is used, still shifted by Xoffset. A point at x 12 with an
// offset of -1.5 gives 11.5.
eng::Vec3 Vehicle::laneTarget(const eng::Ref<eng::Entity>& point) const {
  const eng::Vec3 own = transform().position();
  const float x = point ? point->transform().position().x : own.x;
  return {x + Xoffset, own.y, own.z};
}

void Vehicle::setRunning(bool on) {
  if (anim) anim->setBool("isRunning", on);
}

void Vehicle::Arive() {
  if (arrived) return;
  arrived = true;
  if (auto* body = entity().getComponent<eng::BoxCollider>()) body->setEnabled(false);
  if (Animal) setRunning(false);
  if (manager) manager->CanOpenTab = true;
}

// The flag and the new target must change together: with the old target, the next update would
// take the inspection point for the clear point and end the vehicle there. The scene is freed now,
// but the verdict waits for AtSafeZone().
void Vehicle::CarNOTInfected() {
  BeforeFinish();
  hasbeenchecked = true;
  if (manager) {
    manager->VehicleOnScene = false;
    manager->CheckEnd();
  }
  if (Animal) setRunning(true);
  targetPositionFinal = laneTarget(ClearPoint);
}

void Vehicle::AtSafeZone() {
  if (atsafe) return;
  atsafe = true;
  // A vehicle that passed no gate zone has no flag to reset; it still reports.
  if (lasttrigger)
    if (auto* zone = lasttrigger->getComponent<GateZoneLink>()) zone->triggered = false;
  // The second argument tells the outcomes apart: false for a vehicle let through, true from
  // FinDestroy().
  if (manager) manager->Verdict_Vehicle(infected_type, false);
  entity().destroy();
}

void Vehicle::CarInfected() {
  BeforeFinish();
  // Set before the routine starts, because Drive stays on until the hand-over and drive() would
  // otherwise report an arrival meanwhile.
  toerase = true;
  hasbeenchecked = true;
  if (manager) manager->CanOpenTab = false;
  startRoutine(EraseCor());
}

// Starts the crane and the driver's removal at once, then waits kCraneHandOver seconds before
// attaching the vehicle. Without a Crane component to supply CraneRoot, the vehicle stops but is
// not attached.
eng::Routine Vehicle::EraseCor() {
  if (!Crane) Crane = runtime().findWithTag("Crane");
  if (eng::Entity* craneEntity = Crane.get()) {
    if (auto* crane = craneEntity->getComponent<gw::Crane>()) {
      CraneRoot = crane->CraneRoot;
      crane->Vehicle = &entity();
      crane->startRoutine("StartWork");
    }
    if (auto* lift = craneEntity->getComponent<eng::ClipAnimation>()) lift->play();
  }
  if (DriverObj)
    if (auto* d = DriverObj->getComponent<Driver>()) d->toDestroy();
  co_await eng::WaitSeconds{kCraneHandOver};
  // Driving ends before the reparenting, so drive() no longer writes a position that would work
  // against the crane's movement.
  Drive = false;
  if (CraneRoot) entity().setParent(CraneRoot.get(), true);
}

void Vehicle::BeforeFinish() {
  entity().setLayerRecursive(kJudgedLayer);
  for (const auto& e : CreatedObjects)
    if (e) e->destroy();
}

void Vehicle::FinDestroy() {
  if (manager) manager->Verdict_Vehicle(infected_type, true);
}

// Draws r below the total and takes the first row whose running sum exceeds it. Weights 5, 3 and 2
// total 10; r = 6 passes the first sum, 5, and stops at the second, 8. Negative weights count as
// zero in both loops, which keeps the sums consistent.
std::string Vehicle::GetWeightedRandomItem() {
  int total = 0;
  for (const WeightedItem& row : items) total += std::max(0, row.weight);
  if (total <= 0) return {};
  const int r = random().range(0, total);
  std::string picked;
  int running = 0;
  for (const WeightedItem& row : items) {
    running += std::max(0, row.weight);
    // The strict comparison keeps a row of weight zero from being picked, even when r is 0.
    if (running > r) {
      picked = row.itemName;
      break;
    }
  }
  if (picked == "green")
    infect(Infected::Green);
  else if (picked == "zombie")
    infect(Infected::Zombie);
  else if (picked == "infected")
    infect(Infected::InfectedFruit);
  else if (picked == "frog")
    infect(Infected::Frogs);
  return picked;
}

}  // namespace gw
