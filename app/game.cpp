#include "app/game.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <variant>

#include "app/recording.h"
#include "app/refusal_screen.h"
#include "app/stop_signals.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/core/files.h"
#include "engine/platform/platform.h"
#include "frontend/pref_keys.h"
#include "frontend/render_scale.h"
#include "player/mobile.h"
#include "scenes/game/auto_guard.h"
#include "scenes/scenes.h"

namespace app {

namespace {

std::string contentDir() {
  if (const char* dir = std::getenv("GATEWATCH_CONTENT"); dir && *dir) return dir;
  return GW_CONTENT_DIR;
}

// Applies the --set entries, checked when the command line was read.
void applySets(const Options& o, eng::Prefs& prefs) {
  for (const auto& [key, text] : o.sets) {
    std::string why;
    const auto value = prefValue(key, text, why);
    if (!value) continue;  // parseOptions refused it already
    if (const int* i = std::get_if<int>(&*value))
      prefs.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&*value))
      prefs.setFloat(key, *f);
    else
      prefs.setString(key, std::get<std::string>(*value));
  }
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

// Why the files the run would write cannot be written: each must be a regular file or a new name,
// and none may be another's, the preference file or a file the run reads (a recording written over
// the progress it started from would lose it). "" when all can be.
std::string outputsProblem(const Options& o, const std::filesystem::path& prefsFile, bool ownStore) {
  auto same = [](const std::string& a, const std::filesystem::path& b) {
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
  };
  const std::pair<const char*, const std::string*> outputs[] = {{"--log", &o.logFile},
                                                                {"--record", &o.recordFile},
                                                                {"--frame-times", &o.frameTimes},
                                                                {"--audio-capture", &o.audioCapture},
                                                                {"--screenshot", &o.screenshot}};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    const auto& [flag, path] = outputs[i];
    if (path->empty()) continue;
    if (const std::string why = eng::outputProblem(*path); !why.empty())
      return std::string(flag) + ": " + *path + " " + why;
    for (size_t k = 0; k < i; ++k)
      if (!outputs[k].second->empty() && same(*path, *outputs[k].second))
        return std::string(flag) + ": " + *path + " is also the file of " + outputs[k].first;
    if (ownStore && same(*path, prefsFile)) return std::string(flag) + ": " + *path + " is the preference file";
    for (const auto& [in, input] : {std::pair{"--input", &o.inputFile}, std::pair{"--replay", &o.replayFile}})
      if (!input->empty() && same(*path, *input)) return std::string(flag) + ": " + *path + " is the file of " + in;
  }
  return "";
}

}  // namespace

