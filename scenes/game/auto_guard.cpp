/*
 * Plays the shift by itself by feeding key and mouse input to the engine, so that the game's own
 * handlers do the work. Play is an endless coroutine that takes one task at a time, in order of
 * priority: resume from a popup, judge the visitor, walk to a way point, open the gate. It decides
 * from the state of the manager and the UI, and checks that state again after its pauses, since
 * the game runs on meanwhile. The aiming and walking routines steer by small mouse moves,
 * corrected each frame.
 */
#include "scenes/game/auto_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "checkpoint/manager.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "player/inventory.h"
#include "player/player_controller.h"
#include "player/tool_common.h"
#include "ui/panels.h"
#include "ui/popup.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "world/trigger_player.h"

namespace gw {
namespace {

constexpr float kPitchToPixels = 1 / eng::Input::kMouseAxisScale;  // mouse pixels per unit of look axis
// Spreads a large turn over several frames instead of snapping the view round.
constexpr float kMaxTurnPixels = 60;                               // mouse pixels per frame while aiming
constexpr float kHumanAimHeight = 1.3f;                            // metres above a survivor's feet
constexpr float kVehicleAimHeight = 1.0f;                          // metres above a vehicle's origin

float degrees(float radians) { return radians * 57.29578f; }

// The caption of a button (its first label), for the log.
std::string captionOf(const eng::Selectable& b) {
  if (auto* l = b.entity().getComponentInChildren<eng::Label>()) return l->text();
  return b.entity().name();
}

}  // namespace

// Names must match exactly, in lower case; anything else gives nullopt, leaving the caller to
// report it.
std::optional<AutoGuard::Mode> AutoGuard::parseMode(std::string_view name) {
  if (name == "right") return Mode::Right;
  if (name == "wrong") return Mode::Wrong;
  if (name == "random") return Mode::Random;
  return std::nullopt;
}

AutoGuard* AutoGuard::attach(eng::Runtime& rt, Mode mode) {
  eng::Entity* tagged = rt.findWithTag("Manager");
  Manager* m = tagged ? tagged->getComponent<Manager>() : nullptr;
  UIManager* ui = tagged ? tagged->getComponent<UIManager>() : nullptr;
  // Both components must sit on the entity tagged "Manager"; if one is missing, nothing is added.
  if (!m || !ui) return nullptr;
  auto& guard = tagged->addComponent<AutoGuard>();
  guard.manager = m;
  guard.ui = ui;
  guard.mode = mode;
  return &guard;
}

// Right sends the infected to liquidation, Wrong sends the healthy there and lets the infected
// pass, and Random ignores the argument.
bool AutoGuard::liquidate(bool infected) {
  switch (mode) {
    case Mode::Right:
      return infected;
    case Mode::Wrong:
      return !infected;
    case Mode::Random:
      break;
  }
  return random().range(0, 2) == 1;
}

void AutoGuard::onEnable() { startRoutine(Play()); }

// Stopping a routine midway skips its own release calls, so whatever it may be holding is let go
// here; otherwise W or the left button could stay pressed with nobody to release it.
void AutoGuard::onDisable() {
  stopAllRoutines();
  eng::Input& in = input();
  if (in.mouseButton(eng::MouseButton::Left)) in.releaseMouse(eng::MouseButton::Left);
  std::vector<eng::Key> keys = {eng::Key::E, eng::Key::Tab, eng::Key::W, eng::Key::S};
  // Counting up from Num1 relies on the digit keys being consecutive in eng::Key, as SelectTool
  // does too.
  for (int i = 0; i < Inventory::kMaxKeyTools; ++i)
    keys.push_back(static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + i));
  for (eng::Key k : keys)
    if (in.key(k)) in.releaseKey(k);
  aimAt_.clear();
  aimTarget_ = nullptr;
}

// Gives nullopt when there is no visitor of the day's kind, which is different from false, a
// visitor who is not infected.
std::optional<bool> AutoGuard::inspectedInfected() const {
  if (manager->gameType == Manager::GameType::Human) {
    if (manager->human) return manager->human->infected_type != HumanInfected::None;
  } else if (manager->car) {
    return manager->car->infected_type != VehicleInfected::None;
  }
  return std::nullopt;
}

