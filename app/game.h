// Sets up a runtime from the command line and runs it.
#pragma once

#include "app/options.h"

namespace app {

// Runs the game; returns the process exit code (2 for a bad value found after parsing).
int run(const Options& options);

}  // namespace app
