// The tablet's symptom table and the tool table: refuse or accept, never crash or hang; every
// accepted symptom has its icon painted. The first byte picks the reader.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "player/tool_table.h"
#include "ui/symptom_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    static const std::vector<std::string> known = {"Scanner", "Xray", "Crowbar", "Hammer", "Med", "NightVision"};
    const gw::ToolTableLoad load = gw::parseToolTable(text, known);
    if (!load.ok()) return 0;
    for (const auto& r : load.rows)
      if (r.level < 1) std::abort();
    return 0;
  }
  const gw::SymptomTableLoad load = gw::parseSymptomTable(text);
  if (!load.ok()) return 0;
  for (const auto& s : load.symptoms)
    if (!s.icon || s.level < 1) std::abort();
  return 0;
}