bool AutoGuard::resumeShown() const {
  auto* popup = entity().getComponent<Popup>();
  return popup && popup->ResumeButton && popup->ResumeButton->activeInHierarchy();
}

bool AutoGuard::mayJudge() const {
  // The last visitor judged may still stand at the post, so it is compared by identity to avoid a
  // second verdict.
  const bool fresh = manager->ChekedObject && manager->ChekedObject.get() != judged_.get();
  // inspectedInfected() is tested here for having an answer, not for the answer itself: a healthy
  // visitor yields an optional holding false, which passes.
  return manager->CanOpenTab && !manager->blockedtab && fresh && inspectedInfected() && manager->inspectedSignShown() &&
         !ui->menuopened && !ui->ShowMission;
}

bool AutoGuard::mayOpenGate() const {
  return manager->CanOpenGate && !manager->blockedgate && !manager->dayend && !ui->ShowTab && !ui->ShowMission &&
         !ui->menuopened && ui->RootInteraction && ui->RootInteraction->activeSelf();
}

// Each finished task goes back to the top, so the next choice is made from fresh state and a popup
// again comes first.
eng::Routine AutoGuard::Play() {
  for (;;) {
    co_await eng::NextFrame{};
    // The links may be unset in the first frames, as attach fills them only after adding the
    // component.
    if (!manager || !ui || !manager->isActiveAndEnabled()) continue;
    if (resumeShown()) {
      co_await Pause(kPauseMin, kPauseMax);
      // Looked up again, because the popup or its button may have gone during the pause.
      auto* popup = entity().getComponent<Popup>();
      if (popup && popup->ResumeButton)
        co_await Click(popup->ResumeButton->getComponent<eng::Selectable>(), "the popup's resume button");
      continue;
    }
    if (mayJudge()) {
      co_await Judge();
      continue;
    }
    if (eng::Entity* way = wayPointShown()) {
      co_await WalkTo(way);
      continue;
    }
    if (mayOpenGate()) {
      co_await Pause(kPauseMin, kPauseMax);
      // The pause gives the game time to change its mind, for example by ending the day or opening
      // a menu.
      if (!mayOpenGate()) continue;
      ++gatesOpened;
      co_await PressKey(eng::Key::E, "open the gate");
      // Waits for CanOpenGate to drop; without this the loop would press E again for the same
      // opening. A manager that has gone also ends the wait.
      auto gateUsed = [this] { return !manager || !manager->CanOpenGate; };
      co_await eng::WaitUntil{gateUsed};
    }
  }
}

// Counts real time, so the pause also runs out while the game's time scale is lowered.
eng::Routine AutoGuard::Pause(float min, float max) { co_await eng::WaitRealSeconds{random().range(min, max)}; }

eng::Routine AutoGuard::PressKey(eng::Key key, std::string what) {
  std::string name(eng::keyName(key));
  // "Num1" has four letters and starts with "Num", so it is logged as "1"; a name like "Tab" stays
  // as it is.
  if (name.size() == 4 && name.rfind("Num", 0) == 0) name = name.substr(3);  // the digit keys read as digits
  eng::logInfo("guard: press ", name, " (", what, ")");
  input().pressKey(key);
  // The key stays down over two frames so that components polling input get to see it before the
  // release.
  co_await eng::NextFrame{};
  co_await eng::NextFrame{};
  input().releaseKey(key);
}

eng::Routine AutoGuard::Click(eng::Ref<eng::Selectable> button, std::string what) {
  if (!button) co_return;
  eng::RectTransform* rect = button->entity().getComponent<eng::RectTransform>();
  eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) co_return;
  // The click lands on the middle of the button's rectangle, converted from canvas to screen
  // coordinates, and goes through the pointer like a player's click.
  const eng::Vec2 at = canvas->canvasToScreen(rect->canvasRect().center());
  char where[48];
  std::snprintf(where, sizeof where, "(%.0f, %.0f)", at.x, at.y);
  eng::logInfo("guard: click \"", captionOf(*button), "\" at ", where, " (", what, ")");
  input().setMousePosition(at);
  input().pressMouse(eng::MouseButton::Left);
  co_await eng::NextFrame{};
  co_await eng::NextFrame{};
  input().releaseMouse(eng::MouseButton::Left);
  // Leaves the UI one frame to handle the release before the caller goes on.
  co_await eng::NextFrame{};
}

