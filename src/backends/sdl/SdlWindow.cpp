#include "backends/sdl/SdlWindow.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

namespace backends {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
  // Without a display server named, SDL's probing of X11 and Wayland only prints the libraries'
  // own complaints; say it plainly instead. A driver asked for by name is still tried.
  // Only the display servers named are tried: otherwise SDL goes on to drivers that open no window
  // anyone sees (the console's, offscreen).
#ifndef __ANDROID__
  if (!std::getenv("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  auto window = std::unique_ptr<SdlWindow>(new SdlWindow());
  if (!options.gles) {
    if (window->Create(options, false, error)) return window;
    // Phones and some drivers offer only ES: the renderer speaks both.
    std::string desktopError = error;
    if (window->Create(options, true, error)) return window;
    error = desktopError + "; and " + error;
    return nullptr;
  }
  if (!window->Create(options, true, error)) return nullptr;
  return window;
}

bool SdlWindow::Create(const Options& options, bool gles, std::string& error) {
  // The context's kind is set before the window is made: on X11 it decides between GLX and EGL.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, flags);
  if (!window_) {
    error = std::string("the window does not open: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string(gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  gles_ = gles;
  return true;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

std::string SdlWindow::glDescription() const {
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string(driver ? driver : "?") + ", " + text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace backends
