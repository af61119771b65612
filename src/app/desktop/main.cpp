// checkpoint-desktop: the game in a window. Flags in, then DesktopGame.
#include <exception>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopOptions.h"
#include "app/runner/ExitCode.h"

int main(int argc, char** argv) {
  desktop::DesktopOptions options;

  CLI::App app{"Plays the game in a window.", "checkpoint-desktop"};
  app.add_option("--content", options.contentFolder, "Content folder")->capture_default_str()->check(CLI::ExistingDirectory);
  app.add_option("--scene", options.scene, "Scene to start with (default: the build's first scene)");
  app.add_option("--prefs", options.prefsPath, "SQLite preference file; :memory: (the default) keeps them in memory");
  app.add_option("--width", options.width, "Window width in points")->capture_default_str()->check(CLI::Range(64, 16384));
  app.add_option("--height", options.height, "Window height in points")->capture_default_str()->check(CLI::Range(64, 16384));
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen at the desktop's resolution");
  app.add_flag("--mobile", options.mobile, "Run as on a phone or tablet");
  auto* frames = app.add_option("--frames", options.frames, "Run this many frames, then exit (default: until closed)")
                     ->check(CLI::Range(1, 1000000));
  app.add_option("--screenshot", options.screenshotPath, "Write the last frame as a PNG (needs --frames)")->needs(frames);
  app.add_option("--script", options.scriptPath,
                 "Play a headless runner script after the scene loads, before the first drawn frame")
      ->check(CLI::ExistingFile);
  app.add_flag("--panels", options.showPanels, "Show the developer panels from the start (F1 or ` toggles them)");
  app.add_flag("--print-frame-times", options.printFrameTimes, "Print the frame time statistics at exit");
  app.add_flag("!--no-hot-reload", options.hotReload, "Do not build the scene again when content files change");
  auto* inspect = app.add_option("--inspect", options.inspectPath,
                                 "Show the panels with this object (PATH from the scene root) in the scene inspector");
  app.add_option("--inspect-edit", options.inspectEdit,
                 "With --inspect: write Class.field=VALUE into the object after the first frame")
      ->needs(inspect);
  app.add_option("--font", options.fontPath, "TrueType font for labels (default: DejaVu Sans)")->check(CLI::ExistingFile);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? runner::kExitOk : runner::kExitBadInput;
  }

  try {
    desktop::DesktopGame game(options, std::cout, std::cerr);
    return game.Run();
  } catch (const std::exception& e) {
    std::cerr << "checkpoint-desktop: internal error: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "checkpoint-desktop: internal error" << std::endl;
  }
  return runner::kExitFailed;
}
