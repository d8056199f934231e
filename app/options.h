// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/prefs.h"

namespace app {

struct Options {
  bool headless = false;
  bool mobile = false;
  std::string scene;                                      // empty: the default scene
  std::string prefsFile;                                  // empty: the per-user file
  std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order
  std::optional<uint64_t> seed;
  std::optional<int64_t> frames;
  std::optional<double> seconds;  // of game time
  std::optional<int> days;        // day ends (reloads of "Game")
  std::string inputFile;
  std::string autoplay;  // "right", "wrong", "random" or empty
  std::string audioCapture;
  std::string screenshot;
  std::optional<int64_t> screenshotFrame;
  std::string logFile;
  std::string frameTimes;  // one line per presented frame; empty: none
  std::string recordFile;  // --record: every input event and frame step of the run
  std::string replayFile;  // --replay: a recording played back headless
  bool help = false;
};

// Parses argv; on a bad flag or value returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The typed value of a --set entry, by the preference table; nothing (and why says what the key
// needs) when the key is unknown or the text is not a valid value for it.
std::optional<eng::Prefs::Value> prefValue(const std::string& key, const std::string& text, std::string& why);

// The usage text printed by --help and after an error.
const char* usage();

}  // namespace app
