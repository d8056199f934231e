// Files named on the command line: read only when they are regular files of a bounded size, and
// written only where a regular file is or may be made, so a pipe no one feeds, a device or a folder
// never hangs a run or takes its output.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Reads the whole of a regular file of at most maxBytes into text; false with error set otherwise
// (a missing or unreadable file, a folder, a pipe, a device, one that is too long).
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

// Reads a regular file of at most maxBytes and hands its text to parser.parse(text, error); a parse
// error is prefixed with the path.
template <class Parser>
bool loadRegularFile(const std::string& path, size_t maxBytes, Parser& parser, std::string& error) {
  std::string text;
  if (!readRegularFile(path, maxBytes, text, error)) return false;
  if (!parser.parse(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// Why a file the run would write cannot go to path ("" when it can): path must be a regular file
// that may be written or a new name in a folder that exists and may be written.
std::string outputProblem(const std::string& path);

}  // namespace eng
