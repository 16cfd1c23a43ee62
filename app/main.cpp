// pellway-tubes: parses the command line and hands over to the run harness.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  auto options = parseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "pellway-tubes: %s (--help lists the options)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  return runGame(*options);
}
