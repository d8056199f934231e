/*
 * Builds each message into one line and sends it to standard error, an open file and a capture
 * list, each of which can be on or off. The capture list is what countLine and contains search.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace eng {

Log::~Log() { closeFile(); }

void Log::write(LogLevel level, std::string_view message) {
  std::string line;
  if (level == LogLevel::Warning) line = "warning: ";
  if (level == LogLevel::Error) line = "error: ";
  line += message;
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushing each line hands it to the system at once, so it survives a crash of the program.
    std::fflush(file_);
  }
  // The line is moved away here, so this has to stay the last use.
  if (capturing_) captured_.push_back(std::move(line));
}

bool Log::openFile(const std::filesystem::path& path) {
  closeFile();
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

void Log::closeFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void Log::startCapture() {
  // A new capture drops the previous one, whereas stopCapture leaves its lines readable.
  captured_.clear();
  capturing_ = true;
}

void Log::stopCapture() { capturing_ = false; }

int Log::countLine(std::string_view line) const {
  return static_cast<int>(std::count(captured_.begin(), captured_.end(), line));
}

bool Log::contains(std::string_view text) const {
  return std::any_of(captured_.begin(), captured_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace eng

namespace eng {
Log& log() {
  static Log instance;
  return instance;
}
}  // namespace eng
