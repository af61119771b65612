#pragma once

#include <string>

namespace desktop {

// What one run of the desktop player does; the flags fill it in.
struct DesktopOptions {
  std::string contentFolder = "content";
  std::string scene;      // empty: the build's first scene
  std::string prefsPath;  // SQLite preference file; empty or ":memory:" keeps them in memory
  int width = 1280, height = 720;  // window points
  bool fullscreen = false;
  bool mobile = false;
  int frames = 0;              // 0: until the window closes; otherwise run this many frames and exit
  std::string screenshotPath;  // with `frames`: the last frame as a PNG
  std::string scriptPath;      // a runner script played after the scene loads, before the first drawn frame
  bool printFrameTimes = false;
  bool showPanels = false;  // the developer panels from the first frame
  std::string fontPath;  // empty: the system's DejaVu Sans
  bool hotReload = true;     // changed content files build the running scene again
  std::string inspectPath;   // with the panels: the object the scene inspector selects at start
  std::string inspectEdit;   // "Class.field=VALUE": written into it after the first frame
};

}  // namespace desktop
