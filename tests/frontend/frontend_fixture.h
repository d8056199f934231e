// A runtime for the front-end tests: content from the source tree, an in-memory or file-backed
// preference store, the log captured, frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "tests/test_dir.h"

namespace fronttest {

namespace fs = std::filesystem;
inline constexpr float kFrame = 1.f / 60.f;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FrontendTest : public ::testing::Test {
 protected:
  TestDir dir{"gw_front_"};  // before the runtime: it outlives the runtime's last write
  eng::Runtime rt;

  void SetUp() override {
    eng::log().startCapture();
    prepare(rt, dir / "prefs.json");
  }
  // A headless, seeded runtime on the content of the source tree and this preference file.
  static void prepare(eng::Runtime& r, const fs::path& prefs) {
    r.setHeadless(true);
    r.random().seed(5);
    r.setContentDir(GW_CONTENT_DIR);
    r.layers().loadJson(readFile(fs::path(GW_CONTENT_DIR) / "layers.json"), "layers.json");
    r.setPrefs(std::make_unique<eng::Prefs>(prefs));
  }
  void TearDown() override { eng::log().stopCapture(); }
  // Runs frames for seconds of game time.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.frame(kFrame);
  }
};

}  // namespace fronttest