// Names a tool only for the two infections it can show: organs by "Xray", a head crab by
// "NightVision". For others, or when the tool is not in today's display, the result is empty and
// Judge skips the tool.
std::string AutoGuard::revealingTool() const {
  std::string tool;
  if (manager->gameType == Manager::GameType::Human) {
    if (manager->human && manager->human->infected_type == HumanInfected::OrganInfected) tool = "Xray";
  } else if (manager->car) {
    if (manager->car->infected_type == VehicleInfected::HeadCrab) tool = "NightVision";
  }
  Inventory* inv = ui->inv.get();
  if (tool.empty() || !inv) return {};
  eng::Entity* e = inv->toolEntity(tool);
  return e && inv->displayIndex(*e) >= 0 ? tool : std::string{};
}

std::optional<eng::Vec3> AutoGuard::aimPoint() const {
  // A chosen target takes precedence over the visitor; its own position is used, with no height
  // added.
  if (aimTarget_) return aimTarget_->transform().position();
  eng::Entity* visitor = manager->ChekedObject.get();
  if (!visitor) return std::nullopt;
  const float up = manager->gameType == Manager::GameType::Human ? kHumanAimHeight : kVehicleAimHeight;
  return visitor->transform().position() + eng::Vec3(0, up, 0);
}

// Turns the view by feedback: each frame measures the remaining angle and moves the mouse by part
// of it, so a walking visitor is followed. It returns in the same way on success, timeout or a
// lost target, and UseTool goes on in each case.
eng::Routine AutoGuard::Aim() {
  eng::Entity* player = runtime().findWithTag("Player");
  PlayerController* pc = player ? player->getComponent<PlayerController>() : nullptr;
  eng::Camera* cam = eng::Camera::main(runtime());
  if (!pc || !cam) co_return;
  eng::logInfo("guard: turn the mouse toward the ", aimTarget_ ? aimTarget_->name() : "visitor");
  float left = kAimTimeout;
  while (left > 0) {
    const std::optional<eng::Vec3> target = aimPoint();
    if (!target || !pc->isActiveAndEnabled()) co_return;
    const eng::Vec3 dir = glm::normalize(*target - cam->transform().position());
    const eng::Vec3 fwd = player->transform().forward();
    const float yawOff = degrees(std::atan2(dir.x, dir.z) - std::atan2(fwd.x, fwd.z));
    // Wraps the difference into -180 to 180 so the turn takes the short way: 350 degrees becomes
    // -10.
    const float yaw = std::remainder(yawOff, 360.f);
    // rotationX grows downward, hence the minus. A target 30 degrees above the horizon wants -30;
    // with rotationX at 10 the pitch still to turn is -40.
    const float pitch = -degrees(std::asin(std::clamp(dir.y, -1.f, 1.f))) - pc->rotationX;
    if (std::abs(yaw) < kAimTolerance && std::abs(pitch) < kAimTolerance) co_return;
    // The lower bound keeps the divisions below from dividing by zero when lookSpeed is 0.
    const float perPixel = std::max(0.01f, pc->lookSpeed / kPitchToPixels);  // degrees per mouse pixel
    const float up = pc->invertLook ? pitch : -pitch;                        // mouse pixels upward that lower the pitch
    // At 0.1 degrees per pixel a yaw of 10 degrees asks for 100 pixels; the limit lets 60 through,
    // which turns 6 degrees, and the next frame handles the rest.
    const eng::Vec2 move{std::clamp(yaw / perPixel, -kMaxTurnPixels, kMaxTurnPixels),
                         std::clamp(up / perPixel, -kMaxTurnPixels, kMaxTurnPixels)};
    input().moveMouse(move);
    co_await eng::NextFrame{};
    left -= time().unscaledDeltaTime();
  }
}

