// The preference file: whatever parses must serialise to a text that parses to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Prefs first;
  if (!first.parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string saved = first.serialize();
  eng::Prefs again;
  if (!again.parse(saved)) std::abort();  // a file that loaded must load again after saving
  if (again.serialize() != saved || again.entries() != first.entries()) std::abort();
  return 0;
}
