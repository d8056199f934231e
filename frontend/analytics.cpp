/*
 * Appends usage events as JSON lines to a file beside the preferences file. The scene listener and
 * the session start feed record(), which checks the preference, vets the path, trims an oversized
 * file and then writes one line. Start-up is split in two: initialize() stores a callback, and
 * update() runs it on a later frame.
 */
#include "frontend/analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace gw {

Analytics::Analytics(eng::Runtime& runtime) : runtime_(runtime) {
  runtime.addSceneListener([this](const std::string& from, const std::string& to) {
    if (!collecting_) return;
    // Reloading "Game" from itself marks the end of a day; the scene_load event below is still
    // recorded as well.
    if (from == "Game" && to == "Game")
      record("day_end", ",\"next_day\":" + std::to_string(runtime_.prefs().getInt("DayNum")));
    record("scene_load", ",\"scene\":" + nlohmann::json(to).dump());
  });
}

bool Analytics::enabled() const { return runtime_.prefs().getInt("Analytics", 1) != 0; }

void Analytics::initialize(std::function<void()> done) {
  if (initialized_) {
    if (done) done();
    return;
  }
  pending_ = std::move(done);
  // The callback waits for a higher frame number, so it never runs inside the first initialize()
  // call.
  askedFrame_ = runtime_.time().frameCount();
}

void Analytics::update(float) {
  if (!pending_ || runtime_.time().frameCount() <= askedFrame_) return;
  initialized_ = true;
  // Moved out and cleared before the call, so the callback may call initialize() again without
  // disturbing the one running.
  auto done = std::move(pending_);
  pending_ = nullptr;
  done();
}

void Analytics::startDataCollection() {
  // Starts at most once. While the preference is off, collecting_ stays false, so a later call can
  // still start it.
  if (collecting_ || !enabled()) return;
  collecting_ = true;
  record("session_start", ",\"day\":" + std::to_string(runtime_.prefs().getInt("DayNum")) +
                              ",\"mission\":" + std::to_string(runtime_.prefs().getInt("Mission")));
}

std::filesystem::path Analytics::file() const {
  const auto& prefsFile = runtime_.prefs().file();
  // Preferences without a file mean there is nowhere to write, and record() then drops the event.
  if (prefsFile.empty()) return {};
  return prefsFile.parent_path() / kFileName;
}

namespace {

// A file grown past kMaxBytes keeps its newest whole lines, half the limit's worth, so years of
// sessions never fill the disk.
void keepNewest(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) <= Analytics::kMaxBytes || ec) return;
  std::string text, error;
  if (!eng::readRegularFile(path.string(), 2 * Analytics::kMaxBytes, text, error)) {
    std::filesystem::remove(path, ec);  // too long even to trim: start again
    return;
  }
  // With a limit of 1000 and a text of 1200, this starts at 700; the search then moves to the next
  // newline, so no partial line is kept.
  size_t from = text.size() - Analytics::kMaxBytes / 2;
  from = text.find('\n', from);
  const auto tmp = std::filesystem::path(path.string() + ".tmp");
  std::ofstream(tmp, std::ios::trunc) << (from == std::string::npos ? "" : text.substr(from + 1));
  // The temporary stream has closed by now, so the rename puts a finished file in place of the old
  // one.
  std::filesystem::rename(tmp, path, ec);
}

}  // namespace

void Analytics::record(const std::string& event, const std::string& fields) {
  // Checked for every event, so turning the preference off takes effect in mid-session.
  if (!enabled()) return;
  const auto path = file();
  if (path.empty()) return;
  // Only a regular file (or none yet) is appended to: a pipe in its place would hang the game.
  if (const std::string problem = eng::outputProblem(path.string()); !problem.empty()) {
    if (!writeFailed_) eng::logWarning("analytics: ", path.string(), " ", problem, "; events are not kept");
    // The flag only limits the warning to one; later events still try to write.
    writeFailed_ = true;
    return;
  }
  keepNewest(path);
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::ofstream out(path, std::ios::app);
  // fields must be empty or start with a comma and already be valid JSON, as it is inserted
  // unchanged.
  out << "{\"event\":\"" << event << "\",\"time\":" << now << fields << "}\n";
  if (!out && !writeFailed_) {
    writeFailed_ = true;
    eng::logWarning("analytics: cannot write ", path.string(), "; events are not kept");
  }
}

}  // namespace gw
