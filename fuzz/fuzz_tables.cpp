// The layer-name table and the physics settings (collision pairs and gravity).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/collision_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::Layers layers;
  // Both readers get the same bytes, and the result is ignored here: the collision table is tried
  // with whatever layers came out.
  layers.loadJson(text, "layers.json");
  eng::CollisionTable table;
  if (table.loadJson(text, "physics.json", layers)) {
    const eng::Vec3 g = table.gravity();
    // Written as a negated comparison so that NaN, which fails every ordering test, aborts as
    // well.
    for (float v : {g.x, g.y, g.z})
      if (!(std::fabs(v) <= eng::CollisionTable::kMaxGravity)) std::abort();
  }
  return 0;
}
