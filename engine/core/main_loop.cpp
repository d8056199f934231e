/*
 * Steps the runtime by fixed frames; with an empty stop, only a quit request ends the loop.
 */
#include "engine/core/main_loop.h"

#include "engine/core/runtime.h"

namespace eng {

void runHeadless(Runtime& runtime, const std::function<bool()>& stop) {
  while (!runtime.quitRequested() && !(stop && stop())) runtime.frame(kHeadlessFrame);
}

}  // namespace eng