int run(const Options& o) {
  // The whole command line is checked before anything is written, so a refused one saves nothing.
  const bool replaying = !o.replayFile.empty();
  const bool ownStore = !(replaying && o.prefsFile.empty());  // a replay leaves the player's progress alone
  const std::filesystem::path prefsFile =
      o.prefsFile.empty() ? eng::Prefs::defaultPath(kDataFolder) : std::filesystem::path(o.prefsFile);
  if (const std::string why = outputsProblem(o, prefsFile, ownStore); !why.empty()) {
    std::cerr << why << "\n";
    return 2;
  }
  if (!o.logFile.empty() && !eng::log().openFile(o.logFile)) {
    std::cerr << "--log: cannot write " << o.logFile << "\n";
    return 2;
  }
  if (const std::string why = ownStore ? eng::Prefs::unusable(prefsFile) : ""; !why.empty()) {
    std::cerr << "--prefs: " << prefsFile.string() << " " << why << "\n";
    return 2;
  }
  catchStopSignals();
  eng::Runtime rt;
  rt.setContentDir(contentDir());
  std::string error;
  eng::InputReplay replay;
  if (replaying && !replay.load(o.replayFile, error)) {
    std::cerr << "--replay: " << error << "\n";
    return 2;
  }
  if (o.seed) rt.random().seed(*o.seed);
  // Checked against the runtime's own in-memory store; the entries are applied to the real one below.
  std::string recordedScene;
  if (replaying && !applyRecordingHeader(replay, rt, recordedScene, error)) {
    std::cerr << "--replay: " << o.replayFile << ": " << error << "\n";
    return 2;
  }
  loadLayers(rt);
  gw::applyRenderScale(rt);
  rt.system<gw::MobileRequest>().requested = o.mobile;
  scenes::registerAll(rt);
  const std::string scene = replaying ? recordedScene : o.scene.empty() ? defaultScene(rt) : o.scene;
  if (!rt.hasScene(scene)) {
    std::cerr << "--scene: unknown scene \"" << scene << "\"; known:";
    for (const auto& n : rt.sceneNames()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }
  eng::InputScript script;
  if (!o.inputFile.empty() && !script.load(o.inputFile, error)) {
    std::cerr << "--input: " << error << "\n";
    return 2;
  }

  std::unique_ptr<eng::Window> window;
  if (!o.headless && !replaying) window = openWindow(o);  // recordings play back headless
  rt.setHeadless(!window);
  if (!o.audioCapture.empty() && !rt.system<eng::AudioSystem>().startCapture(o.audioCapture)) {
    std::cerr << "--audio-capture: cannot write " << o.audioCapture << "\n";
    return 2;
  }
  auto store = ownStore ? std::make_unique<eng::Prefs>(prefsFile) : std::make_unique<eng::Prefs>();
  applySets(o, *store);
  if (replaying) store->parse(replay.header("prefs", "{}"));  // readable: checked above
  rt.setPrefs(std::move(store));
  if (!o.inputFile.empty()) {
    // A script written against a window misses its targets on the headless screen unless it says
    // the window's size: say which screen its positions land on.
    const auto& events = script.events();
    const bool sized = std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == "screen"; });
    if (!window && !sized) {
      const eng::Vec2 size = rt.input().screenSize();
      eng::logInfo("--input: positions land on the headless ", size.x, "x", size.y,
                   " screen, from its bottom-left corner; a \"screen W H\" event sets another size");
    }
    rt.addFrameHook([&] { script.feed(rt.input(), rt.time().unscaledTime()); });
  }
  eng::InputRecorder recorder;
  if (!o.recordFile.empty()) {
    if (!recorder.open(o.recordFile, recordingHeader(o, rt, scene))) {
      std::cerr << "--record: cannot write " << o.recordFile << "\n";
      rt.prefs().discardChanges();  // the run never started: the --set entries are not saved
      return 2;
    }
    recorder.attach(rt);
  }

  int dayEnds = 0;
  rt.addSceneListener([&](const std::string& from, const std::string& to) {
    if (from == "Game" && to == "Game") ++dayEnds;
  });
  // The scripted guard joins every shift, including each day's reload of "Game".
  if (const auto mode = gw::AutoGuard::parseMode(o.autoplay))
    rt.addSceneListener([&rt, mode](const std::string&, const std::string&) { gw::AutoGuard::attach(rt, *mode); });
  eng::FrameTimeLog frameTimes;
  if (!o.frameTimes.empty()) {
    if (!frameTimes.open(o.frameTimes, error)) {
      std::cerr << "--frame-times: " << error << "\n";
      rt.prefs().discardChanges();  // the run never started: the --set entries are not saved
      return 2;
    }
    if (!window) eng::logWarning("--frame-times: a headless run presents no frames; the file stays empty");
  }
  // A refused scene is shown to a windowed player; every run that hits one ends with an error.
  std::string refused;
  rt.addSceneListener([&](const std::string&, const std::string& to) {
    if (rt.sceneError().empty()) return;
    refused = "scene \"" + to + "\" refused: " + rt.sceneError();
    if (window) showRefusal(rt, rt.sceneError());
  });
  rt.loadSceneNow(scene);

  const auto stop = [&] {
    if (stopSignal()) return true;
    // Nothing plays on in a refused scene: only a windowed run keeps its message up, until its
    // frame or time limit or the player closes the window.
    if (!refused.empty() && (!window || o.days)) return true;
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
  if (!refused.empty()) {
    std::cerr << "gatewatch: " << refused << "\n";
    status = 1;
  }
  if (const int signo = stopSignal()) {
    eng::logInfo("stopped by signal ", signo, "; the preferences are written on the way out");
    status = 128 + signo;  // as a shell reports a run ended by that signal
  }
  return status;
}

}  // namespace app
