// The scripted guard's search of a vehicle on foot: out of the booth's side door to the vehicle at the
// inspection point, the crowbar on its armour plates, the hammer on its crates, and back to the post.
#include <algorithm>
#include <cmath>
#include <utility>

#include "checkpoint/manager.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "player/contact_tools.h"
#include "player/inventory.h"
#include "player/player_controller.h"
#include "player/tool_common.h"
#include "scenes/game/auto_guard.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "visitors/crash_crate.h"
#include "visitors/vehicle.h"

namespace gw {
namespace {

constexpr float kSpotRadii[] = {0.55f, 0.8f, 1.05f, 1.3f};  // metres from the target's foot
constexpr float kLikedRadius = 1.05f;  // metres: near enough to swing, far enough to see the target whole
constexpr int kSpotDirections = 16;
constexpr float kBodyClearance = 0.45f;  // metres kept between a standing spot and the vehicle's body
constexpr float kSwingTimeout = 2;       // seconds to wait for a swing to end
constexpr int kSwingsPerTarget = 3;
constexpr int kSpotsTried = 3;
constexpr float kStallTime = 1.5f;       // seconds without moving on that end a walk
constexpr float kStallProgress = 0.05f;  // metres that count as moving on
constexpr float kStallGiveUp = 1;        // metres short of a spot that count as not there
constexpr float kBackoffTime = 0.4f;     // seconds of stepping back when stuck
constexpr int kMaxBackoffs = 3;
constexpr float kCloseEnough = 0.6f;                 // metres short of a spot where being stopped counts as there
constexpr const char* kBoothDoor = "BoothSideDoor";  // marks in the doorway and just outside it
constexpr const char* kBoothDoorOutside = "BoothSideDoorOutside";

bool gaveWay(const eng::Entity* target) {
  if (!target || !target->activeInHierarchy()) return true;
  if (auto* crate = target->getComponent<CrashCrate>()) return !crate->wholeCrate || !crate->wholeCrate->enabled();
  return target->layer() == Vehicle::kJudgedLayer;  // a loosened plate
}

ContactTool* contactTool(Inventory* inv, const std::string& tool) {
  eng::Entity* e = inv ? inv->toolEntity(tool) : nullptr;
  return e ? e->getComponent<ContactTool>() : nullptr;
}

}  // namespace

bool AutoGuard::cratesHideForbiddenItems() const {
  auto* tab = ui && ui->TabMenu ? ui->TabMenu->getComponent<TAB>() : nullptr;
  if (!tab || !manager) return false;
  for (const TAB::Symptomps& s : tab->symptom)
    if ((s.id == "InfectedFruit" || s.id == "Frogs") && s.type == ManagerGameType::Vehicle && s.unlocked &&
        s.level <= manager->DayNum)
      return true;
  return false;
}

std::vector<eng::Ref<eng::Entity>> AutoGuard::platesOn() const {
  std::vector<eng::Ref<eng::Entity>> out;
  if (auto* car = manager ? dynamic_cast<Vehicle*>(manager->car.get()) : nullptr)
    for (const eng::Ref<eng::Entity>& plate : car->Armored)
      if (plate && plate->activeInHierarchy() && !gaveWay(plate.get())) out.push_back(plate);
  return out;
}

std::vector<eng::Ref<eng::Entity>> AutoGuard::wholeCrates() const {
  std::vector<eng::Ref<eng::Entity>> out;
  if (auto* car = manager ? dynamic_cast<Vehicle*>(manager->car.get()) : nullptr)
    for (const eng::Ref<eng::Entity>& slot : car->Crates_Activated)
      if (CrashCrate* crate = slot ? slot->getComponentInChildren<CrashCrate>() : nullptr)
        if (crate->entity().activeInHierarchy() && !gaveWay(&crate->entity())) out.emplace_back(&crate->entity());
  return out;
}

std::vector<eng::Vec3> AutoGuard::standingSpots(const eng::Entity& target, const std::string& tool) const {
  std::vector<std::pair<float, eng::Vec3>> scored;  // the walk there, and how far from the liked distance
  eng::Entity* player = runtime().findWithTag("Player");
  auto* nav = runtime().findSystem<eng::NavSystem>();
  auto* physics = runtime().findSystem<eng::PhysicsWorld>();
  eng::Camera* cam = eng::Camera::main(runtime());
  ContactTool* swing = contactTool(ui ? ui->inv.get() : nullptr, tool);
  if (!player || !nav || !physics || !cam || !swing) return {};
  const eng::Vec3 feet = player->transform().position();
  const float eyeHeight = cam->transform().position().y - feet.y;
  const eng::Vec3 aim = target.transform().position();
  // The vehicle's body box: its collider is off while it stands at the inspection point, so the
  // guard keeps out of it by itself.
  const eng::Entity* car = manager && manager->ChekedObject ? manager->ChekedObject.get() : nullptr;
  const eng::BoxCollider* body = car ? car->getComponent<eng::BoxCollider>() : nullptr;
  eng::QueryFilter filter;
  filter.layerMask = swing->layers;
  for (float r : kSpotRadii)
    for (int i = 0; i < kSpotDirections; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSpotDirections;
      const eng::Vec3 wanted{aim.x + r * std::cos(a), feet.y, aim.z + r * std::sin(a)};
      const std::optional<eng::Vec3> spot = nav->nearestPoint(wanted, 0.5f);
      if (!spot || glm::length(eng::Vec2(spot->x - wanted.x, spot->z - wanted.z)) > 0.1f) continue;
      if (body) {
        const eng::Vec3 local = car->transform().inverseTransformPoint(*spot) - body->center();
        const eng::Vec3 half = body->size() * 0.5f + eng::Vec3(kBodyClearance);
        if (std::abs(local.x) < half.x && std::abs(local.z) < half.z) continue;
      }
      const eng::Vec3 eye = *spot + eng::Vec3(0, eyeHeight, 0);
      const float d = glm::distance(eye, aim);
      if (d > kToolReach - kStrikeMargin || d < 0.2f) continue;
      const auto hit = physics->raycast(eye, (aim - eye) / d, kToolReach, filter);
      if (hit && hit->entity == &target)
        scored.emplace_back(glm::distance(*spot, feet) + 2 * std::abs(r - kLikedRadius), *spot);
    }
  std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<eng::Vec3> spots;
  for (const auto& s : scored) spots.push_back(s.second);
  return spots;
}

eng::Routine AutoGuard::WalkToSpot(eng::Vec3 spot, std::string what, bool alongNavmesh) {
  eng::Entity* player = runtime().findWithTag("Player");
  if (!player) co_return;
  auto away = [&] {
    eng::Vec3 d = spot - player->transform().position();
    return glm::length(eng::Vec2(d.x, d.z));
  };
  if (away() < kSpotReach) co_return;
  eng::logInfo("guard: walk to ", what);
  float left = kWalkTimeout;
  lastStep_ = eng::Vec3(1e9f);
  input().pressKey(eng::Key::W);
  auto* pc = player->getComponent<PlayerController>();
  eng::Vec3 last = player->transform().position();
  float stalled = 0;
  int backoffs = 0;
  // Until there, or stuck again and again (something in the way: as near as it gets).
  while (away() > kSpotReach && left > 0 && pc) {
    if (stalled >= kStallTime) {
      if (away() < kCloseEnough || ++backoffs > kMaxBackoffs) break;
      // Caught on a post or a wheel: a step back, and the route planned again from there.
      eng::logInfo("guard: step back with S (stuck on the way to ", what, ")");
      input().releaseKey(eng::Key::W);
      input().pressKey(eng::Key::S);
      co_await eng::WaitSeconds{kBackoffTime};
      input().releaseKey(eng::Key::S);
      input().pressKey(eng::Key::W);
      lastStep_ = eng::Vec3(1e9f);
      stalled = 0;
    }
    // While the player is held (a verdict's display, the menu), the guard waits with W down.
    if (pc->isActiveAndEnabled()) steerToward(spot, alongNavmesh);
    co_await eng::NextFrame{};
    left -= time().deltaTime();
    if (glm::distance(player->transform().position(), last) > kStallProgress) {
      last = player->transform().position();
      stalled = 0;
    } else if (pc->isActiveAndEnabled()) {
      stalled += time().deltaTime();
    }
  }
  input().releaseKey(eng::Key::W);
  if (away() > kStallGiveUp) eng::logWarning("guard: could not reach ", what);
}

eng::Routine AutoGuard::Strike(eng::Ref<eng::Entity> target, std::string tool, std::string what) {
  if (!target) co_return;
  const std::vector<eng::Vec3> spots = standingSpots(*target, tool);
  if (spots.empty()) {
    eng::logInfo("guard: nowhere to stand within reach of ", what, "; leaving it");
    co_return;
  }
  const std::string verb = tool == "Crowbar" ? "prise off " : "smash ";
  for (size_t s = 0; s < spots.size() && s < kSpotsTried && !gaveWay(target.get()); ++s) {
    co_await WalkToSpot(spots[s], what);
    co_await SelectTool(tool);
    ContactTool* swing = contactTool(ui ? ui->inv.get() : nullptr, tool);
    if (!selectedTool_ || !swing) co_return;
    aimTarget_ = target;
    for (int i = 0; i < kSwingsPerTarget && !gaveWay(target.get()); ++i) {
      co_await Aim();
      if (!target || entityInView(runtime(), swing->layers) != target.get()) break;  // try the next spot
      co_await Pause(kPauseMin * 0.5f, kPauseMin);
      ++strikes;
      eng::logInfo("guard: click the left mouse button (", verb, what, " with the ", tool, ")");
      input().pressMouse(eng::MouseButton::Left);
      co_await eng::NextFrame{};
      co_await eng::NextFrame{};
      input().releaseMouse(eng::MouseButton::Left);
      float wait = kSwingTimeout;
      while (wait > 0 && swing && (swing->Shooting || !swing->canshoot)) {
        co_await eng::NextFrame{};
        wait -= time().deltaTime();
      }
    }
    aimTarget_ = nullptr;
  }
  if (!gaveWay(target.get())) eng::logInfo("guard: ", what, " did not give way");
}

eng::Routine AutoGuard::BoothDoor(bool back, eng::Vec3 post) {
  eng::Entity* door = runtime().find(kBoothDoor);
  eng::Entity* outside = runtime().find(kBoothDoorOutside);
  if (!door || !outside) co_return;
  const eng::Vec3 in = door->transform().position(), out = outside->transform().position();
  if (back) {
    co_await WalkToSpot(out, "the booth's side door");
    co_await WalkToSpot(in, "the doorway", false);
    co_await WalkToSpot(post, "the post in the booth", false);
  } else {
    co_await WalkToSpot(in, "the booth's side door", false);
    co_await WalkToSpot(out, "the vehicle lane", false);
  }
}

eng::Routine AutoGuard::SearchVehicle() {
  const bool prise = toolOffered("Crowbar") && !platesOn().empty();
  const bool smash = toolOffered("Hammer") && cratesHideForbiddenItems() && !wholeCrates().empty();
  if (!prise && !smash) co_return;
  eng::Entity* player = runtime().findWithTag("Player");
  if (!player) co_return;
  const eng::Vec3 post = player->transform().position();
  eng::Ref<eng::Entity> visitor = manager->ChekedObject;
  // The booth's doorways are narrower than the navmesh lets walkers pass: the way out is walked straight.
  auto* nav = runtime().findSystem<eng::NavSystem>();
  const bool inBooth = nav && !nav->nearestPoint(post, kSpotReach);
  if (inBooth) co_await BoothDoor(false, post);
  const std::vector<eng::Ref<eng::Entity>> plates = prise ? platesOn() : std::vector<eng::Ref<eng::Entity>>{};
  for (const eng::Ref<eng::Entity>& plate : plates) co_await Strike(plate, "Crowbar", "the armour plate");
  // Crates are opened until one shows what it holds that is forbidden, as a person stops once the
  // question is settled.
  int opened = 0;
  while (smash && opened < kMaxCratesOpened && visitor && manager->ChekedObject.get() == visitor.get()) {
    const std::vector<eng::Ref<eng::Entity>> crates = wholeCrates();
    if (crates.empty()) break;
    eng::Ref<eng::Entity> crate = crates.front();
    co_await Strike(crate, "Hammer", "the crate");
    if (!gaveWay(crate.get())) break;
    ++opened;
    auto* c = crate ? crate->getComponent<CrashCrate>() : nullptr;
    if (c && (c->InfectedNum > 0 || c->frog)) break;
  }
  if (inBooth)
    co_await BoothDoor(true, post);
  else
    co_await WalkToSpot(post, "the post");
  co_await Aim();  // back at the post, facing the visitor again
}

}  // namespace gw
