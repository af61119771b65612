#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace backends {

// The player's window with an OpenGL 3.3 core context or an OpenGL ES 3.0 one (phones), current
// on the calling thread for the window's whole life. Starts SDL's video (and events) and stops it
// when destroyed.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Checkpoint";
    glm::ivec2 size{1280, 720};  // window points; ignored when fullscreen
    bool fullscreen = false;     // the desktop's resolution
    bool vsync = false;          // frames are paced by the frame-rate target instead
    // OpenGL ES 3.0 only; otherwise desktop OpenGL 3.3 core first and ES 3.0 when that fails.
    bool gles = false;
  };

  // Nullptr, with `error` set, when there is no display or no suitable GL context.
  static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }
  glm::ivec2 windowSize() const;       // points, as mouse events report them
  glm::ivec2 drawableSize() const;     // pixels of the framebuffer
  std::string glDescription() const;   // the video driver, the GL renderer and version strings
  bool gles() const { return gles_; }  // the context is OpenGL ES
  void Swap();

 private:
  SdlWindow() = default;
  // A window and a context of that kind; false (nothing left open) with `error` set when either fails.
  bool Create(const Options& options, bool gles, std::string& error);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
};

}  // namespace backends
