#pragma once

#include <string>

namespace desktop {

// What one run of the desktop player does; the flags fill it in.
struct DesktopOptions {
  std::string contentFolder = "content";
  std::string scene;               // empty: the build's first scene
  std::string prefsPath;           // SQLite preference file; empty or ":memory:" keeps them in memory
  int width = 1280, height = 720;  // window points
  bool fullscreen = false;
  // As on a phone: Application::isMobilePlatform, the mouse hidden, fingers only (SDL turns the
  // mouse into one), a minimised window is an app in the background.
  bool mobile = false;
  bool gles = false;  // OpenGL ES 3.0 instead of desktop OpenGL 3.3 (which falls back to ES when it fails)
  // The screen's edges that a notch, rounded corners or system bars cover, in pixels of the
  // drawable; the HUD's SafeArea keeps its widgets inside the rest.
  struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
  } safeArea;
  double frameTime = 0;        // seconds each frame steps the game; 0: the real time since the last frame
  int frames = 0;              // 0: until the window closes; otherwise run this many frames and exit
  std::string screenshotPath;  // with `frames`: the last frame as a PNG
  std::string scriptPath;      // a runner script played after the scene loads, before the first drawn frame
  bool printFrameTimes = false;
  bool showPanels = false;  // the developer panels from the first frame
  std::string fontPath;     // empty: the system's DejaVu Sans
  bool hotReload = true;    // changed content files build the running scene again
  std::string inspectPath;  // with the panels: the object the scene inspector selects at start
  std::string inspectEdit;  // "Class.field=VALUE": written into it after the first frame
};

}  // namespace desktop
