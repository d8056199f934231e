// Timed input events read from a text file, replayed into the input frame (--input FILE).
//
// One event per line: a time in seconds of unscaled time since the start, then the event.
//   0.5  key down W          0.9  key up W         1.0  key tap E
//   1.2  mouse move 40 -10   1.3  mouse pos 960 540
//   1.4  mouse down left     1.5  mouse up left    1.6  scroll 1
//   2.0  touch down 0 100 200   2.1 touch move 0 120 200   2.2 touch up 0 120 200
//   3.0  axis Movement 0 1   3.5  axis Touchpad 0.2 0
//   4.0  stick left 0 1      4.5  stick right -0.5 0   (a game controller's sticks, -1 to 1)
//   5.0  screen 1280 720     (the drawable size, pixels)
// Blank lines and lines starting with '#' are ignored. Positions are pixels from the bottom-left corner
// of the drawable area: (0, 0) is its bottom-left pixel, y grows upward.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"

namespace eng {

class InputScript {
 public:
  struct Event {
    double time = 0;
    std::string kind;  // "key", "mouse", "scroll", "touch", "axis", "stick", "screen"
    std::string action;
    std::string name;
    Vec2 value{0};
    int id = 0;
    int line = 0;  // in the script's text, from 1
  };

  // A position off the screen (the input's screen size when the event plays) is logged as a
  // warning, at most kMaxOffScreenReports times a script; the event still plays. Recordings, whose
  // positions came from the window itself, turn this off.
  static constexpr int kMaxOffScreenReports = 3;
  bool reportOffScreen = true;

  // The longest script read (about a day of dense recorded input).
  static constexpr size_t kMaxBytes = 16u << 20;

  // Parses text; on a bad line returns false and sets error to "line N: what is wrong".
  bool parse(std::string_view text, std::string& error);
  // Reads and parses a regular file of at most kMaxBytes; anything else is refused with error set.
  bool load(const std::string& path, std::string& error);
  // Applies every event due by time t (seconds of unscaled time).
  void feed(Input& input, double t);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<Event>& events() const { return events_; }

 private:
  void apply(Input& input, const Event& e);
  void checkOnScreen(const Input& input, const Event& e);

  std::vector<Event> events_;
  size_t next_ = 0;
  std::vector<Key> tapped_;  // keys to release on the next feed
  int offScreenReports_ = 0;
};

}  // namespace eng
