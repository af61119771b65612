// checkpoint-desktop: the game in a window. Flags in, then DesktopGame.
#include <exception>
#include <iostream>

#include "app/desktop/DesktopFlags.h"
#include "app/desktop/DesktopGame.h"
#include "app/runner/ExitCode.h"

int main(int argc, char** argv) {
  desktop::DesktopOptions options;
  if (std::optional<int> code = desktop::ParseDesktopFlags(argc, argv, options)) return *code;
  return desktop::RunDesktopGame(options, std::cout, std::cerr);
}
