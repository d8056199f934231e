// Renders the Sandbox through the real game under a virtual display and checks the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/screenshot.h"
#include "tests/test_dir.h"

#ifdef GW_GAME_BINARY

namespace {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

float luminance(const std::vector<uint8_t>& px, int w, int x, int y) {
  const uint8_t* p = &px[(size_t(y) * w + x) * 4];
  return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.f;
}

}  // namespace

TEST(Smoke, SandboxRendersALitNightFrame) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const TestDir dir("gw_render_smoke_");
  const auto png = dir / "sandbox.png";
  // Leak checking stays off in the child: the GL driver and D-Bus keep allocations past exit in
  // sanitizer builds, outside the game's code (the headless tests check the game's own memory).
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" ") +
                          GW_GAME_BINARY + " --scene Sandbox --frames 20 --seed 1 --prefs " +
                          (dir / "prefs.json").string() + " --screenshot " + png.string() + " > " +
                          (dir / "log.txt").string() + " 2>&1";
  // xvfb-run -a can lose the race for a display number to another run starting at the same moment.
  int status = std::system(cmd.c_str());
  for (int retry = 0; retry < 2 && status != 0 && readAll(dir / "log.txt").find("Xvfb failed") != std::string::npos;
       ++retry)
    status = std::system(cmd.c_str());
  ASSERT_EQ(status, 0) << readAll(dir / "log.txt");
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(eng::readPng(png.string(), w, h, px));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);

  // Not blank: a night frame is mostly dark, with lit areas and text that stand out from it. Other
  // modules' demonstrations may fade the whole frame, so brightness is judged against the mean.
  std::vector<float> lum(size_t(w) * h);
  float sum = 0, brightest = 0, darkest = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float l = lum[size_t(y) * w + x] = luminance(px, w, x, y);
      sum += l;
      brightest = std::max(brightest, l);
      darkest = std::min(darkest, l);
    }
  const float mean = sum / float(w * h);
  const auto standOut = std::count_if(lum.begin(), lum.end(), [&](float l) { return l > mean + 0.25f; });
  EXPECT_GT(mean, 0.02f) << "something is lit";
  EXPECT_LT(mean, 0.5f) << "it is night";
  EXPECT_GT(brightest - darkest, 0.4f) << "lamps or captions stand out";
  EXPECT_GT(standOut, 2000) << "more than a few bright pixels";
}

#endif
