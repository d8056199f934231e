// The world the story changes, seen from the player's side of it: the meeting with Simon that lets
// the second day end, and the final choice that fades to the end screens and back to the main menu.
// The base's doors with valves, the levers, the pool and the UFO join this component with the
// missions that drive them.
#pragma once

#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gw {

class Character;
class DayStartEnd;

class MissionObject : public eng::Component {
 public:
  static constexpr int kFirstMeetLine = 0;     // the dialogue line of the meeting with Simon
  static constexpr float kFirstMeetTalk = 33;  // seconds from the meeting to the end of the talk
  static constexpr int kEndScreenTime = 25;    // seconds the first end screen stays
  static constexpr const char* kEndScene = "Menu";

  eng::Ref<eng::Entity> BlackScreen;  // animation controller with the trigger "In"
  // End screens: 0 after choosing Simon, 1 after choosing the captain, then 2, 3 and 4 for both.
  std::vector<eng::Ref<eng::Entity>> AllCanvasObject;
  eng::Ref<Character> character;
  eng::Ref<DayStartEnd> dayend;  // its talkedsimon lets the second day end
  eng::Ref<DialogLink> dialog;   // the voiced lines; the one on this entity when unset

  int timer = 0;  // seconds the first end screen stays, set when it shows

  // The player has reached Simon: his line plays and, when the talk is over, the day may end.
  void FirstMeet();
  // The final choice: 1 Simon, any other number the captain. Fades out to the end screens.
  void GameEnd(int num);

  eng::Routine WaitFirst();
  eng::Routine StartEnd(int num);

 private:
  void showScreen(size_t index, bool on);
};

}  // namespace gw
