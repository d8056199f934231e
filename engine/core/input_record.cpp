/*
 * Writes a run's input as text and feeds it back one frame at a time. The recorder is the sink of
 * the runtime's Input: it holds event lines until a frame begins, then writes the frame's step
 * followed by those lines. The replay checks the whole text in parse(), and each next() call
 * injects one frame's events and returns its step. Injected events show only after
 * Input::beginFrame(), so next() has to come before it.
 */
#include "engine/core/input_record.h"

#include <sstream>

#include "engine/core/files.h"
#include "engine/core/input_script.h"
#include "engine/core/runtime.h"

namespace eng {

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::string& path, const std::vector<std::pair<std::string, std::string>>& header) {
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  out_ << "# input recording\nversion " << kVersion << "\n";
  for (const auto& [name, value] : header) out_ << name << " " << value << "\n";
  out_.flush();
  return out_.good();
}

// The runtime must stay alive until close() or the destructor, which both reach through this
// pointer to remove the sink.
void InputRecorder::attach(Runtime& runtime) {
  runtime_ = &runtime;
  runtime.input().setSink(this);
}

void InputRecorder::frameBegins() {
  if (!runtime_ || !out_.is_open()) return;
  out_ << "frame " << exactNumber(runtime_->time().realDeltaTime()) << "\n";
  // Events arrive ahead of the frame line they are listed under, so they wait in pending_ until it
  // is written.
  for (const std::string& line : pending_) out_ << line << "\n";
  pending_.clear();
}

// Clears the sink so that Input does not keep a pointer to a recorder that is gone. A second call
// changes nothing, so the destructor may follow an explicit close().
void InputRecorder::close() {
  if (runtime_) runtime_->input().setSink(nullptr);
  runtime_ = nullptr;
  if (out_.is_open()) out_.close();
}

// Lines before the first frame are headers; after it, every line that is not a frame, blank or a
// comment is an event. On a fault, what was read so far stays in header_ and frames_.
bool InputReplay::parse(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  header_.clear();
  frames_.clear();
  next_ = 0;
  bool versioned = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    std::string word;
    in >> word;
    const auto fault = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    if (word == "frame") {
      Frame f;
      if (!(in >> f.step) || f.step < 0) return fault("frame needs a time step in seconds");
      frames_.push_back(std::move(f));
    } else if (!frames_.empty()) {
      // Checked now, so a broken line is reported before anything plays.
      InputScript check;
      // The script parser wants a time first, hence the "0 ". Its message is cut after the first
      // colon and space, because fault() adds the line number within the recording.
      if (std::string why; !check.parse("0 " + line, why)) return fault(why.substr(why.find(':') + 2));
      frames_.back().events += "0 " + line + "\n";
    } else {
      std::string value;
      // Takes the rest of the line, so a value may contain spaces. A repeated name keeps the last
      // value.
      std::getline(in >> std::ws, value);
      if (word == "version") {
        if (value != std::to_string(InputRecorder::kVersion)) return fault("unknown version \"" + value + "\"");
        versioned = true;
      }
      header_[word] = value;
    }
  }
  if (!versioned) {
    error = "not an input recording (no version line)";
    return false;
  }
  return true;
}

bool InputReplay::load(const std::string& path, std::string& error) {
  return loadRegularFile(path, kMaxBytes, *this, error);
}

std::string InputReplay::header(const std::string& name, const std::string& fallback) const {
  auto it = header_.find(name);
  return it == header_.end() ? fallback : it->second;
}

std::optional<float> InputReplay::next(Input& input) {
  if (finished()) return std::nullopt;
  const Frame& f = frames_[next_++];
  if (!f.events.empty()) {
    InputScript script;
    script.reportOffScreen = false;
    std::string error;
    script.parse(f.events, error);  // checked when the recording was read
    // All events carry time 0, so feeding at 0 makes the whole frame's input due at once.
    script.feed(input, 0);
  }
  return f.step;
}

}  // namespace eng
