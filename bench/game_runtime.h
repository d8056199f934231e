// The runtime of a "Game"-scene benchmark, set up as the game sets itself up: the content folder, the
// layer table, a fixed seed, every scene registered, preferences in a temporary file of the
// benchmark's own (removed before and after) with the day to play, and the scene loaded.
//
//   bench::GameRuntime game("tools", 4, 5);
//   eng::Runtime& rt = game.runtime();
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/core.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"

namespace bench {

// A file path that is removed when it is taken and again when it goes.
class TempFile {
 public:
  explicit TempFile(std::filesystem::path path) : path_(std::move(path)) { drop(); }
  ~TempFile() { drop(); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  void drop() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  std::filesystem::path path_;
};

class GameRuntime {
 public:
  // name tells the benchmark's preferences file apart.
  GameRuntime(const std::string& name, int day, uint64_t seed)
      : prefs_(std::filesystem::temp_directory_path() / ("gw_" + name + "_bench_prefs.json")) {
    rt_.random().seed(seed);
    rt_.setContentDir(GW_CONTENT_DIR);
    std::ifstream in(std::filesystem::path(GW_CONTENT_DIR) / "layers.json");
    std::stringstream text;
    text << in.rdbuf();
    rt_.layers().loadJson(text.str(), "layers.json");
    rt_.setPrefs(std::make_unique<eng::Prefs>(prefs_.path()));
    rt_.prefs().setInt("DayNum", day);
    scenes::registerAll(rt_);
    rt_.loadSceneNow(scenes::kGameScene);
  }
  eng::Runtime& runtime() { return rt_; }

 private:
  TempFile prefs_;  // declared first: removed after the runtime has written it for the last time
  eng::Runtime rt_;
};

}  // namespace bench
