// Small helpers shared by the animation tests.
#pragma once

#include <map>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

namespace animtest {

constexpr float kFrame = 1.f / 60.f;

inline void frames(eng::Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.frame(kFrame);
}

// Counts calls of the operations bound on it, and the times they came at.
class Calls : public eng::Component {
 public:
  void listen(const std::string& op) {
    bindOperation(op, [this, op] {
      ++count[op];
      last[op] = static_cast<float>(time().time());
    });
  }
  std::map<std::string, int> count;
  std::map<std::string, float> last;  // scaled seconds of the latest call
};

}  // namespace animtest
