// A runtime with frame-stepping helpers: the base of the survivor and vehicle fixtures.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"

namespace visitorstest {

inline constexpr float kFrame = 1.f / 60.f;

class RuntimeFixture : public ::testing::Test {
 protected:
  eng::Runtime rt;

  void run(float seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  // Runs frames until done holds; false if it does not within seconds.
  bool runUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      rt.frame(kFrame);
    }
    return done();
  }
};

}  // namespace visitorstest
