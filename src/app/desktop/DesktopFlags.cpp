/*
 * Turns the command line into DesktopOptions with CLI11, which writes each flag's value straight
 * into the field bound to it. A field whose flag is absent keeps what the caller put there. The
 * safe area is the exception: its text is checked during the parse by a trial run of ReadInsets()
 * and stored by a second run afterwards. A parse that ends early, for help or a bad flag, comes
 * back as an exit code.
 */
#include "app/desktop/DesktopFlags.h"

#include <string>

#include <CLI/CLI.hpp>

#include "app/runner/ExitCode.h"

namespace desktop {

namespace {

// "TOP,RIGHT,BOTTOM,LEFT", each a whole number of pixels from 0 to 4096.
std::string ReadInsets(const std::string& text, DesktopOptions::Insets& insets) {
  // Returns an empty string on success, as CLI11 expects of a check, and otherwise the message to
  // print. insets is written only once all four parts have passed.
  int values[4] = {};
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    // The last part takes all the remaining text, so a fifth number is refused: "1,2,3,4,5" leaves
    // "4,5" as the last part, and its comma is no digit.
    const std::size_t end = i < 3 ? text.find(',', at) : text.size();
    if (end == std::string::npos) return "expected TOP,RIGHT,BOTTOM,LEFT in pixels, not '" + text + "'";
    const std::string part = text.substr(at, end - at);
    // The tests run in this order so that std::stoi only meets one to four digits and can neither
    // throw nor overflow. "4097" passes the first three and fails the last.
    if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(part) > 4096)
      return "expected a whole number of pixels from 0 to 4096, not '" + part + "' in '" + text + "'";
    values[i] = std::stoi(part);
    at = end + 1;
  }
  insets = {values[0], values[1], values[2], values[3]};
  return {};
}

}  // namespace

std::optional<int> ParseDesktopFlags(int argc, char** argv, DesktopOptions& options) {
  CLI::App app{"Plays the game in a window.", "checkpoint-desktop"};
  // The check applies to a folder given on the command line, not to a default already held in
  // options.
  app.add_option("--content", options.contentFolder, "Content folder")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  app.add_option("--scene", options.scene, "Scene to start with (default: the build's first scene)");
  app.add_option("--prefs", options.prefsPath, "SQLite preference file; :memory: (the default) keeps them in memory");
  app.add_option("--width", options.width, "Window width in points")
      ->capture_default_str()
      ->check(CLI::Range(64, 16384));
  app.add_option("--height", options.height, "Window height in points")
      ->capture_default_str()
      ->check(CLI::Range(64, 16384));
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen at the desktop's resolution");
  app.add_flag("--mobile", options.mobile,
               "Run as on a phone: fingers only (the mouse is one, hidden), a minimised window is in the background");
  app.add_flag("--gles", options.gles, "Draw with OpenGL ES 3.0 (default: desktop OpenGL 3.3, ES when that fails)");
  std::string insets;
  app.add_option("--safe-area", insets,
                 "Pixels a notch or system bars cover at the screen's edges: TOP,RIGHT,BOTTOM,LEFT (default 0,0,0,0)")
      ->check([](const std::string& text) {
        // A check only judges the text, so the numbers read here are thrown away.
        DesktopOptions::Insets ignored;
        return ReadInsets(text, ignored);
      });
  app.add_option("--frame-time", options.frameTime,
                 "Step the game this many seconds each frame, whatever the real time (repeatable pictures)")
      ->check(CLI::Range(0.001, 1.0));
  // The option is kept because --screenshot depends on it: without a frame count there is no last
  // frame to write.
  auto* frames = app.add_option("--frames", options.frames, "Run this many frames, then exit (default: until closed)")
                     ->check(CLI::Range(1, 1000000));
  app.add_option("--screenshot", options.screenshotPath, "Write the last frame as a PNG (needs --frames)")
      ->needs(frames);
  app.add_option("--script", options.scriptPath,
                 "Play a headless runner script after the scene loads, before the first drawn frame")
      ->check(CLI::ExistingFile);
  app.add_flag("--panels", options.showPanels, "Show the developer panels from the start (F1 or ` toggles them)");
  app.add_flag("--print-frame-times", options.printFrameTimes, "Print the frame time statistics at exit");
  // The leading ! makes this a negative flag: giving it sets hotReload to false.
  app.add_flag("!--no-hot-reload", options.hotReload, "Do not build the scene again when content files change");
  auto* inspect = app.add_option("--inspect", options.inspectPath,
                                 "Show the panels with this object (PATH from the scene root) in the scene inspector");
  app.add_option("--inspect-edit", options.inspectEdit,
                 "With --inspect: write Class.field=VALUE into the object after the first frame")
      ->needs(inspect);
  app.add_option("--font", options.fontPath, "TrueType font for labels (default: DejaVu Sans)")
      ->check(CLI::ExistingFile);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also leaves parse() by an exception for --help. exit() prints the text and returns 0
    // in that case, and CLI11's other codes are folded into one.
    return app.exit(e) == 0 ? runner::kExitOk : runner::kExitBadInput;
  }
  // The text has passed the check by now, so the result needs no look. Without the flag the
  // caller's insets stay.
  if (!insets.empty()) ReadInsets(insets, options.safeArea);
  return std::nullopt;
}

}  // namespace desktop
