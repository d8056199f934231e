// The --input script reader, and replaying what it accepted.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/input_script.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::InputScript script;
  std::string error;
  // A refused script is a normal result; just accepted ones are replayed.
  if (!script.parse(std::string_view(reinterpret_cast<const char*>(data), size), error)) return 0;
  eng::Input input;
  // Eight frames at most, times 0 to 7/60 seconds, so a long script cannot hold up the run.
  for (int frame = 0; frame < 8 && !script.finished(); ++frame) {
    input.beginFrame(1.f / 60);
    script.feed(input, frame / 60.0);
  }
  return 0;
}
