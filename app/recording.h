// --record and --replay: what a recording keeps besides the input (the scene, the seed and the
// preferences the run started from), and the headless loop that plays one back.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "engine/core/core.h"

namespace app {

// Header entries of a recording of a run of scene that starts now.
std::vector<std::pair<std::string, std::string>> recordingHeader(const Options& o, eng::Runtime& rt,
                                                                 const std::string& scene);
// Puts the runtime where the recorded run started (seed, preferences) and names its scene; false
// (error set) when the header is unusable.
bool applyRecordingHeader(const eng::InputReplay& replay, eng::Runtime& rt, std::string& scene, std::string& error);
// Plays the recorded frames with their steps until they run out or stop() holds.
void runReplay(eng::Runtime& rt, eng::InputReplay& replay, const std::function<bool()>& stop);
// One log line that two runs can be compared by: frames, game time, the score and the day.
void logFinalState(eng::Runtime& rt, const char* what);

}  // namespace app
