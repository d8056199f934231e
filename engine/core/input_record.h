// Recorded play: every input event of a run together with each frame's time step, written as text
// (--record FILE), and played back frame by frame with the recorded steps (--replay FILE), so a
// session replays exactly.
//
//   # input recording
//   version 1
//   scene Game                 header lines: "name value", read back by header()
//   frame 0.0166667            a frame of this many real seconds; the events below come before it
//   key down W
//   mouse move 3.5 -1
//   frame 0.0171204
//
// Event lines use the --input syntax without the time (see input_script.h).
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace eng {

class Runtime;

class InputRecorder : public InputSink {
 public:
  static constexpr int kVersion = 1;

  ~InputRecorder() override;
  // Starts a recording at path with the header entries (name and value; names have no spaces).
  // False when the file cannot be written.
  bool open(const std::string& path, const std::vector<std::pair<std::string, std::string>>& header);
  // Hears the runtime's input from now on.
  void attach(Runtime& runtime);
  // Writes what is pending and stops listening.
  void close();
  bool ok() const { return out_.good(); }

  void inputEvent(const std::string& line) override { pending_.push_back(line); }
  void frameBegins() override;

 private:
  Runtime* runtime_ = nullptr;
  std::ofstream out_;
  std::vector<std::string> pending_;
};

class InputReplay {
 public:
  struct Frame {
    float step = 0;      // real seconds
    std::string events;  // --input script text, every event at time 0
  };

  // Reads a recording; on a fault returns false and sets error to "line N: what is wrong".
  bool parse(const std::string& text, std::string& error);
  // Reads a regular file of at most kMaxBytes (a pipe, a folder or a device is refused).
  bool load(const std::string& path, std::string& error);
  static constexpr size_t kMaxBytes = 256u << 20;
  // A header value, or fallback.
  std::string header(const std::string& name, const std::string& fallback = {}) const;
  const std::vector<Frame>& frames() const { return frames_; }
  bool finished() const { return next_ >= frames_.size(); }
  // Injects the next frame's events and returns its step; nothing once the recording is over.
  std::optional<float> next(Input& input);

 private:
  std::map<std::string, std::string> header_;
  std::vector<Frame> frames_;
  size_t next_ = 0;
};

}  // namespace eng
