#include "app/game.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/recording.h"
#include "scenes/game/auto_guard.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "frontend/pref_keys.h"
#include "frontend/render_scale.h"
#include "scenes/scenes.h"

namespace app {

namespace {

std::string contentDir() {
  if (const char* dir = std::getenv("GATEWATCH_CONTENT"); dir && *dir) return dir;
  return GW_CONTENT_DIR;
}

// Applies the --set entries with the types of the preference table; false on a bad one.
bool applySets(const Options& o, eng::Prefs& prefs, std::string& error) {
  for (const auto& [key, value] : o.sets) {
    const auto type = gw::prefType(key);
    if (!type) {
      error = "--set: unknown preference \"" + key + "\"";
      return false;
    }
    try {
      size_t used = 0;
      if (*type == gw::PrefType::Int) {
        const int v = std::stoi(value, &used);
        if (used != value.size()) throw std::invalid_argument(value);
        prefs.setInt(key, v);
      } else if (*type == gw::PrefType::Float) {
        const float v = std::stof(value, &used);
        if (used != value.size()) throw std::invalid_argument(value);
        prefs.setFloat(key, v);
      } else {
        prefs.setString(key, value);
      }
    } catch (const std::exception&) {
      error = "--set: \"" + value + "\" is not a valid value for " + key;
      return false;
    }
  }
  return true;
}

void loadLayers(eng::Runtime& rt) {
  const std::string path = rt.contentDir() + "/layers.json";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  if (!in || !rt.layers().loadJson(text.str(), path)) eng::logError("layer names not loaded from ", path);
}

// The game window, or null (with one log line) when there is no display to open it on.
std::unique_ptr<eng::Window> openWindow(const Options& o) {
  eng::WindowConfig config;
  config.title = kProductTitle;
  config.touchFromMouse = o.mobile;
  std::string error;
  auto window = eng::Window::open(config, error);
  if (!window) eng::logInfo("no display available (", error, "); running headless");
  return window;
}

std::string defaultScene(const eng::Runtime& rt) {
  for (const char* name : {"Menu", "Game", "Sandbox"})
    if (rt.hasScene(name)) return name;
  return {};
}

}  // namespace

int run(const Options& o) {
  if (!o.logFile.empty() && !eng::log().openFile(o.logFile)) {
    std::cerr << "--log: cannot write " << o.logFile << "\n";
    return 2;
  }
  eng::Runtime rt;
  rt.setContentDir(contentDir());
  const bool replaying = !o.replayFile.empty();
  std::string error;
  eng::InputReplay replay;
  if (replaying && !replay.load(o.replayFile, error)) {
    std::cerr << "--replay: " << error << "\n";
    return 2;
  }
  std::unique_ptr<eng::Window> window;
  if (!o.headless && !replaying) window = openWindow(o);  // recordings play back headless
  rt.setHeadless(!window);
  if (o.seed) rt.random().seed(*o.seed);
  if (replaying && o.prefsFile.empty())
    rt.setPrefs(std::make_unique<eng::Prefs>());  // a replay leaves the player's own progress alone
  else
    rt.setPrefs(std::make_unique<eng::Prefs>(o.prefsFile.empty() ? eng::Prefs::defaultPath(kDataFolder)
                                                                 : std::filesystem::path(o.prefsFile)));
  if (!applySets(o, rt.prefs(), error)) {
    std::cerr << error << "\n";
    return 2;
  }
  std::string recordedScene;
  if (replaying && !applyRecordingHeader(replay, rt, recordedScene, error)) {
    std::cerr << "--replay: " << o.replayFile << ": " << error << "\n";
    return 2;
  }
  loadLayers(rt);
  gw::applyRenderScale(rt);
  scenes::registerAll(rt);

  const std::string scene = replaying ? recordedScene : o.scene.empty() ? defaultScene(rt) : o.scene;
  if (!rt.hasScene(scene)) {
    std::cerr << "--scene: unknown scene \"" << scene << "\"; known:";
    for (const auto& n : rt.sceneNames()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }

  eng::InputScript script;
  if (!o.inputFile.empty()) {
    if (!script.load(o.inputFile, error)) {
      std::cerr << "--input: " << error << "\n";
      return 2;
    }
    rt.addFrameHook([&] { script.feed(rt.input(), rt.time().unscaledTime()); });
  }

  int dayEnds = 0;
  rt.addSceneListener([&](const std::string& from, const std::string& to) {
    if (from == "Game" && to == "Game") ++dayEnds;
  });
  // The scripted guard joins every shift, including each day's reload of "Game".
  if (const auto mode = gw::AutoGuard::parseMode(o.autoplay))
    rt.addSceneListener([&rt, mode](const std::string&, const std::string&) { gw::AutoGuard::attach(rt, *mode); });
  if (!o.audioCapture.empty() && !rt.system<eng::AudioSystem>().startCapture(o.audioCapture)) {
    std::cerr << "--audio-capture: cannot write " << o.audioCapture << "\n";
    return 2;
  }
  eng::FrameTimeLog frameTimes;
  if (!o.frameTimes.empty()) {
    if (!frameTimes.open(o.frameTimes, error)) {
      std::cerr << "--frame-times: " << error << "\n";
      return 2;
    }
    if (!window) eng::logWarning("--frame-times: a headless run presents no frames; the file stays empty");
  }
  eng::InputRecorder recorder;
  if (!o.recordFile.empty()) {
    if (!recorder.open(o.recordFile, recordingHeader(o, rt, scene))) {
      std::cerr << "--record: cannot write " << o.recordFile << "\n";
      return 2;
    }
    recorder.attach(rt);
  }
  rt.loadSceneNow(scene);

  const auto stop = [&] {
    if (o.frames) return rt.time().frameCount() >= *o.frames;
    if (o.seconds) return rt.time().time() >= *o.seconds - 1e-9;
    if (o.days) return dayEnds >= *o.days;
    return false;
  };
  int status = 0;
  if (replaying) {
    runReplay(rt, replay, stop);
  } else if (window) {
    eng::WindowedRun run{o.screenshot, o.screenshotFrame, &frameTimes};
    run.frameClock = !o.recordFile.empty();
    run.frameTimes = &frameTimes;
    if (!eng::runWindowed(rt, *window, stop, run)) status = 1;
  } else {
    if (!o.screenshot.empty()) eng::logWarning("--screenshot: a headless run draws no frames; no picture written");
    eng::runHeadless(rt, stop);
  }
  if (auto* audio = rt.findSystem<eng::AudioSystem>()) audio->stopCapture();
  if (!o.recordFile.empty()) {
    recorder.close();
    logFinalState(rt, "recorded run");
  }
  if (replaying) logFinalState(rt, "replayed run");
  return status;
}

}  // namespace app
