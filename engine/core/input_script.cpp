/*
 * Turns timed text lines into events and replays them into an Input as time advances. parse builds
 * and sorts a complete event list before installing it, so a script is replaced whole or not at
 * all. feed then walks that list with the cursor next_, handing each due event to checkOnScreen
 * and then to apply. apply does not check kinds and actions again but relies on what parseEvent
 * accepted, so a new event needs a branch in both.
 */
#include "engine/core/input_script.h"

#include <algorithm>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Leaves out unchanged for an unknown name. apply counts on this when it passes the empty name of
// a move or pos event.
bool mouseButtonFromName(const std::string& name, MouseButton& out) {
  if (name == "left")
    out = MouseButton::Left;
  else if (name == "right")
    out = MouseButton::Right;
  else if (name == "middle")
    out = MouseButton::Middle;
  else
    return false;
  return true;
}

// Reads one event after its time; returns an empty string or what is wrong.
std::string parseEvent(std::istringstream& in, InputScript::Event& e) {
  in >> e.kind;
  if (e.kind == "key") {
    in >> e.action >> e.name;
    if (e.action != "down" && e.action != "up" && e.action != "tap") return "key needs down, up or tap";
    // Refusing unknown names here lets apply look the key up again without checking the result.
    if (keyFromName(e.name) == Key::None) return "unknown key \"" + e.name + "\"";
  } else if (e.kind == "mouse") {
    in >> e.action;
    if (e.action == "move" || e.action == "pos") {
      if (!(in >> e.value.x >> e.value.y)) return "mouse " + e.action + " needs two numbers";
    } else if (e.action == "down" || e.action == "up") {
      MouseButton b;
      if (!(in >> e.name) || !mouseButtonFromName(e.name, b)) return "mouse button must be left, right or middle";
    } else {
      return "mouse needs move, pos, down or up";
    }
  } else if (e.kind == "scroll") {
    if (!(in >> e.value.y)) return "scroll needs a number";
  } else if (e.kind == "touch") {
    in >> e.action;
    if (e.action != "down" && e.action != "move" && e.action != "up") return "touch needs down, move or up";
    if (!(in >> e.id >> e.value.x >> e.value.y)) return "touch needs an id and two numbers";
  } else if (e.kind == "axis") {
    if (!(in >> e.name >> e.value.x)) return "axis needs a name and a value";
    // The second number is optional: "axis Throttle 0.5" gives the value (0.5, 0).
    if (!(in >> e.value.y)) e.value.y = 0;
  } else if (e.kind == "stick") {
    in >> e.name;
    if (e.name != "left" && e.name != "right") return "stick must be left or right";
    if (!(in >> e.value.x >> e.value.y)) return "stick needs two numbers";
  } else if (e.kind == "screen") {
    if (!(in >> e.value.x >> e.value.y) || e.value.x <= 0 || e.value.y <= 0) return "screen needs a width and a height";
  } else {
    return "unknown event \"" + e.kind + "\"";
  }
  std::string rest;
  // A comment may follow the event: "1.0 key tap E # open" is accepted, while "1.0 key tap E F"
  // fails with unexpected "F".
  if (in >> rest && rest[0] != '#') return "unexpected \"" + rest + "\"";
  return {};
}
}  // namespace

bool InputScript::parse(std::string_view text, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  // Events gather in a local list, so a bad line leaves the earlier script and its replay position
  // as they were.
  std::vector<Event> events;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Counting '\r' as blank lets empty lines of a file with CRLF endings be skipped.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    Event e;
    // Skipped lines are counted too, so the number matches what a text editor shows.
    e.line = number;
    if (!(in >> e.time) || e.time < 0) {
      error = "line " + std::to_string(number) + ": must start with a time in seconds";
      return false;
    }
    if (std::string what = parseEvent(in, e); !what.empty()) {
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    }
    events.push_back(std::move(e));
  }
  // Lines may come in any time order. The sort is stable so that events at the same time keep
  // their text order, such as a mouse pos written before a mouse down at 1.0.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  events_ = std::move(events);
  // The new list plays from its beginning and gets its own allowance of off-screen warnings.
  next_ = 0;
  offScreenReports_ = 0;
  return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
  return loadRegularFile(path, kMaxBytes, *this, error);
}

void InputScript::apply(Input& input, const Event& e) {
  if (e.kind == "key") {
    const Key k = keyFromName(e.name);
    if (e.action == "up")
      input.releaseKey(k);
    else
      input.pressKey(k);
    // A tap is only pressed here; the next feed releases it, so the key stays down between the two
    // calls.
    if (e.action == "tap") tapped_.push_back(k);
  } else if (e.kind == "mouse") {
    MouseButton b = MouseButton::Left;
    mouseButtonFromName(e.name, b);
    if (e.action == "move")
      input.moveMouse(e.value);
    else if (e.action == "pos")
      input.setMousePosition(e.value);
    else if (e.action == "down")
      input.pressMouse(b);
    else
      input.releaseMouse(b);
  } else if (e.kind == "scroll") {
    input.scroll(e.value.y);
  } else if (e.kind == "touch") {
    if (e.action == "down")
      input.touchDown(e.id, e.value);
    else if (e.action == "move")
      input.touchMove(e.id, e.value);
    else
      input.touchUp(e.id, e.value);
  } else if (e.kind == "axis") {
    // The axis is set both as a pair and as a single number, which takes x alone.
    input.setAxis2(e.name, e.value);
    input.setAxis(e.name, e.value.x);
  } else if (e.kind == "stick") {
    input.setStick(e.name == "left" ? Stick::Left : Stick::Right, e.value);
  } else if (e.kind == "screen") {
    input.setScreenSize(e.value);
  }
}

void InputScript::checkOnScreen(const Input& input, const Event& e) {
  // A mouse move is a relative step, so it has no position to check.
  const bool absolute = (e.kind == "mouse" && e.action == "pos") || e.kind == "touch";
  if (!reportOffScreen || !absolute || offScreenReports_ >= kMaxOffScreenReports) return;
  const Vec2 size = input.screenSize();
  // The far edges count as on the screen: at 1280x720, x = 1280 passes and x = 1281 is reported.
  if (e.value.x >= 0 && e.value.y >= 0 && e.value.x <= size.x && e.value.y <= size.y) return;
  std::ostringstream what;
  what << "input script line " << e.line << " (" << e.time << " s): " << e.kind << " " << e.action << " at ("
       << e.value.x << ", " << e.value.y << ") is off the " << size.x << "x" << size.y
       << " screen (positions are pixels from the bottom-left corner)";
  // With a limit of 3, the third warning carries this note and the test at the top silences the
  // fourth.
  if (++offScreenReports_ == kMaxOffScreenReports) what << "; further positions off the screen are not reported";
  logWarning(what.str());
}

void InputScript::feed(Input& input, double t) {
  // Earlier taps are released before new events play, so a second tap of the same key in this call
  // is a fresh press.
  for (Key k : tapped_) input.releaseKey(k);
  tapped_.clear();
  // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 give
  // 0.9999999999999999, and an event at 1.0 still plays.
  while (next_ < events_.size() && events_[next_].time <= t + 1e-9) {
    checkOnScreen(input, events_[next_]);
    apply(input, events_[next_++]);
  }
}

}  // namespace eng
