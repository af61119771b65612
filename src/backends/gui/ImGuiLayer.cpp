/*
 * Runs Dear ImGui on the game's window: starts it, feeds it SDL events and draws one ImGui frame
 * per call. Create brings up the context, then the SDL2 backend, then the OpenGL3 backend, and the
 * destructor takes them down in reverse. Handle and Draw share `visible_`: the toggle key flips
 * it, and while it is false Draw does nothing unless told to draw anyway.
 */
#include "backends/gui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"

#include "backends/gl/GlProgram.h"
#include "backends/sdl/SdlWindow.h"

namespace backends {

// `started_` is set last. Each failure path undoes just the steps before it, and the destructor of
// the half-started layer then returns early instead of shutting the same things down twice.
std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SdlWindow& window, std::string& error) {
  auto layer = std::unique_ptr<ImGuiLayer>(new ImGuiLayer());
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // panels open where they were made, every run
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext())) {
    ImGui::DestroyContext();
    error = "ImGui's SDL2 backend does not start";
    return nullptr;
  }
  // The GLSL version line must suit the context, or the backend's shaders do not compile: 300 es
  // for OpenGL ES, 330 for desktop core.
  if (!ImGui_ImplOpenGL3_Init(GlProgram::ContextIsGles() ? "#version 300 es" : "#version 330")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    error = "ImGui's OpenGL3 backend does not start";
    return nullptr;
  }
  layer->started_ = true;
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::Handle(const SDL_Event& event) {
  // Repeats are left out, so holding the key toggles once rather than flickering.
  if (event.type == SDL_KEYDOWN && !event.key.repeat &&
      (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_BACKQUOTE)) {
    visible_ = !visible_;
    return true;
  }
  ImGui_ImplSDL2_ProcessEvent(&event);  // always, so that ImGui knows which keys and buttons are down
  if (!visible_) return false;
  // The capture flags come from ImGui's latest frame, so they tell whose input this is only while
  // panels are being drawn.
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void ImGuiLayer::Draw(const std::function<void()>& panels, bool evenIfHidden) {
  if (!visible_ && !evenIfHidden) return;
  // Both backends go before ImGui::NewFrame, which needs the display size and elapsed time that
  // the SDL2 one supplies. The draw data exists only after Render.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  panels();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace backends
