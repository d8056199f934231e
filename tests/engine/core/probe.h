// A component that records its lifecycle callbacks, for the core tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace coretest {

struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
  int count(const std::string& s) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of exact matches, with repeats
    // counted.
    for (const auto& l : lines) n += l == s;
    return n;
  }
};

class Probe : public eng::Component {
 public:
  Probe(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
  void onCreate() override { j_.add(name_ + ".create"); }
  void onEnable() override { j_.add(name_ + ".enable"); }
  void onStart() override { j_.add(name_ + ".start"); }
  void onUpdate() override { j_.add(name_ + ".update"); }
  void onDisable() override { j_.add(name_ + ".disable"); }
  void onDestroy() override { j_.add(name_ + ".destroy"); }

 private:
  // Held by reference, so the journal must outlive the probe: onDestroy still writes to it while
  // the runtime tears down.
  Journal& j_;
  std::string name_;
};

// Runs n headless frames.
inline void frames(eng::Runtime& rt, int n) {
  // Simulated seconds are n / 60, whatever the wall clock says; 30 frames stand for half a second.
  for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
}

}  // namespace coretest
