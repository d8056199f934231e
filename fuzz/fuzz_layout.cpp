// The checkpoint layout reader: refuses or accepts, never crashes, and what it accepts is in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "scenes/game/layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const scenes::LayoutLoad load = scenes::parseLayout(std::string(reinterpret_cast<const char*>(data), size));
  if (!load.ok()) return 0;
  const scenes::Layout& l = load.layout;
  if (!(l.groundSize.x > 0 && l.groundSize.y > 0) || l.treelineCount < 0 || l.treelineCount > 1000) std::abort();
  for (const auto& [name, p] : l.points)
    if (!std::isfinite(p.pos.x) || !std::isfinite(p.pos.y) || !std::isfinite(p.pos.z)) std::abort();
  return 0;
}
