#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"

int main(int argc, char** argv) {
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
