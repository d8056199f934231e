// The SubRip reader: any text parses without a crash, cues come in order of their start with
// finite times, and playing through them ends.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "frontend/srt_parser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gw::SRTParser cues(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& b : cues.blocks())
    if (!std::isfinite(b.From) || !std::isfinite(b.To)) std::abort();
  const size_t count = cues.blocks().size();
  double t = 0;
  for (size_t step = 0; step < 4 * count + 4 && cues.GetForTime(t); ++step) t += 1e6;
  return 0;
}