bool AutoGuard::toolOffered(const std::string& tool) const {
  Inventory* inv = ui ? ui->inv.get() : nullptr;
  eng::Entity* e = inv ? inv->toolEntity(tool) : nullptr;
  const int index = e ? inv->displayIndex(*e) : -1;
  // The tool needs a place in the display and also a digit key to select it by.
  return index >= 0 && index < Inventory::kMaxKeyTools;
}

// A routine hands back no value here, so the outcome is left in selectedTool_. It is cleared
// first, so an early exit reads as a failure.
eng::Routine AutoGuard::SelectTool(std::string tool) {
  selectedTool_ = false;
  if (!toolOffered(tool)) co_return;
  Inventory* inv = ui->inv.get();
  eng::Entity* e = inv->toolEntity(tool);
  const int index = inv->displayIndex(*e);
  // The index alone is not enough: it can match while the tool's entity is inactive, that is, not
  // in hand.
  if (inv->currentWeaponIndex != index || !e->activeSelf()) {
    auto idle = [inv] { return !inv->Shooting && !inv->isSwitching; };
    co_await eng::WaitUntil{idle};
    // Display indices start at 0 and keys at 1, so index 2 presses Num3.
    co_await PressKey(static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + index), "select " + tool);
    auto selected = [inv, e] { return !inv->isSwitching && e->activeSelf(); };
    co_await eng::WaitUntil{selected};
  }
  selectedTool_ = true;
}

eng::Routine AutoGuard::UseTool(std::string tool) {
  co_await SelectTool(tool);
  if (!selectedTool_) co_return;
  aimAt_ = tool;
  co_await Aim();
  ++toolsUsed;
  char held[16];
  std::snprintf(held, sizeof held, "%.1f", kLookTime);
  eng::logInfo("guard: hold the left mouse button for ", held, " s (look through the ", tool, ")");
  // The button is held for the whole look because the goggles stay up only that long; letting go
  // lowers them.
  input().pressMouse(eng::MouseButton::Left);
  co_await eng::WaitRealSeconds{kLookTime};
  input().releaseMouse(eng::MouseButton::Left);
  co_await eng::NextFrame{};
  aimAt_.clear();
}

// Finds the button by its type, so layout and caption do not matter. Null when the tablet menu or
// such a button is missing.
eng::Selectable* AutoGuard::verdictButton(bool lickv) const {
  if (!ui->TabMenu) return nullptr;
  for (OnButton* b : ui->TabMenu->getComponentsInChildren<OnButton>())
    if (b->button_type == (lickv ? OnButton::ButtonType::Licvid : OnButton::ButtonType::Skip))
      return b->entity().getComponent<eng::Selectable>();
  return nullptr;
}

eng::Routine AutoGuard::Judge() {
  // Remembered so that the check after the pauses can tell whether someone else has taken the
  // visitor's place.
  eng::Ref<eng::Entity> visitor = manager->ChekedObject;
  co_await Pause(kInspectMin, kInspectMax);
  if (manager->gameType == Manager::GameType::Vehicle) co_await SearchVehicle();
  const std::string tool = revealingTool();
  if (!tool.empty()) co_await UseTool(tool);
  co_await Pause(kPauseMin, kPauseMax);
  if (!mayJudge() || manager->ChekedObject.get() != visitor.get()) co_return;
  if (!ui->TabOpened) {
    co_await PressKey(eng::Key::Tab, "open the tablet");
    float wait = kPanelTimeout;
    while (!ui->TabOpened && wait > 0) {
      co_await eng::NextFrame{};
      wait -= time().unscaledDeltaTime();
    }
    // Gives up without marking the visitor as judged, so Play will try again.
    if (!ui->TabOpened) co_return;
  }
  co_await Pause(kPauseMin, kPauseMax);
  bool lickv = liquidate(*inspectedInfected());
  eng::Selectable* button = verdictButton(lickv);
  // On the guided days only one button works at a time: a person who finds theirs dead takes the
  // one that works, or the shift would never go on.
  if (button && !button->interactable()) {
    eng::Selectable* other = verdictButton(!lickv);
    if (other && other->interactable()) {
      eng::logInfo("guard: the \"", captionOf(*button), "\" button does not work now; taking the other one");
      button = other;
      lickv = !lickv;
    }
  }
  if (!button) co_return;
  // From here on mayJudge refuses this visitor, for as long as it remains the checked object.
  judged_ = visitor;
  ++verdictsGiven;
  co_await Click(button, lickv ? "send to liquidation" : "let through");
}

}  // namespace gw

