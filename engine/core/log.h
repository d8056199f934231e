// The log: plain lines to standard error and to an optional file, with capture for tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  ~Log();

  // Writes one line; info lines appear exactly as given, others carry a "warning: "/"error: " prefix.
  void write(LogLevel level, std::string_view message);
  // Also appends every line to this file; returns false if it cannot be opened.
  bool openFile(const std::filesystem::path& path);
  void closeFile();
  // Turns the standard-error echo on or off (tests keep it on; benchmarks switch it off).
  void setEcho(bool on) { echo_ = on; }

  // Capture keeps every line written from now on, for tests to read.
  void startCapture();
  void stopCapture();
  const std::vector<std::string>& captured() const { return captured_; }
  // Number of captured lines equal to line (exact match).
  int countLine(std::string_view line) const;
  // Whether any captured line contains text.
  bool contains(std::string_view text) const;

 private:
  bool echo_ = true;
  bool capturing_ = false;
  std::FILE* file_ = nullptr;
  std::vector<std::string> captured_;
};

// The process log (part of the one runtime context).
Log& log();

// Joins the arguments as text, as an ostream would print them.
template <class... Args>
std::string cat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args>
void logInfo(const Args&... args) {
  log().write(LogLevel::Info, cat(args...));
}
template <class... Args>
void logWarning(const Args&... args) {
  log().write(LogLevel::Warning, cat(args...));
}
template <class... Args>
void logError(const Args&... args) {
  log().write(LogLevel::Error, cat(args...));
}

}  // namespace eng
