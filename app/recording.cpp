/*
 * Carries a run's starting state into a recording and back. recordingHeader writes it as name and
 * text pairs and applyRecordingHeader looks entries up by the same names, so a renamed key must
 * change in both. It has to run before runReplay, which supplies only input and frame steps.
 */
#include "app/recording.h"

#include <algorithm>
#include <charconv>

namespace app {

std::vector<std::pair<std::string, std::string>> recordingHeader(const Options& o, eng::Runtime& rt,
                                                                 const std::string& scene) {
  std::vector<std::pair<std::string, std::string>> h;
  h.emplace_back("scene", scene);
  // Without a seed the entry is left out, and the reader then leaves the generator as it is.
  if (o.seed) h.emplace_back("seed", std::to_string(*o.seed));
  h.emplace_back("mobile", o.mobile ? "1" : "0");
  std::string prefs = rt.prefs().serialize();
  std::replace(prefs.begin(), prefs.end(), '\n', ' ');
  h.emplace_back("prefs", prefs);
  return h;
}

bool applyRecordingHeader(const eng::InputReplay& replay, eng::Runtime& rt, std::string& scene, std::string& error) {
  scene = replay.header("scene");
  if (scene.empty()) {
    error = "the recording names no scene";
    return false;
  }
  if (const std::string seed = replay.header("seed"); !seed.empty()) {
    uint64_t n = 0;
    auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), n);
    if (ec != std::errc() || end != seed.data() + seed.size()) {
      error = "the recording's seed \"" + seed + "\" is not a number";
      return false;
    }
    rt.random().seed(n);
  }
  // A recording without preferences is read as an empty set. The seed has already been applied if
  // this fails, so the caller must give up the run.
  if (!rt.prefs().parse(replay.header("prefs", "{}"))) {
    error = "the recording's preferences are not readable";
    return false;
  }
  return true;
}

void runReplay(eng::Runtime& rt, eng::InputReplay& replay, const std::function<bool()>& stop) {
  // An empty stop function means no extra limit. Both conditions are tested before next(), so no
  // recorded frame is taken and then dropped.
  while (!rt.quitRequested() && !(stop && stop())) {
    const auto step = replay.next(rt.input());
    if (!step) break;
    // The recorded step drives the frame, not the clock.
    rt.frame(*step);
  }
}

void logFinalState(eng::Runtime& rt, const char* what) {
  std::string player = "no player";
  if (const eng::Entity* p = rt.findWithTag("Player")) {
    const eng::Vec3 at = p->transform().position();
    player =
        "player at (" + eng::exactNumber(at.x) + ", " + eng::exactNumber(at.y) + ", " + eng::exactNumber(at.z) + ")";
  }
  eng::logInfo(what, ": ", rt.time().frameCount(), " frames, ", rt.time().time(), " s of game time, scene \"",
               rt.sceneName(), "\", ", player, ", preferences ", rt.prefs().serialize());
}

}  // namespace app
