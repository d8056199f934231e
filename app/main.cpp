#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Blocks of 128 KiB and more (sound takes, speech lines, images) always get pages of their own,
  // which go back to the system when freed. By default the allocator raises that size to the
  // largest block freed so far (up to 32 MiB), after which such blocks are carved out of the heap
  // and what they leave when freed stays resident between the scene loads that trim it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = app::parseOptions(args, error);
  if (!options) {
    std::cerr << "gatewatch: " << error << "\n" << app::usage();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage();
    return 0;
  }
  return app::run(*options);
}
