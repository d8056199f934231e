// Sets up a runtime from the command line and runs it.
#pragma once

#include "app/options.h"

namespace app {

// The product as the engine shows and stores it: the window title and the folder of the user's data.
inline constexpr const char* kProductTitle = "Gatewatch";
inline constexpr const char* kDataFolder = "gatewatch";

// Runs the game; returns the process exit code (2 for a bad value found after parsing).
int run(const Options& options);

}  // namespace app