namespace gw {

// Searches on one call in ten, since it goes through all the triggers: after a search the counter
// is 9, the next nine calls return null, and the tenth finds 0 and searches again.
eng::Entity* AutoGuard::wayPointShown() {
  constexpr int kWayLookFrames = 10;
  if (wayLookIn_-- > 0) return nullptr;
  wayLookIn_ = kWayLookFrames - 1;
  for (TriggerPlayer* t : runtime().findComponents<TriggerPlayer>())
    if (t->isActiveAndEnabled() && !t->fired() && (t->RunMan || t->AtWork || t->AtWork2 || t->MeetSimon))
      return &t->entity();
  return nullptr;
}

eng::Routine AutoGuard::WalkTo(eng::Ref<eng::Entity> way) {
  if (!way || !runtime().findSystem<eng::NavSystem>()) co_return;
  eng::logInfo("guard: walk to ", way->name());
  float left = kWalkTimeout;
  // A position this far away makes the first steerToward see a jump of more than 2 m and plan a
  // route.
  lastStep_ = eng::Vec3(1e9f);
  // W stays down for the whole walk; only the mouse steers.
  input().pressKey(eng::Key::W);
  // Until the way point's trigger fires and removes it.
  while (way && left > 0) {
    steerToward(way->transform().position());
    co_await eng::NextFrame{};
    // Uses game time, so a paused game does not use up the time allowed for the walk.
    left -= time().deltaTime();
  }
  input().releaseKey(eng::Key::W);
  // A way point that still exists here means the time ran out before its trigger fired.
  if (way) eng::logWarning("guard: could not reach ", way->name());
}

void AutoGuard::steerToward(const eng::Vec3& goal, bool alongNavmesh) {
  eng::Entity* player = runtime().findWithTag("Player");
  auto* nav = runtime().findSystem<eng::NavSystem>();
  PlayerController* pc = player ? player->getComponent<PlayerController>() : nullptr;
  if (!nav || !pc) return;
  const eng::Vec3 at = player->transform().position();
  if (!alongNavmesh) {
    // With no route the loop below falls through to the goal itself, so the player heads straight
    // for it.
    route_.clear();
  } else if (glm::distance(at, lastStep_) > 2) {
    // The route is planned again whenever the player is put somewhere else (the shift places it at
    // the start of the day).
    route_ = nav->findPath(at, goal).corners;
    nextCorner_ = 0;
  }
  lastStep_ = at;
  eng::Vec3 to{0};
  // Passes over corners already within kCornerReach, such as one at the player's own feet. Once
  // the corners are used up the goal is the target, and the loop ends however near it is.
  for (;;) {
    const eng::Vec3 corner = nextCorner_ < route_.size() ? route_[nextCorner_] : goal;
    to = corner - at;
    // Only the heading matters, so height is dropped; a corner up a slope or stair would otherwise
    // seem farther off than it is on the ground.
    to.y = 0;
    if (glm::length(to) >= kCornerReach || nextCorner_ >= route_.size()) break;
    ++nextCorner_;
  }
  const eng::Vec3 fwd = player->transform().forward();
  const float yaw = std::remainder(degrees(std::atan2(to.x, to.z) - std::atan2(fwd.x, fwd.z)), 360.f);
  const float perPixel = std::max(0.01f, pc->lookSpeed / kPitchToPixels);
  // The vertical move is 0, so the walk leaves the pitch of the view as it was.
  input().moveMouse({std::clamp(yaw / perPixel, -kMaxTurnPixels, kMaxTurnPixels), 0});
}

}  // namespace gw
