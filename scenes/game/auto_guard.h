// The scripted guard (--autoplay): plays a shift through the real keys, mouse and buttons, as a person
// would. It presses E to open the gate, waits until the visitor has greeted and shown its symptom,
// selects and uses the tool that reveals the visitor's infection when today offers one (a number key,
// then the left mouse button with the camera turned toward the visitor by mouse motion), presses Tab
// and clicks the verdict button at its place on the screen, through the event system. A vehicle is
// searched on foot first: the guard walks out of the booth's side door (W and the mouse, along the
// navmesh), prises its armour plates off with the crowbar, smashes its crates with the hammer on days
// whose forbidden items hide in crates, and walks back to its post. It also clicks the resume button
// of the start-of-day popup. The verdict is by the visitor's infection
// (Right), against it (Wrong) or by a seeded coin (Random). Every action is one "guard: ..." log line,
// and every action waits a short, human-like pause (real seconds, so the paused popup is no obstacle).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/selectable.h"

namespace gw {

class Manager;
class UIManager;
class Popup;
class TAB;
class Inventory;
class PlayerController;

class AutoGuard : public eng::Component {
 public:
  enum class Mode { Right, Wrong, Random };

  static constexpr float kPauseMin = 0.6f;      // seconds before an action, at least
  static constexpr float kPauseMax = 1.5f;      // seconds before an action, at most
  static constexpr float kInspectMin = 1.0f;    // seconds of looking after the sign has shown, at least
  static constexpr float kInspectMax = 2.0f;    // seconds of looking after the sign has shown, at most
  static constexpr float kLookTime = 2.5f;      // seconds a viewing tool is held to the eyes
  static constexpr float kAimTolerance = 2;     // degrees off the target that count as aimed
  static constexpr float kAimTimeout = 3;       // seconds of turning before giving up on aiming
  static constexpr float kPanelTimeout = 2;     // seconds to wait for a panel to react to a key or click
  static constexpr float kCornerReach = 0.5f;   // metres from a path corner that count as there
  static constexpr float kWalkTimeout = 90;     // seconds of walking before giving up on a way point
  static constexpr float kSpotReach = 0.3f;     // metres from a standing spot that count as there
  static constexpr float kStrikeMargin = 0.3f;  // metres kept inside the tools' reach when choosing a spot
  static constexpr int kMaxCratesOpened = 3;    // crates smashed on one vehicle at most

  // The mode named on the command line ("right", "wrong", "random"), or nothing.
  static std::optional<Mode> parseMode(std::string_view name);
  // Adds a guard of mode to the scene's shift manager (the entity tagged "Manager", which carries the
  // game interface); null without one.
  static AutoGuard* attach(eng::Runtime& rt, Mode mode);

  eng::Ref<Manager> manager;
  eng::Ref<UIManager> ui;
  Mode mode = Mode::Right;
  int gatesOpened = 0;
  int verdictsGiven = 0;  // verdict buttons clicked
  int toolsUsed = 0;
  int strikes = 0;  // swings of the crowbar and the hammer

  // Switching the guard off stops it at once and lets go of every key and button it held.
  void onEnable() override;
  void onDisable() override;
  // The verdict of this guard for a visitor: true sends it to liquidation.
  bool liquidate(bool infected);

 private:
  eng::Routine Play();
  eng::Routine Pause(float min, float max);
  eng::Routine PressKey(eng::Key key, std::string what);
  eng::Routine Click(eng::Ref<eng::Selectable> button, std::string what);
  eng::Routine UseTool(std::string tool);
  eng::Routine Aim();
  eng::Routine Judge();
  // Walks the player to a way point of the guided days along the navmesh: turns the view toward the
  // next corner with the mouse and holds W.
  eng::Routine WalkTo(eng::Ref<eng::Entity> way);
  // One frame of that walk toward goal: plans the route again whenever the player was put somewhere
  // else, and turns the view toward the next corner with the mouse (W is held by the caller). Off
  // the navmesh (inside the booth) it heads straight for goal.
  void steerToward(const eng::Vec3& goal, bool alongNavmesh = true);

  // The search of a vehicle on foot (auto_guard_search.cpp).
  eng::Routine SearchVehicle();
  // Walks within reach of target, takes tool and swings at it until it gives way.
  eng::Routine Strike(eng::Ref<eng::Entity> target, std::string tool, std::string what);
  eng::Routine WalkToSpot(eng::Vec3 spot, std::string what, bool alongNavmesh = true);
  // Out of the booth by its side door (back = false) or in again to the post.
  eng::Routine BoothDoor(bool back, eng::Vec3 post);
  // Takes tool in hand with its number key; false when today does not offer it.
  eng::Routine SelectTool(std::string tool);
  bool toolOffered(const std::string& tool) const;
  // Places on the navmesh from where target is within tool's reach and in plain view, nearest first.
  std::vector<eng::Vec3> standingSpots(const eng::Entity& target, const std::string& tool) const;
  // The plates still on the inspected vehicle, and its whole crates.
  std::vector<eng::Ref<eng::Entity>> platesOn() const;
  std::vector<eng::Ref<eng::Entity>> wholeCrates() const;
  // Today's forbidden items include one that only a broken crate shows.
  bool cratesHideForbiddenItems() const;

  std::optional<bool> inspectedInfected() const;
  bool resumeShown() const;
  bool mayJudge() const;
  bool mayOpenGate() const;
  // The tablet's liquidation (true) or let-through button, or null.
  eng::Selectable* verdictButton(bool lickv) const;
  // A way point of the guided days or the meeting with Simon that waits for the player, or null.
  // Looked for a few times a second, as a person glances around: the search walks every entity.
  eng::Entity* wayPointShown();
  // The tool that reveals the inspected visitor's infection, when today offers it.
  std::string revealingTool() const;
  // The world point the guard looks at: the visitor, or a crate for the hammer.
  std::optional<eng::Vec3> aimPoint() const;

  eng::Ref<eng::Entity> judged_;     // the last visitor given a verdict
  std::string aimAt_;                // the tool being aimed, "" for the visitor itself
  eng::Ref<eng::Entity> aimTarget_;  // what a contact tool is aimed at
  bool selectedTool_ = false;        // the last SelectTool found its tool
  std::vector<eng::Vec3> route_;     // corners of the walk under way
  size_t nextCorner_ = 0;
  eng::Vec3 lastStep_{1e9f};
  int wayLookIn_ = 0;  // frames until the next look for a way point
};

}  // namespace gw
