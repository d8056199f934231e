// The world and mission layout readers: refuse or accept, never crash, and every place they accept
// lies within the checkpoint's level with its sizes in range. The first byte picks the reader.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "scenes/game/mission_layout.h"
#include "scenes/game/world_layout.h"

namespace {

// Filled once by LLVMFuzzerInitialize before the first input runs, then only read, by both readers
// and by the checks.
scenes::LevelBox gLevel;

void inLevel(const eng::Vec3& p) {
  // The test is negated so that NaN aborts too: it compares false with both bounds. A point
  // exactly on a bound passes.
  for (int i = 0; i < 3; ++i)
    if (!(p[i] >= gLevel.lo[i] && p[i] <= gLevel.hi[i])) std::abort();
}

void positive(const eng::Vec3& s) {
  // Zero aborts and 50 passes; NaN aborts here as well.
  for (int i = 0; i < 3; ++i)
    if (!(s[i] > 0 && s[i] <= 50)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  const scenes::LayoutLoad shipped = scenes::loadLayout(GW_CONTENT_DIR);
  // Without the shipped layout there would be no level to check against, so the run stops here.
  if (!shipped.ok()) std::abort();
  gLevel = scenes::levelBox(shipped.layout);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no byte to pick a reader with, and size - 1 would wrap around.
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Only the lowest bit counts: 3 picks the mission reader, 2 the world reader.
  if (data[0] & 1) {
    const scenes::MissionLayoutLoad load = scenes::parseMissionLayout(text, gLevel);
    if (!load.ok()) return 0;
    inLevel(load.layout.simon);
    inLevel(load.layout.meetSimon);
    inLevel(load.layout.lantern);
    if (!std::isfinite(load.layout.simonYaw)) std::abort();
    return 0;
  }
  const scenes::WorldLayoutLoad load = scenes::parseWorldLayout(text, gLevel);
  if (!load.ok()) return 0;
  const scenes::WorldLayout& l = load.layout;
  for (const auto* gate : {&l.yardGate}) inLevel(gate->hingeA);
  for (const auto& g : l.gates) {
    inLevel(g.hingeA);
    inLevel(g.hingeB);
    // A swing may be zero or negative as long as it is finite; the height must be above zero.
    if (!(g.height > 0) || !std::isfinite(g.swing)) std::abort();
    for (const auto& z : g.zones) {
      inLevel(z.pos);
      positive(z.size);
    }
  }
  for (const auto& d : l.slidingDoors) {
    inLevel(d.pos);
    positive(d.size);
    if (!std::isfinite(d.distance)) std::abort();
  }
  for (const auto& t : l.targets) inLevel(t);
  if (l.navArrows.size() != 2) std::abort();
  return 0;
}
